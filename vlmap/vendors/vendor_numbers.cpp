// Numbers and defaults of a new vendor.

#include "vlmap/frame/company_record.h"
#include "vlmap/vendors/vendor_numbers.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "runtime/store/errors.h"
#include "runtime/store/read_group.h"
#include "runtime/store/view.h"
#include "suite/data/invoice_files.h"
#include "suite/data/po_files.h"
#include "suite/data/system_files.h"
#include "suite/data/vendor_files.h"

namespace vlmap {
namespace {

constexpr uint64_t kNone = std::numeric_limits<uint64_t>::max();
constexpr int kStepsBeforeSeeking = 16;

// The vendor numbers one file holds rows under, read along a key whose last
// component is the number (after a fixed leading text, for the files that
// hold rows of other owners too). Only the number is read. A file read
// through reads on in order; any other reads on a few rows and then seeks
// the number asked, so it is read only near the numbers asked.
class Owners {
public:
    virtual ~Owners() = default;
    // The first number at or after `n` that rows stand under, kNone when
    // none. Asked with numbers that never go down; a file is read only where
    // the numbers asked pass its next number. nullopt when the file could not
    // be read.
    std::optional<uint64_t> from(uint32_t n) {
        if (failed_) return std::nullopt;
        if (!sought_ || n > next_) {
            const bool read = seek(n);
            sought_ = true;
            if (!read) {
                failed_ = true;
                return std::nullopt;
            }
        }
        return next_;
    }
    // Whether rows stand under `n`, as from() asks.
    std::optional<bool> holds(uint32_t n) {
        const std::optional<uint64_t> at = from(n);
        return at ? std::optional<bool>(*at == n) : std::nullopt;
    }

protected:
    // Sets next_ to the first number at or after `n` (kNone when none).
    virtual bool seek(uint32_t n) = 0;
    bool sought_ = false;
    uint64_t next_ = kNone;

private:
    bool failed_ = false;
};

template <class R>
class OwnersIn : public Owners {
public:
    enum class Read { Through, Seeking };
    OwnersIn(Read how, const rt::Declaration& declaration, const char* key, uint32_t R::* number,
             const char* numberField, const char* leadingField = nullptr, const char* leadingText = nullptr)
        : file_(declaration, "FREENUMBERS" + declaration.name(), "FVN"),
          number_(number),
          leadingText_(leadingText),
          through_(how == Read::Through) {
        const int opened = file_.OPEN(rt::ReadOnly | rt::DenyNone);
        if (opened == rt::kFileNotFound) {
            absent_ = true;
            return;
        }
        std::vector<std::string> fields{std::string("FVN:") + numberField};
        if (leadingField) {
            fields.push_back(std::string("FVN:") + leadingField);
            view_.range(std::string("FVN:") + leadingField, rt::FilterValue(std::string(leadingText)));
        }
        view_.order(file_.key(key)).project(fields);
        open_ = opened == 0 && view_.OPEN() == 0;
    }
    ~OwnersIn() override {
        if (open_) view_.CLOSE();
        if (file_.isOpen()) file_.CLOSE();
    }

private:
    bool seek(uint32_t n) override {
        if (absent_) return true;
        if (!open_) return false;
        // A few rows on from where the read stands cost less than a new start.
        int read = rt::kRecordNotAvailable;
        for (int step = 0; sought_ && (through_ || step < kStepsBeforeSeeking); ++step)
            if ((read = view_.NEXT()) != 0 || file_.*number_ >= n) break;
        if (!sought_ || (read == 0 && file_.*number_ < n)) {
            std::vector<rt::FilterValue> from;
            if (leadingText_) from.emplace_back(std::string(leadingText_));
            from.emplace_back(rt::Decimal(n));
            view_.start(from);
            if (view_.SET() != 0) return false;
            read = view_.NEXT();
        }
        next_ = read == 0 ? file_.*number_ : kNone;
        return read == 0 || read == rt::kRecordNotAvailable;
    }

