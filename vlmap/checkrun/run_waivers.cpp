/*
 * Turns the checks in PaidQueue and PayQueue into lien-waiver rows, one pass per run. Each check
 * leads through its group mark to its payments, and each payment with a job is added to the row of
 * its check, vendor and job. The user is then offered the printing, a preview's rows are taken
 * back, and failures are told last. The queues must still hold the run's checks when this is
 * called.
 */
#include "vlmap/checkrun/run_waivers.h"

#include <string>

#include "runtime/text.h"
#include "runtime/window/user_port.h"
#include "suite/data/access.h"
#include "suite/data/invoice_files.h"
#include "suite/data/payment_files.h"
#include "suite/data/vendor_files.h"
#include "vlmap/checkforms/services.h"
#include "vlmap/checkrun/check_lists.h"
#include "vlmap/checkrun/lien_rows.h"
#include "vlmap/procedures.h"

namespace vlmap {

namespace {

// One check of the run as the waiver rows need it.
struct RunCheck {
    uint32_t vendor = 0;
    std::string number;  // a voucher's bare number, without "EFT"
    std::string entryMask;
    rt::Date cutoff = 0;
    // The check's group mark, the key under which its payments are found in payments_.
    int32_t mark = 0;
};

// The two queues name their fields differently; both overloads bring a row to the same shape, so
// that check() treats printed and remaining checks alike.
RunCheck checkOf(const PaidRow& row) {
    return {row.PAIDVENDORID, rt::CLIP(row.PAIDCHECKNO.str()), row.PAIDENTRYMASK.str(), row.PAIDCUTOFFDATE,
            row.PAIDAPIPID};
}
RunCheck checkOf(const PayRow& row) {
    return {row.PAYVENDORID, rt::CLIP(row.PAYCHECKNO.str()), row.PAYENTRYMASK.str(), row.PAYCUTOFFDATE,
            row.PAYAPIPID};
}

// The cost code of a check's entry mask: what follows the job and the
// three blanks after it.
std::string costCodeOf(const std::string& mask) {
    const std::size_t gap = mask.find("   ");
    // With the mask "1204   03-100" the gap is at 4 and the cost code starts at 7: "03-100". A
    // mask without three blanks in a row gives an empty code.
    return gap == std::string::npos ? std::string() : rt::CLIP(mask.substr(gap + 3));
}

// Does the work of one run through a single call of make(). It keeps a reference to the caller's
// payments, which must outlive it.
class LienRows {
public:
    LienRows(LienRun run, const std::map<int32_t, std::vector<uint32_t>>& payments)
        : run_(run), payments_(payments) {}

    // A write that fails is held, and told once with what the run did: on a
    // full disk every row would fail, each with a message of its own.
    void make() {
        bool wanted = false;
        std::string notMade;
        {
            LienFailuresHeld failures;
            // Must come before any row is added: payments are joined to rows of the current run,
            // so rows of an earlier run may no longer count as current. The ids are kept for
            // takeBack().
            cleared_ = EndCurrentLienRun();
            for (std::size_t at = 1; PaidQueue.get(at); ++at)
                wanted |= check(checkOf(PaidQueue), PaidQueue.PAIDJOBID.str());
            for (std::size_t at = 1; PayQueue.get(at); ++at)
                wanted |= check(checkOf(PayQueue), PayQueue.PAYJOBID.str());
            notMade = failures.told();
        }
        // The offer is made only when some vendor wants waivers and no write failed, so an
        // incomplete set is not offered for printing.
        if (wanted && notMade.empty() &&
            rt::MESSAGE("Do you wish to print lien waivers at this time?", "Print Lien Waivers", rt::Icon::Question,
                        "&Yes|&No") == 1)
            RunProcedure("LimitLienWaivers");
        std::string notTakenBack;
        // Waits until the waiver procedure has returned, because that procedure needs the
        // preview's rows to be there.
        if (run_ == LienRun::Preview) {
            LienFailuresHeld failures;
            takeBack();
            notTakenBack = failures.told();
        }
        tell(notMade, notTakenBack);
    }

private:
    // The rows of one check; answers whether its vendor wants waivers.
    bool check(const RunCheck& c, const std::string& job) {
        if (rt::CLIP(job).empty()) return false;
        APV.VendorID = c.vendor;
        if (Access.APVENDOR.TryFetch(APV.key("KEYVENDORID")) != 0 || APV.PrintLienWaiver == 0) return false;
        auto found = payments_.find(c.mark);
        // The answer concerns the vendor, not the rows: it stays true when no payments were handed
        // over for this mark.
        if (found == payments_.end()) return true;
        for (uint32_t id : found->second) {
            APIP.RecordID = id;
            if (Access.APINVPMT.TryFetch(APIP.key("KEYRECORDID")) != 0 || rt::CLIP(APIP.JobID.str()).empty())
                continue;
            API.InvoiceID = APIP.InvoiceID;
            // An invoice that can't be read is cleared, so that add() does not use the date of the
            // one before.
            if (Access.APINV.TryFetch(API.key("KEYINVOICEID")) != 0) API.CLEAR();
            add(c);
        }
        return true;
    }

