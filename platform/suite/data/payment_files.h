#pragma once
// Payment files: payments of posted invoices and their line shares, voided
// checks awaiting posting, and lien waivers.
//
// Each file has its record struct, its declaration and this thread's record
// buffer, named by the file's prefix (APV.VendorID); an alias file has a
// buffer of its own over the same table.

#include <cstdint>

#include "runtime/date.h"
#include "runtime/decimal.h"
#include "runtime/store/file.h"
#include "runtime/text.h"
#include "suite/data/shared_layouts.h"

struct APINVPMTRecord : InvoicePaymentFields {
    uint32_t GLTID = 0;
    uint32_t Reverses = 0;  // a void's reversing row: the row it reverses
    rt::Text<12> APAccount;
    rt::Text<12> SPAccount;
};
const rt::Declaration& APINVPMTDeclaration();
extern thread_local rt::File<APINVPMTRecord> APIP;
extern thread_local rt::File<APINVPMTRecord> APIP1;  // APIPALIAS

struct APDETPMTRecord {
    uint32_t DetailID = 0;
    uint32_t APIPID = 0;
    rt::Text<15> CheckNumber;
    rt::Dec<15,2> Amount;
    uint32_t Posted = 0;
};
const rt::Declaration& APDETPMTDeclaration();
extern thread_local rt::File<APDETPMTRecord> APDP;

struct APVOIDRecord {
    uint32_t RecordID = 0;
    uint32_t VendorID = 0;
    rt::Text<15> CheckNumber;
    rt::Date CheckDate = 0;
    rt::Dec<15,2> NetAmount;
    rt::Text<1> VoidMethod;
    uint8_t Posted = 0;
    uint16_t FiscalPeriod = 0;
    int32_t JournalNo = 0;  // the journal that posted the check; 0: any
    rt::Text<12> CheckingAccount;
    rt::Text<30> VoidReason;
    uint32_t PaymentID = 0;
};
const rt::Declaration& APVOIDDeclaration();
extern thread_local rt::File<APVOIDRecord> APVD;

struct APLIENRecord {
    uint32_t RECORDID = 0;
    uint32_t VendorID = 0;
    rt::Text<20> CheckNumber;
    rt::Dec<15,2> Amount;
    rt::Date CheckDate = 0;
    rt::Date CutoffDate = 0;
    rt::Text<10> JobID;
    rt::Text<14> CostCode;
    uint8_t CurrentRun = 0;
    uint8_t Print = 0;
    rt::Text<50> CoPayee;
    rt::Dec<15,2> DISPUTED;
};
const rt::Declaration& APLIENDeclaration();
extern thread_local rt::File<APLIENRecord> APLW;
