#include "vlmap/checkrun/lien_rows.h"

#include <string>
#include <tuple>

#include "runtime/store/errors.h"
#include "runtime/text.h"
#include "runtime/window/user_port.h"
#include "suite/data/access.h"
#include "suite/data/invoice_files.h"
#include "suite/data/payment_files.h"
#include "suite/data/vendor_files.h"
#include "vlmap/checkforms/services.h"
#include "vlmap/checkrun/check_lists.h"
#include "vlmap/checkrun/lien_waiver_standin.h"

namespace vlmap {

namespace {

void tellFailure(const char* what) { rt::MESSAGE(rt::CLIP(rt::ERROR()) + what); }

// One check of the run as the waiver rows need it.
struct RunCheck {
    uint32_t vendor = 0;
    std::string number;  // "EFT" and the voucher number for a voucher
    std::string entryMask;
    rt::Date cutoff = 0;
    int32_t mark = 0;
};

RunCheck checkOf(const PaidRow& row) {
    return {row.PAIDVENDORID, rt::CLIP(row.PAIDCHECKNO.str()), row.PAIDENTRYMASK.str(), row.PAIDCUTOFFDATE,
            row.PAIDAPIPID};
}
RunCheck checkOf(const PayRow& row) {
    return {row.PAYVENDORID, rt::CLIP(row.PAYCHECKNO.str()), row.PAYENTRYMASK.str(), row.PAYCUTOFFDATE,
            row.PAYAPIPID};
}

// Vouchers carry "EFT" before their number, as their payments do.
std::string waiverNumber(const std::string& number, uint8_t eft) {
    if (eft == 0 || number.rfind("EFT", 0) == 0) return number;
    return "EFT" + number;
}

// The cost code of a check's entry mask: what follows the job and the
// three blanks after it.
std::string costCodeOf(const std::string& mask) {
    const std::size_t gap = mask.find("   ");
    return gap == std::string::npos ? std::string() : rt::CLIP(mask.substr(gap + 3));
}

std::string vendorName(uint32_t id) {
    if (id == 0) return {};
    APV.VendorID = id;
    return Access.APVENDOR.TryFetch(APV.key("KEYVENDORID")) == 0 ? APV.VendorName.str() : std::string();
}

class LienRows {
public:
    LienRows(LienRun run, const std::map<int32_t, std::vector<uint32_t>>& payments)
        : run_(run), payments_(payments) {}

    void make() {
        endCurrentRun();
        bool wanted = false;
        for (std::size_t at = 1; PaidQueue.get(at); ++at)
            wanted |= check(checkOf(PaidQueue), PaidQueue.PAIDJOBID.str(), PaidQueue.PAIDEFT);
        for (std::size_t at = 1; PayQueue.get(at); ++at)
            wanted |= check(checkOf(PayQueue), PayQueue.PAYJOBID.str(), PayQueue.PAYEFT);
        if (wanted && rt::MESSAGE("Do you wish to print lien waivers at this time?", "Print Lien Waivers",
                                  rt::Icon::Question, "&Yes|&No") == 1)
            LimitLienWaivers();
        if (run_ == LienRun::Preview) takeBack();
    }

private:
    // The rows of the last run are its no longer.
    void endCurrentRun() {
        APLW.CLEAR();
        APLW.CurrentRun = 1;
        APLW.SET(APLW.key("KEYCURRENTRUN"), APLW.key("KEYCURRENTRUN"));
        std::vector<uint32_t> ids;
        while (APLW.NEXT() == 0 && APLW.CurrentRun == 1) ids.push_back(APLW.RECORDID);
        for (uint32_t id : ids) {
            if (!fetch(id)) continue;
            APLW.CurrentRun = 0;
            if (APLW.PUT() != 0) {
                tellFailure(" Saving APLien");
                continue;
            }
            cleared_.push_back(id);
        }
    }

    static bool fetch(uint32_t id) {
        APLW.RECORDID = id;
        return Access.APLIEN.TryFetch(APLW.key("KEYRECORDID")) == 0;
    }

    // The rows of one check; answers whether its vendor wants waivers.
    bool check(RunCheck c, const std::string& job, uint8_t eft) {
        if (rt::CLIP(job).empty()) return false;
        APV.VendorID = c.vendor;
        if (Access.APVENDOR.TryFetch(APV.key("KEYVENDORID")) != 0 || APV.PrintLienWaiver == 0) return false;
        c.number = waiverNumber(c.number, eft);
        auto found = payments_.find(c.mark);
        if (found == payments_.end()) return true;
        for (uint32_t id : found->second) {
            APIP.RecordID = id;
            if (Access.APINVPMT.TryFetch(APIP.key("KEYRECORDID")) != 0 || rt::CLIP(APIP.JobID.str()).empty())
                continue;
            API.InvoiceID = APIP.InvoiceID;
            if (Access.APINV.TryFetch(API.key("KEYINVOICEID")) != 0) API.CLEAR();
            add(c);
        }
        return true;
    }

    // The payment in APINVPMT onto its check's row of its job.
    void add(const RunCheck& c) {
        const rt::Decimal amount = APIP.AmountPaid.value() + APIP.RetentionPaid.value();
        const auto key = std::make_tuple(c.vendor, c.number, rt::CLIP(APIP.JobID.str()));
        if (auto made = made_.find(key); made != made_.end()) {
            if (!fetch(made->second)) return;
            APLW.Amount += amount;
            if (run_ == LienRun::Checks && API.InvoiceDate > APLW.CutoffDate) APLW.CutoffDate = API.InvoiceDate;
            if (APLW.PUT() != 0) tellFailure(" Saving APLien");
            return;
        }
        const std::string coPayee = vendorName(APIP.CoPayee);
        APLW.CLEAR();  // a new row starts empty, whatever row the buffer read last
        if (Access.APLIEN.TryPrimeAutoInc() != 0) {
            tellFailure(" Autoincrementing APLien");
            return;
        }
        APLW.VendorID = c.vendor;
        APLW.CheckNumber = c.number;
        APLW.Amount = amount;
        APLW.CheckDate = CHECKDATE;
        APLW.CutoffDate = run_ == LienRun::Checks ? API.InvoiceDate : c.cutoff;
        APLW.JobID = APIP.JobID;
        APLW.CostCode = costCodeOf(c.entryMask);
        APLW.CurrentRun = 1;
        APLW.CoPayee = coPayee;
        if (Access.APLIEN.TryInsert() != 0) {
            tellFailure(" Inserting APLien");
            return;
        }
        made_.emplace(key, APLW.RECORDID);
    }

    // A preview's rows go, and the rows it took the flag from get it back.
    void takeBack() {
        for (const auto& [key, id] : made_)
            if (fetch(id) && APLW.DELETE() != 0) tellFailure(" Deleting APLien");
        for (uint32_t id : cleared_) {
            if (!fetch(id)) continue;
            APLW.CurrentRun = 1;
            if (APLW.PUT() != 0) tellFailure(" Saving APLien");
        }
    }

    LienRun run_;
    const std::map<int32_t, std::vector<uint32_t>>& payments_;
    std::map<std::tuple<uint32_t, std::string, std::string>, uint32_t> made_;
    std::vector<uint32_t> cleared_;
};

}  // namespace

void MakeLienWaiverRows(LienRun run, const std::map<int32_t, std::vector<uint32_t>>& payments) {
    LienRows(run, payments).make();
}

}  // namespace vlmap