    // The payment in APINVPMT onto its check's row of its job.
    void add(const RunCheck& c) {
        // A payment of 900.00 with 100.00 retention counts as 1,000.00; a second one of 500.00 on
        // the same check and job brings the row to 1,500.00.
        const rt::Decimal amount = APIP.AmountPaid.value() + APIP.RetentionPaid.value();
        if (const uint32_t row = FindCurrentLienRow(c.number, c.vendor, rt::CLIP(APIP.JobID.str()))) {
            if (!FetchLienRow(row)) return;
            APLW.Amount += amount;
            // In a posted run the cutoff moves up to the latest invoice date among the row's
            // payments; a preview keeps the check's own cutoff date.
            if (run_ == LienRun::Checks && API.InvoiceDate > APLW.CutoffDate) APLW.CutoffDate = API.InvoiceDate;
            if (APLW.PUT() != 0) TellLienFailure(LienSaving);
            return;
        }
        const uint32_t made = AddLienRow({.vendor = c.vendor,
                                          .check = c.number,
                                          .amount = amount,
                                          .checkDate = CHECKDATE,
                                          .cutoff = run_ == LienRun::Checks ? API.InvoiceDate : c.cutoff,
                                          .job = APIP.JobID.str(),
                                          .costCode = costCodeOf(c.entryMask),
                                          .currentRun = 1,
                                          .coPayee = LienCoPayeeName(APIP.CoPayee)});
        // An id of 0 means no row was added, so there is nothing to take back.
        if (made != 0) made_.push_back(made);
    }

    // A preview's rows go, and the rows it took the flag from get it back.
    void takeBack() {
        // Deletes only the rows this run added, then gives the flag back to the older ones; an
        // older row that can't be fetched is passed over.
        for (uint32_t id : made_)
            if (FetchLienRow(id) && APLW.DELETE() != 0) TellLienFailure(LienDeleting);
        for (uint32_t id : cleared_) {
            if (!FetchLienRow(id)) continue;
            APLW.CurrentRun = 1;
            if (APLW.PUT() != 0) TellLienFailure(LienSaving);
        }
    }

    void tell(const std::string& notMade, const std::string& notTakenBack) const {
        if (notMade.empty() && notTakenBack.empty()) return;
        // Only a preview takes rows back, so for a posted run notTakenBack is empty and notMade
        // alone is told.
        if (run_ == LienRun::Checks) {
            rt::MESSAGE("The check run is posted, but its lien waivers could not all be made:|" + notMade +
                            "||The waivers made are in the most recent run of the lien waivers; make the others from "
                            "the checks' payments with \"Create a Lien Waiver from a Previous Payment\".",
                        "Lien Waivers Not Made", rt::Icon::Exclamation);
            return;
        }
        std::string text = "The preview posted nothing.";
        if (!notMade.empty()) text += "|Its lien waivers could not all be made:|" + notMade;
        if (!notTakenBack.empty())
            text += "|Its lien waivers could not all be taken back:|" + notTakenBack +
                    "|Those left stand in the most recent run of the lien waivers; delete them there.";
        rt::MESSAGE(text, "Preview Lien Waivers", rt::Icon::Exclamation);
    }

    LienRun run_;
    const std::map<int32_t, std::vector<uint32_t>>& payments_;
    std::vector<uint32_t> made_;
    std::vector<uint32_t> cleared_;
};

}  // namespace

void MakeLienWaiverRows(LienRun run, const std::map<int32_t, std::vector<uint32_t>>& payments) {
    LienRows(run, payments).make();
}

}  // namespace vlmap
