#pragma once
// Report files: saved report formats with their lists and favourites, the
// check register formats, the import sources and the cash-requirements work
// file.
//
// Each file has its record struct, its declaration and this thread's record
// buffer, named by the file's prefix (APV.VendorID); an alias file has a
// buffer of its own over the same table.

#include <cstdint>

#include "runtime/date.h"
#include "runtime/decimal.h"
#include "runtime/store/file.h"
#include "runtime/text.h"

struct APLIMITSRecord {
    uint32_t LimitID = 0;
    rt::Text<10> UserID;
    rt::Text<30> Report;
    rt::Text<40> ReportTitle;
    rt::Date ModifyDate = 0;
    uint8_t SelectedVendors = 0;
    uint32_t VendorFrom = 0;
    uint32_t VendorTo = 0;
    rt::Text<1> InvoiceType;
    uint8_t SelectedJobs = 0;
    rt::Text<10> JobFrom;
    rt::Text<10> JobTo;
    uint8_t NonJob = 0;
    uint8_t SelectedCostCodes = 0;
    rt::Text<10> CostCodeFrom;
    rt::Text<10> CostCodeTo;
    uint8_t PayStatusOpen = 0;
    uint8_t PayStatusReady = 0;
    uint8_t PayStatusPaid = 0;
    uint8_t PayStatusAsOf = 0;
    rt::Text<1> DateLimitType;
    uint8_t SelectedDates = 0;
    rt::Date DateFrom = 0;
    rt::Date DateTo = 0;
    uint8_t SelectedFP = 0;
    rt::Dec<5,0> FPFrom;
    rt::Dec<5,0> FPTo;
    rt::Text<2> ReportFormat;
    uint8_t SeparateByJob = 0;
    uint8_t VendorsWithNoInvoices = 0;
    uint8_t RetentionInAging = 0;
    rt::Text<1> InvoicePrintOrder;
    rt::Date DueDate = 0;
    rt::Date DiscountDate = 0;
    uint8_t SelectedInvoices = 0;
    rt::Text<1> JobNonJob;
    uint8_t SelectedRef = 0;
    rt::Dec<15,2> RefFrom;
    rt::Dec<15,2> RefTo;
    uint8_t Overpayments = 0;
    uint8_t DuplicateNumber = 0;
    uint8_t DuplicateAmount = 0;
    rt::Text<1> PrintOrder;
    uint8_t PayStatusUnposted = 0;
    rt::Text<10> LabelFormat;
    rt::Text<50> NameFrom;
    rt::Text<50> NameTo;
    rt::Text<250> LienCPFilename;
    rt::Text<250> LienUPFilename;
    rt::Text<250> LienCFFilename;
    rt::Text<250> LienUFFilename;
    uint8_t Locked = 0;
    uint8_t ColorBars = 0;
    int32_t BarColor = 0;
    rt::Text<1> Orientation;
};
const rt::Declaration& APLIMITSDeclaration();
extern thread_local rt::File<APLIMITSRecord> APL;

struct LIMLISTRecord {
    uint32_t RecordID = 0;
    rt::Text<10> LimitFile;
    uint32_t LimitID = 0;
    rt::Text<20> LimitType;
    rt::Text<30> StringValue;
    uint32_t NumericValue = 0;
};
const rt::Declaration& LIMLISTDeclaration();
extern thread_local rt::File<LIMLISTRecord> LL;

struct MEMLIMITRecord {
    uint32_t RecordID = 0;
    uint32_t LimitID = 0;
    rt::Text<10> UserID;
    rt::Text<12> LimitFile;
    rt::Text<30> ReportName;
    rt::Text<40> ReportTitle;
};
const rt::Declaration& MEMLIMITDeclaration();
extern thread_local rt::File<MEMLIMITRecord> ML;

struct GLLIMITSRecord {
    uint32_t LimitID = 0;
    rt::Text<10> UserID;
    rt::Text<30> Report;
    rt::Text<40> ReportTitle;
    rt::Date ModifyDate = 0;
    uint8_t SelectedFP = 0;
    rt::Dec<5,0> FPFrom;
    rt::Dec<5,0> FPTo;
    uint8_t SelectedDates = 0;
    rt::Date DateFrom = 0;
    rt::Date DateTo = 0;
    uint8_t SelectedChecks = 0;
    rt::Text<12> CheckFrom;
    rt::Text<12> CheckTo;
    uint8_t SelectedRef = 0;
    uint32_t RefFrom = 0;
    uint32_t RefTo = 0;
    rt::Text<12> AccountFrom;
    uint8_t Locked = 0;
    uint8_t ColorBars = 0;
    int32_t BarColor = 0;
    rt::Text<1> Orientation;
};
const rt::Declaration& GLLIMITSDeclaration();
extern thread_local rt::File<GLLIMITSRecord> GLL;

struct JCLIMITSRecord {
    uint32_t LimitID = 0;
    rt::Text<30> Report;
    rt::Text<40> ReportTitle;
    rt::Text<1> PrintOrder;
    uint8_t Skip = 0;
    rt::Text<10> JobTo;
    rt::Text<200> NameFrom;
    uint8_t TypeB = 0;
    rt::Text<200> NameTo;
    uint8_t TypeL = 0;
    rt::Text<500> Layout;
    uint8_t SelectedJobs = 0;
    rt::Text<10> JobFrom;
    rt::Text<1> ReportFormat;
    uint8_t FieldReports = 0;
};
const rt::Declaration& JCLIMITSDeclaration();
extern thread_local rt::File<JCLIMITSRecord> JCL;

struct APTEMPRecord {
    uint16_t RecordID = 0;
};
const rt::Declaration& APTEMPDeclaration();
extern thread_local rt::File<APTEMPRecord> APT;
