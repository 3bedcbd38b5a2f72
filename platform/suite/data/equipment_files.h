#pragma once
// Equipment files read by invoice entry.
//
// Each file has its record struct, its declaration and this thread's record
// buffer, named by the file's prefix (APV.VendorID); an alias file has a
// buffer of its own over the same table.

#include <cstdint>

#include "runtime/date.h"
#include "runtime/decimal.h"
#include "runtime/store/file.h"
#include "runtime/text.h"

struct EQHEADERRecord {
    rt::Text<10> EquipmentID;
    rt::Text<30> Description;
    uint8_t Active = 0;
};
const rt::Declaration& EQHEADERDeclaration();
extern thread_local rt::File<EQHEADERRecord> EQH;

struct EQCODERecord {
    rt::Text<10> CategoryID;
    rt::Text<30> Description;
};
const rt::Declaration& EQCODEDeclaration();
extern thread_local rt::File<EQCODERecord> EQD;

struct EQCOSTRecord {
    rt::Text<10> EquipmentID;
    rt::Text<10> CostCategory;
    rt::Text<5> Unit;
    rt::Text<1> MeterCode;
};
const rt::Declaration& EQCOSTDeclaration();
extern thread_local rt::File<EQCOSTRecord> EQC;
