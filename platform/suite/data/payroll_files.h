#pragma once
// Payroll files read by payables.
//
// Each file has its record struct, its declaration and this thread's record
// buffer, named by the file's prefix (APV.VendorID); an alias file has a
// buffer of its own over the same table.

#include <cstdint>

#include "runtime/date.h"
#include "runtime/decimal.h"
#include "runtime/store/file.h"
#include "runtime/text.h"

struct PREMPRecord {
    uint16_t EmployeeID = 0;
    rt::Text<50> Name;
    uint8_t Superintendent = 0;
    uint8_t ProjectManager = 0;
    rt::Text<20> LastName;
    rt::Text<8> Suffix;
    rt::Text<20> FirstName;
    rt::Text<20> MiddleName;
    rt::Text<50> Address1;
    rt::Text<50> Address2;
    rt::Text<30> City;
    rt::Text<2> State;
    rt::Text<10> Zip;
    rt::Text<20> Phone1;
    rt::Text<20> Phone2;
    rt::Text<60> Email;
};
const rt::Declaration& PREMPDeclaration();
extern thread_local rt::File<PREMPRecord> PRE;

struct PREMPDRecord {
    uint32_t DeductionID = 0;
    uint16_t APBatch = 0;
};
const rt::Declaration& PREMPDDeclaration();
extern thread_local rt::File<PREMPDRecord> PRED;

struct PRSTATERecord {
    rt::Text<2> StateID;
    rt::Text<15> TaxID;
    uint16_t APBatch1 = 0;
    uint16_t APBatch2 = 0;
    uint16_t APBatch3 = 0;
    uint16_t APBatch4 = 0;
    uint16_t APBatch5 = 0;
};
const rt::Declaration& PRSTATEDeclaration();
extern thread_local rt::File<PRSTATERecord> PRS;
