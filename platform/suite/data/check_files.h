#pragma once
// Check files: the check-print file and its history copy.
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

// A check's fields from BankLine2 on, the same in the print file and the
// history; the history copy of a row takes them whole.
struct CheckFaceFields {
    rt::Text<50> BankLine2;
    rt::Text<50> BankLine3;
    rt::Text<50> BankLine4;
    rt::Text<20> ABARouting;
    rt::Text<20> BankAccount;
    rt::Text<100> MICRLine;
    rt::Text<1> Type;
    rt::Dec<15,2> TotalNetAmount;
    rt::Dec<15,2> TotalGross;
    rt::Dec<15,2> TotalDiscountBackcharge;
    rt::Dec<15,2> TotalRetained;
    uint32_t VendorNumber = 0;
    rt::Text<50> VendorName;
    rt::Text<60> VendorPrintName;
    rt::Text<40> Address1;
    rt::Text<40> Address2;
    rt::Text<40> Address3;
    rt::Text<40> Address4;
    rt::Text<40> Spare3;
    rt::Text<40> AccountString;
    rt::Text<40> AccountStringCheckFace;
    rt::Text<200> AmountInWords;
    rt::Text<60> CostCodeDescription;
    rt::Text<10> JobID;
    rt::Text<24> JobRecordID;
    rt::Text<60> JobString;
    rt::Text<60> Expiration1;
    rt::Text<60> Expiration2;
    rt::Dec<15,2> OriginalBudget;
    rt::Dec<15,2> ChangeOrders;
    rt::Dec<15,2> CurrentContract;
    rt::Dec<15,2> PaymentSummary;
    rt::Dec<15,2> DiscountTakenSummary;
    rt::Dec<15,2> RetainageSummary;
    rt::Dec<15,2> BackchargeSummary;
    rt::Dec<15,2> TotalSummary;
    rt::Text<10> Remainder;
    rt::Dec<15,2> RemainderAmount;
    rt::Text<30> Invoice1;
    rt::Text<30> Invoice2;
    rt::Text<30> Invoice3;
    rt::Text<30> Invoice4;
    rt::Text<30> Invoice5;
    rt::Text<30> Invoice6;
    rt::Text<30> Invoice7;
    rt::Text<30> Invoice8;
    rt::Text<30> Invoice9;
    rt::Text<30> Invoice10;
    rt::Text<30> Invoice11;
    rt::Text<30> Invoice12;
    rt::Text<30> Invoice13;
    rt::Text<30> Invoice14;
    rt::Text<30> Invoice15;
    rt::Text<30> Invoice16;
    rt::Text<30> Invoice17;
    rt::Date Date1 = 0;
    rt::Date Date2 = 0;
    rt::Date Date3 = 0;
    rt::Date Date4 = 0;
    rt::Date Date5 = 0;
    rt::Date Date6 = 0;
    rt::Date Date7 = 0;
    rt::Date Date8 = 0;
    rt::Date Date9 = 0;
    rt::Date Date10 = 0;
    rt::Date Date11 = 0;
    rt::Date Date12 = 0;
    rt::Date Date13 = 0;
    rt::Date Date14 = 0;
    rt::Date Date15 = 0;
    rt::Date Date16 = 0;
    rt::Date Date17 = 0;
    rt::Text<60> Description1;
    rt::Text<60> Description2;
    rt::Text<60> Description3;
    rt::Text<60> Description4;
    rt::Text<60> Description5;
    rt::Text<60> Description6;
    rt::Text<60> Description7;
    rt::Text<60> Description8;
    rt::Text<60> Description9;
    rt::Text<60> Description10;
    rt::Text<60> Description11;
    rt::Text<60> Description12;
    rt::Text<60> Description13;
    rt::Text<60> Description14;
    rt::Text<60> Description15;
    rt::Text<60> Description16;
    rt::Text<60> Description17;
    rt::Dec<15,2> Gross1;
    rt::Dec<15,2> Gross2;
    rt::Dec<15,2> Gross3;
    rt::Dec<15,2> Gross4;
    rt::Dec<15,2> Gross5;
    rt::Dec<15,2> Gross6;
    rt::Dec<15,2> Gross7;
    rt::Dec<15,2> Gross8;
    rt::Dec<15,2> Gross9;
    rt::Dec<15,2> Gross10;
    rt::Dec<15,2> Gross11;
    rt::Dec<15,2> Gross12;
    rt::Dec<15,2> Gross13;
    rt::Dec<15,2> Gross14;
    rt::Dec<15,2> Gross15;
    rt::Dec<15,2> Gross16;
    rt::Dec<15,2> Gross17;
    rt::Dec<15,2> DiscBkchg1;
    rt::Dec<15,2> DiscBkchg2;
    rt::Dec<15,2> DiscBkchg3;
    rt::Dec<15,2> DiscBkchg4;
    rt::Dec<12,2> DiscBkchg5;
    rt::Dec<15,2> DiscBkchg6;
    rt::Dec<15,2> DiscBkchg7;
    rt::Dec<15,2> DiscBkchg8;
    rt::Dec<15,2> DiscBkchg9;
    rt::Dec<15,2> DiscBkchg10;
    rt::Dec<15,2> DiscBkchg11;
    rt::Dec<15,2> DiscBkchg12;
    rt::Dec<15,2> DiscBkchg13;
    rt::Dec<15,2> DiscBkchg14;
    rt::Dec<15,2> DiscBkchg15;
    rt::Dec<15,2> DiscBkchg16;
    rt::Dec<15,2> DiscBkchg17;
    rt::Dec<15,2> Retained1;
    rt::Dec<15,2> Retained2;
    rt::Dec<15,2> Retained3;
    rt::Dec<15,2> Retained4;
    rt::Dec<15,2> Retained5;
    rt::Dec<15,2> Retained6;
    rt::Dec<15,2> Retained7;
    rt::Dec<15,2> Retained8;
    rt::Dec<15,2> Retained9;
    rt::Dec<15,2> Retained10;
    rt::Dec<15,2> Retained11;
    rt::Dec<15,2> Retained12;
    rt::Dec<15,2> Retained13;
    rt::Dec<15,2> Retained14;
    rt::Dec<15,2> Retained15;
    rt::Dec<15,2> Retained16;
    rt::Dec<15,2> Retained17;
    rt::Dec<15,2> NetAmount1;
    rt::Dec<15,2> NetAmount2;
    rt::Dec<15,2> NetAmount3;
    rt::Dec<15,2> NetAmount4;
    rt::Dec<15,2> NetAmount5;
    rt::Dec<15,2> NetAmount6;
    rt::Dec<15,2> NetAmount7;
    rt::Dec<15,2> NetAmount8;
    rt::Dec<15,2> NetAmount9;
    rt::Dec<15,2> NetAmount10;
    rt::Dec<15,2> NetAmount11;
    rt::Dec<15,2> NetAmount12;
    rt::Dec<15,2> NetAmount13;
    rt::Dec<15,2> NetAmount14;
    rt::Dec<15,2> NetAmount15;
    rt::Dec<15,2> NetAmount16;
    rt::Dec<15,2> NetAmount17;
};

// The first fields (Head), in which the two files place Spare2 differently,
// then the shared ones.
template <class Head>
struct CheckLines : Head, CheckFaceFields {};

// The print file's first fields.
struct APCPRINTHead {
    int32_t RecordNumber = 0;
    rt::Text<3> Spare1;
    rt::Text<15> CheckNumber;
    rt::Text<15> LongCheckNumber;
    rt::Date CheckDate = 0;
    rt::Text<50> BankLine1;
    int32_t Spare2 = 0;
};
struct APCPRINTRecord : CheckLines<APCPRINTHead> {};
const rt::Declaration& APCPRINTDeclaration();
extern thread_local rt::File<APCPRINTRecord> APCP;

// The print file's first fields, but with Spare2 before BankLine1.
struct APCHISTHead {
    int32_t RecordNumber = 0;
    rt::Text<3> Spare1;
    rt::Text<15> CheckNumber;
    rt::Text<15> LongCheckNumber;
    rt::Date CheckDate = 0;
    int32_t Spare2 = 0;
    rt::Text<50> BankLine1;
};
struct APCHISTRecord : CheckLines<APCHISTHead> {};
const rt::Declaration& APCHISTDeclaration();
extern thread_local rt::File<APCHISTRecord> APCH;
