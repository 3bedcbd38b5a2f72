#pragma once
// Inventory files read or updated by invoice entry.
//
// Each file has its record struct, its declaration and this thread's record
// buffer, named by the file's prefix (APV.VendorID); an alias file has a
// buffer of its own over the same table.

#include <cstdint>

#include "runtime/date.h"
#include "runtime/decimal.h"
#include "runtime/store/file.h"
#include "runtime/text.h"

struct INMASTERRecord {
    rt::Text<15> ItemID;
    rt::Text<60> Description;
    rt::Text<8> StockUnit;
    uint8_t Serialized = 0;
    rt::Dec<31,15> Cost;
    rt::Text<10> DefaultLocation;
    rt::Text<10> DefaultBin;
};
const rt::Declaration& INMASTERDeclaration();
extern thread_local rt::File<INMASTERRecord> INM;

struct INLOCRecord {
    rt::Text<10> LocationID;
    rt::Text<30> Description;
};
const rt::Declaration& INLOCDeclaration();
extern thread_local rt::File<INLOCRecord> INL;

struct INBINRecord {
    rt::Text<10> LocationID;
    rt::Text<10> BinID;
    rt::Text<30> Description;
};
const rt::Declaration& INBINDeclaration();
extern thread_local rt::File<INBINRecord> INBN;

struct INSERIALRecord {
    uint32_t SerialID = 0;
    rt::Text<40> SerialNo;
};
const rt::Declaration& INSERIALDeclaration();
extern thread_local rt::File<INSERIALRecord> INS;

struct INVENDORRecord {
    rt::Text<15> ItemID;
    uint32_t VendorID = 0;
    uint8_t Priority = 0;
    rt::Text<20> Catalog;
    rt::Text<8> PurchaseUnit;
    rt::Dec<5,2> ConversionFactor;
    rt::Dec<31,15> Price;
    rt::Dec<15,4> MinimumOrder;
};
const rt::Declaration& INVENDORDeclaration();
extern thread_local rt::File<INVENDORRecord> INV;

struct INCNVRTRecord {
    rt::Text<15> ItemID;
    rt::Text<8> Unit;
    double Factor = 0;
};
const rt::Declaration& INCNVRTDeclaration();
extern thread_local rt::File<INCNVRTRecord> INC;

struct INPURCHRecord {
    rt::Text<15> ItemID;
    uint32_t SerialID = 0;
    rt::Dec<15,4> Quantity;
};
const rt::Declaration& INPURCHDeclaration();
extern thread_local rt::File<INPURCHRecord> INPU;
