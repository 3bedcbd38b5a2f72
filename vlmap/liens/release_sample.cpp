#include "vlmap/liens/release_sample.h"

#include <string>

#include "runtime/date.h"
#include "runtime/decimal.h"
#include "suite/data/globals.h"
#include "suite/data/jc_files.h"
#include "suite/data/payment_files.h"
#include "suite/data/system_files.h"
#include "suite/data/vendor_files.h"
#include "vlmap/checkforms/form_globals.h"
#include "vlmap/checkrun/services.h"
#include "vlmap/frame/company_record.h"
#include "vlmap/frame/procedure_files.h"

namespace vlmap {

namespace {

constexpr uint8_t kPrinted = 1;
constexpr uint8_t kSetAside = 99;

bool sampleAsked() { return DECIMALVARIABLE == rt::Decimal::fromText("777.77"); }

// Row `id` changed from mark `from` to `to`; false when it was not.
bool remark(uint32_t id, uint8_t from, uint8_t to) {
    if (!FetchLienRow(id) || APLW.Print != from) return false;
    APLW.Print = to;
    if (APLW.PUT() == 0) return true;
    TellLienFailure(LienSaving);
    return false;
}

// The first vendor of type "S" in file order, else the last one read.
uint32_t sampleVendor() {
    uint32_t vendor = 0;
    APV.CLEAR();
    if (APV.SET() != 0) return vendor;
    while (APV.NEXT() == 0) {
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
    setAside();
    addSampleRow();
}

void ReleaseSample::setAside() {
    for (uint32_t id : LienIdsMarked(kPrinted))
        if (remark(id, kPrinted, kSetAside)) setAside_.push_back(id);
}

void ReleaseSample::addSampleRow() {
    const rt::Date today = rt::TODAY();
    // A new row starts cleared: no cost code, co-payee or disputed amount.
    const NewLienRow row{.vendor = sampleVendor(), .check = "999TEST", .amount = rt::Decimal::fromText("99999.99"),
                         .checkDate = today, .cutoff = today, .job = sampleJob(), .costCode = "",
                         .currentRun = 0, .coPayee = "", .print = kPrinted};
    sampleId_ = AddLienRow(row);
}

void ReleaseSample::end() {
    if (!running_) return;
    running_ = false;
    DECIMALVARIABLE = rt::Decimal();
    // A row set aside that is gone, or that another user marked otherwise
    // meanwhile, is passed over.
    for (uint32_t id : setAside_) remark(id, kSetAside, kPrinted);
    setAside_.clear();
    if (sampleId_ != 0 && FetchLienRow(sampleId_) && APLW.DELETE() != 0) TellLienFailure(LienDeleting);
    sampleId_ = 0;
}

}  // namespace vlmap
