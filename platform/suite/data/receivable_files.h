#pragma once
// Receivables files read by payables.
//
// Each file has its record struct, its declaration and this thread's record
// buffer, named by the file's prefix (APV.VendorID); an alias file has a
// buffer of its own over the same table.

#include <cstdint>

#include "runtime/date.h"
#include "runtime/decimal.h"
#include "runtime/store/file.h"
#include "runtime/text.h"

struct ARCUSTRecord {
    uint32_t CustomerID = 0;
    rt::Text<50> CustomerName;
    rt::Text<50> Address1;
    rt::Text<50> Address2;
    rt::Text<30> City;
    rt::Text<2> State;
    rt::Text<10> Zip;
    rt::Text<20> Phone;
    rt::Text<20> Fax;
    rt::Text<60> Email;
    rt::Text<40> WebSite;
    rt::Text<40> Contact;
};
const rt::Declaration& ARCUSTDeclaration();
extern thread_local rt::File<ARCUSTRecord> ARC;

struct ARINVRecord {
    uint32_t CustomerID = 0;
    rt::Text<15> InvoiceNo;
    rt::Date InvoiceDate = 0;
    rt::Dec<15,2> GSTAmount;
    rt::Dec<15,2> PSTAmount;
    rt::Dec<15,2> Amount;
    rt::Text<10> TaxCode;
};
const rt::Declaration& ARINVDeclaration();
extern thread_local rt::File<ARINVRecord> ARI;

struct ARTCODERecord {
    rt::Text<10> TaxCode;
    rt::Text<2> Province;
    uint8_t GSTPST = 0;
};
const rt::Declaration& ARTCODEDeclaration();
extern thread_local rt::File<ARTCODERecord> ART;
