#include "vlmap/liens/release_sample.h"

#include <string>

#include "runtime/date.h"
#include "runtime/decimal.h"
#include "runtime/store/transaction.h"
#include "suite/data/globals.h"
#include "suite/data/jc_files.h"
#include "suite/data/payment_files.h"
#include "suite/data/system_files.h"
#include "suite/data/vendor_files.h"
#include "vlmap/checkforms/form_globals.h"
#include "vlmap/checkrun/services.h"
#include "vlmap/frame/company_record.h"
#include "vlmap/frame/procedure_files.h"
#include "vlmap/frame/row_reads.h"

namespace vlmap {

namespace {

constexpr uint8_t kPrinted = 1;
constexpr uint8_t kSetAside = 99;
constexpr double kLockWaitSeconds = 5;

bool sampleAsked() { return DECIMALVARIABLE == rt::Decimal::fromText("777.77"); }

// Row `id` changed from mark `from` to `to`, when it holds `from`.
void remark(uint32_t id, uint8_t from, uint8_t to) {
    if (!FetchLienRow(id) || APLW.Print != from) return;
    APLW.Print = to;
    if (APLW.PUT() != 0) TellLienFailure(LienSaving);
}

// The first vendor of type "S" in file order, else the last one read.
uint32_t sampleVendor() {
    uint32_t vendor = 0;
    APV.CLEAR();
    if (APV.SET() != 0) return vendor;
    while (RowRead(APV.NEXT())) {
        vendor = APV.VendorID;
        if (APV.Type.str() == "S") break;
    }
    return vendor;
}

// The last job, else the id the search started from.
std::string sampleJob() {
    const std::string from = "ZZZZZZZZZZ";
    JCH.CLEAR();
    JCH.JobID = from;
    if (JCH.SET(JCH.key("KEYJOBID"), JCH.key("KEYJOBID")) == 0 && JCH.PREVIOUS() == 0) return JCH.JobID.str();
    return from;
}

}  // namespace

ReleaseSample::ReleaseSample() = default;

ReleaseSample::~ReleaseSample() { end(); }

void ReleaseSample::prepare() {
    if (!sampleAsked()) return;
    running_ = true;
    const std::pair<rt::FileBase*, const char*> files[] = {
        {&SYS, " Accessing Systems"}, {&APLW, " Accessing APLien"},
        {&APV, " Accessing APVendor"}, {&JCH, " Accessing JCHeader"}};
    for (const auto& [file, phrase] : files) {
        files_.push_back(std::make_unique<QuietFiles>(std::initializer_list<rt::FileBase*>{file}));
        if (!files_.back()->Opened()) TellLienFailure(phrase);
    }
    SYS.CLEAR();
    ReadCompanyRecord();
    FillCompanyBlock();
    // The sample's writes are one transaction, rolled back at the end: a run
    // killed meanwhile is rolled back by the next opener, so no made-up row
    // stays marked and no real one set aside. Without it nothing is written.
    if (!rt::LOGOUT(kLockWaitSeconds, {APLW})) {
        TellLienFailure(" Accessing APLien");
        return;
    }
    inTransaction_ = true;
    setAside();
    addSampleRow();
}

void ReleaseSample::setAside() {
    for (uint32_t id : LienIdsMarked(kPrinted))
        remark(id, kPrinted, kSetAside);
}

void ReleaseSample::addSampleRow() {
    const rt::Date today = rt::TODAY();
    // A new row starts cleared: no cost code, co-payee or disputed amount.
    const NewLienRow row{.vendor = sampleVendor(), .check = "999TEST", .amount = rt::Decimal::fromText("99999.99"),
                         .checkDate = today, .cutoff = today, .job = sampleJob(), .costCode = "",
                         .currentRun = 0, .coPayee = "", .print = kPrinted};
    AddLienRow(row);
}

void ReleaseSample::end() {
    if (!running_) return;
    running_ = false;
    DECIMALVARIABLE = rt::Decimal();
    if (inTransaction_ && rt::ROLLBACK() != 0) TellLienFailure(LienSaving);
    inTransaction_ = false;
}

}  // namespace vlmap
