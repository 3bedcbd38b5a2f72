#pragma once
// System files: the company and control records, users, the activity and
// posting logs, signed-on users, drop-list values and user-defined labels.
//
// Each file has its record struct, its declaration and this thread's record
// buffer, named by the file's prefix (APV.VendorID); an alias file has a
// buffer of its own over the same table.

#include <cstdint>

#include "runtime/date.h"
#include "runtime/decimal.h"
#include "runtime/store/file.h"
#include "runtime/text.h"

struct SYSTEMSRecord {
    rt::Dec<5,2> PostLogAmount;
    rt::Text<12> CheckingAccount;
    rt::Text<10> CheckFormat;
    uint8_t SubcontractSummaryOnStub = 0;
    uint8_t CopyDescriptionToLines = 0;
    uint8_t WarnDuplicateInvoiceNo = 0;
    uint8_t WarnMissingInvoiceNo = 0;
    rt::Text<12> MissingAccount;
    rt::Dec<5,0> CurrentFiscalPeriod;
    rt::Text<5> CurrentFPLabel;
    uint8_t LaserPrintHeight = 0;
    uint8_t CheckCopies = 0;
    uint8_t CopiesAsSets = 0;
    rt::Text<250> FormMakerFile;
    uint8_t CurrencyFormat = 0;
    rt::Dec<15,2> MaxInvoiceAmount;
    uint8_t PrintDBANames = 0;
    rt::Text<250> AttachmentPath;
    rt::Text<40> COMPANYNAME;
    rt::Text<40> ADDRESS1;
    rt::Text<40> ADDRESS2;
    rt::Text<20> City;
    rt::Text<2> State;
    rt::Text<10> ZipCode;
    rt::Text<20> PHONE;
    rt::Text<20> FAX;
    rt::Text<12> FEDTAXID;
    rt::Dec<15,2> Minimum1099;
    double VATaxPercent = 0;
    rt::Text<10> VATAbbreviation;
    rt::Text<12> APAccount;
    rt::Text<12> SPAccount;
    rt::Text<1> POPrompt;
    uint8_t ShowVendorAddress = 0;
    uint8_t DuplicateVendorCheck = 0;
    uint8_t VendorChangeNotes = 0;
    uint8_t PrintCheckNumbers = 0;
    uint16_t APBatch1 = 0;
    uint16_t APBatch2 = 0;
    uint16_t APBatch3 = 0;
    uint16_t APBatch4 = 0;
    uint8_t FormMakerStubLines = 0;
    uint8_t WarnUnsignedContract = 0;
    rt::Date PostLogDate = 0;
    uint32_t LastJournalNo = 0;
    rt::Text<20> DefaultDueTerms;
    rt::Text<1> DefaultDueType;
    rt::Dec<2,0> DefaultDueDays;
    rt::Text<20> DefaultDiscountTerms;
    rt::Text<1> DefaultDiscountType;
    rt::Dec<2,0> DefaultDiscountDays;
    rt::Dec<5,2> DefaultDiscountRate;
    double DefaultTax = 0;
    rt::Text<12> RetentionPayableAccount;
    rt::Text<12> ARAccount;
    rt::Text<12> RetentionReceivableAccount;
    rt::Text<12> LaborCostAccount;
    rt::Text<12> MaterialCostAccount;
    rt::Text<12> SubcontractCostAccount;
    rt::Text<12> EquipmentCostAccount;
    rt::Text<12> GeneralCostAccount;
    rt::Text<12> BurdenCostAccount;
    rt::Text<12> JobIncomeAccount;
    rt::Text<12> CurrentEarningsAccount;
    rt::Text<12> DiscountAccount;
};
const rt::Declaration& SYSTEMSDeclaration();
extern thread_local rt::File<SYSTEMSRecord> SYS;

struct CONTROLRecord {
    rt::Text<20> SystemPassword;
    rt::Text<30> PostLogText;
};
const rt::Declaration& CONTROLDeclaration();
extern thread_local rt::File<CONTROLRecord> CTRL;

struct USERFILERecord {
    rt::Text<3> USERID;
    rt::Text<20> FirstName;
    rt::Text<1> MiddleInitial;
    rt::Text<20> LastName;
    uint8_t VendorAccess = 0;
    rt::Text<1> VendorTab1;
    rt::Text<1> VendorTab2;
    rt::Text<1> VendorTab3;
    rt::Text<1> VendorTab4;
    rt::Text<1> VendorTab5;
    rt::Text<1> VendorTab6;
    rt::Text<1> VendorTab7;
    rt::Text<1> VendorTab8;
    rt::Text<1> VendorTab9;
    rt::Text<1> VendorTab10;
    uint8_t SeeCheckingBalance = 0;
    uint8_t PostAPInvoices = 0;
    uint8_t BackupBeforePosting = 0;
    uint8_t PrintChecks = 0;
    uint32_t EmployeeID = 0;
    rt::Text<20> JobAccess;
    rt::Text<500> EmailText;
    rt::Text<60> Email;
};
const rt::Declaration& USERFILEDeclaration();
extern thread_local rt::File<USERFILERecord> USR;

struct USERLOGRecord {
    uint32_t RecordID = 0;
    rt::Text<3> UserID;
    rt::Date Date = 0;
    rt::Time Time = 0;
    rt::Text<40> Area;
    rt::Text<100> Text;
};
const rt::Declaration& USERLOGDeclaration();
extern thread_local rt::File<USERLOGRecord> ULOG;

struct NETUSERRecord {
    rt::Text<3> UserID;
    rt::Text<5> CompanyID;
    rt::Text<50> Company;
    rt::Text<30> PostingProcess;
    uint8_t PostingAlert = 0;
    uint8_t AlertAcknowledged = 0;
    uint8_t PostingState = 0;
};
const rt::Declaration& NETUSERDeclaration();
extern thread_local rt::File<NETUSERRecord> NET;

struct POSTLOGRecord {
    uint32_t RecordID = 0;
    rt::Text<1> Kind;
    rt::Text<256> Text;
    rt::Text<3> UserID;
    rt::Date Date = 0;
    rt::Time Time = 0;
    uint8_t Users = 0;
    rt::Text<9> Reserved;
    int32_t Number = 0;
    rt::Dec<7,2> Amount;
    rt::Text<20> ControlText;
    rt::Date CompanyDate = 0;
};
const rt::Declaration& POSTLOGDeclaration();
extern thread_local rt::File<POSTLOGRecord> PLOG;

struct DROPLISTRecord {
    rt::Text<30> FieldName;
    rt::Text<30> Value;
};
const rt::Declaration& DROPLISTDeclaration();
extern thread_local rt::File<DROPLISTRecord> DPL;

struct USERDEFRecord {
    rt::Text<20> File;
    rt::Text<40> U1;
    rt::Text<40> U2;
    rt::Text<40> U3;
    rt::Text<40> U4;
    rt::Text<40> U5;
    rt::Text<40> U6;
    rt::Text<40> U7;
    rt::Text<40> U8;
    rt::Text<40> U9;
    rt::Text<40> U10;
    rt::Text<40> U11;
    rt::Text<40> U12;
    rt::Text<40> U13;
    rt::Text<40> U14;
    rt::Text<40> U15;
};
const rt::Declaration& USERDEFDeclaration();
extern thread_local rt::File<USERDEFRecord> USD;