    rt::File<R> file_;
    rt::View view_{file_};
    uint32_t R::* number_;
    const char* leadingText_;
    bool through_;
    bool absent_ = false;
    bool open_ = false;
};

std::vector<std::unique_ptr<Owners>> ownersOfVendorRows() {
    std::vector<std::unique_ptr<Owners>> all;
    auto byVendor = [&all]<class R>(const rt::Declaration& declaration) {
        all.push_back(std::make_unique<OwnersIn<R>>(OwnersIn<R>::Read::Seeking, declaration, "KEYVENDORID",
                                                    static_cast<uint32_t R::*>(&R::VendorID), "VendorID"));
    };
    byVendor.operator()<ARSHIPTORecord>(ARSHIPTODeclaration());
    byVendor.operator()<PRDDEPRecord>(PRDDEPDeclaration());
    byVendor.operator()<CONTACTRecord>(CONTACTDeclaration());
    byVendor.operator()<PHONERecord>(PHONEDeclaration());
    byVendor.operator()<EXPIRERecord>(EXPIREDeclaration());
    byVendor.operator()<NOTESRecord>(NOTESDeclaration());
    byVendor.operator()<APHISTRecord>(APHISTDeclaration());
    byVendor.operator()<POMASTERRecord>(POMASTERDeclaration());
    byVendor.operator()<APINVRecord>(APINVDeclaration());
    byVendor.operator()<APINVBRecord>(APINVBDeclaration());
    all.push_back(std::make_unique<OwnersIn<IMAGESRecord>>(OwnersIn<IMAGESRecord>::Read::Seeking, IMAGESDeclaration(), "KEYTYPENUMERICID",
                                                            &IMAGESRecord::NumericID, "NumericID", "Type",
                                                            "APVendor"));
    all.push_back(std::make_unique<OwnersIn<CMMASTERRecord>>(OwnersIn<CMMASTERRecord>::Read::Seeking, CMMASTERDeclaration(), "KEYENTITY",
                                                              &CMMASTERRecord::EntityID, "EntityID", "EntityType",
                                                              "V"));
    return all;
}

}  // namespace

void ReadCompanyRow() {
    SYS.CLEAR();
    ReadCompanyRecord();
}

void PrimeVendorDefaults() {
    APV.Type = "V";
    APV.Active = 1;
    APV.Print1099 = 1;
    APV.Print1099Box = 7;
    APV.MailingList = 1;
    ReadCompanyRow();
    APV.DueTerms = SYS.DefaultDueTerms;  // the vendor's field keeps the first 15 characters
    APV.DueType = SYS.DefaultDueType;
    APV.DueDays = SYS.DefaultDueDays;
    APV.DiscountTerms = SYS.DefaultDiscountTerms;
    APV.DiscountType = SYS.DefaultDiscountType;
    APV.DiscountDays = SYS.DefaultDiscountDays;
    APV.DiscountRate = SYS.DefaultDiscountRate;
    APV.DefaultTax = SYS.DefaultTax;
    APV.APAccount = SYS.APAccount;
    APV.SPAccount = SYS.SPAccount;
}

std::vector<uint32_t> FreeVendorNumbers(uint32_t next) {
    std::vector<uint32_t> available;
    if (next == 0) return available;
    rt::ReadGroup reads;  // every file read in one read of the company
    OwnersIn<APVENDORRecord> vendors(OwnersIn<APVENDORRecord>::Read::Through, APVENDORDeclaration(), "KEYVENDORID", &APVENDORRecord::VendorID, "VendorID");
    const auto leftovers = ownersOfVendorRows();
    // Walk the numbers no vendor has, from 1 up, a run at a time: a run ends
    // at the next vendor's number or at the first number rows stand under.
    uint64_t n = 1;
    while (n < next && available.size() < kMostFreeVendorNumbers) {
        const std::optional<uint64_t> used = vendors.from(static_cast<uint32_t>(n));
        if (!used) return {next};  // a file that cannot be read: offer nothing on a guess
        if (*used == n) {
            ++n;
            continue;
        }
        const uint64_t noVendor = std::min<uint64_t>(*used, next);
        uint64_t end = noVendor;
        for (const auto& rows : leftovers) {
            const std::optional<uint64_t> held = rows->from(static_cast<uint32_t>(n));
            if (!held) return {next};
            end = std::min(end, *held);
        }
        for (; n < end && available.size() < kMostFreeVendorNumbers; ++n) available.push_back(static_cast<uint32_t>(n));
        if (n == end && end < noVendor) ++n;  // rows stand under it
    }
    available.push_back(next);
    return available;
}

bool RowsStandUnder(uint32_t number) {
    rt::ReadGroup reads;
    for (const auto& rows : ownersOfVendorRows())
        if (rows->holds(number).value_or(false)) return true;
    return false;
}

int VendorNumbers::Primed(uint32_t next) {
    if (lastAdded_ == 0) {
        available_ = FreeVendorNumbers(next);
    } else {
        std::erase(available_, lastAdded_);
    }
    const auto at = std::find(available_.begin(), available_.end(), next);
    return at == available_.end() ? -1 : static_cast<int>(at - available_.begin());
}

}  // namespace vlmap
