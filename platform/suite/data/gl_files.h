#pragma once
// General-ledger files read or updated by payables.
//
// Each file has its record struct, its declaration and this thread's record
// buffer, named by the file's prefix (APV.VendorID); an alias file has a
// buffer of its own over the same table.

#include <cstdint>

#include "runtime/date.h"
#include "runtime/decimal.h"
#include "runtime/store/file.h"
#include "runtime/text.h"

struct GLMASTERRecord {
    rt::Text<12> Account;
    rt::Dec<15,0> NextCheckNumber;
    rt::Dec<15,0> NextVoucherNumber;
    rt::Text<40> Description;
    rt::Text<1> AccountType;
};
const rt::Declaration& GLMASTERDeclaration();
extern thread_local rt::File<GLMASTERRecord> GLM;

struct GLTRANSRecord {
    uint32_t RecordID = 0;
    rt::Text<12> Account;
    rt::Dec<3,0> FP;
    rt::Text<5> FPLabel;
    rt::Text<3> Source;
    rt::Dec<7,0> JournalNo;
    rt::Date TransDate = 0;
    uint8_t Posted = 0;
    rt::Text<15> CheckNo;
    rt::Text<60> Description;
    rt::Text<1> DebitCredit;
    rt::Dec<15,2> Amount;
    uint32_t VendorID = 0;
    rt::Text<1> TransFlag;
};
const rt::Declaration& GLTRANSDeclaration();
extern thread_local rt::File<GLTRANSRecord> GLT;

struct GLTRANSBRecord {
    uint16_t GroupID = 0;
    rt::Date TransDate = 0;
    rt::Text<15> CheckNo;
    rt::Text<60> Description;
    rt::Dec<15,2> Amount;
};
const rt::Declaration& GLTRANSBDeclaration();
extern thread_local rt::File<GLTRANSBRecord> GLTB;

struct GLTRANSGROUPRecord {
    uint16_t GroupID = 0;
    rt::Date CheckDate = 0;
    rt::Text<20> CheckNo;
    rt::Text<50> PayeeName;
    rt::Text<50> Address1;
    rt::Text<50> Address2;
    rt::Text<50> Address3;
    uint16_t Reference3 = 0;
    uint32_t Reference2 = 0;
    uint32_t Reference1 = 0;
    rt::Text<50> AccountLine;
};
const rt::Declaration& GLTRANSGROUPDeclaration();
extern thread_local rt::File<GLTRANSGROUPRecord> GLTG;

struct GLBANKRecord {
    rt::Text<12> Account;
    rt::Text<40> BankName;
    rt::Text<40> Address1;
    rt::Text<40> Address2;
    rt::Text<40> City;
    rt::Text<2> State;
    rt::Text<10> Zip;
    rt::Text<20> BankAccount;
    rt::Text<20> ABARouting;
    rt::Text<10> CheckFormat;
    rt::Text<250> FormMakerFile;
};
const rt::Declaration& GLBANKDeclaration();
extern thread_local rt::File<GLBANKRecord> GLBK;

struct GLFISCALRecord {
    uint16_t FiscalPeriod = 0;
    rt::Text<15> Description;
    rt::Date StartDate = 0;
    rt::Date EndDate = 0;
    rt::Text<1> Status;
    rt::Text<5> Label;
};
const rt::Declaration& GLFISCALDeclaration();
extern thread_local rt::File<GLFISCALRecord> GLF;

struct GLBALRecord {
    rt::Text<12> Account;
    uint16_t FiscalPeriod = 0;
    rt::Dec<15,2> Balance;
};
const rt::Declaration& GLBALDeclaration();
extern thread_local rt::File<GLBALRecord> GLBAL;

struct GLAMORTRecord {
    uint32_t APInvoiceID = 0;
    uint8_t Processed = 0;
    uint8_t APLinked = 0;
};
const rt::Declaration& GLAMORTDeclaration();
extern thread_local rt::File<GLAMORTRecord> GLA;

struct GLRECRecord {
    uint32_t RecordID = 0;
    rt::Date Date = 0;
};
const rt::Declaration& GLRECDeclaration();
extern thread_local rt::File<GLRECRecord> GLR;

struct GLRECTRNRecord {
    uint32_t GLTransID = 0;
    uint32_t RecID = 0;
};
const rt::Declaration& GLRECTRNDeclaration();
extern thread_local rt::File<GLRECTRNRecord> GLRT;
