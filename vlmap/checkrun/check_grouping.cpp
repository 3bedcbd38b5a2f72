#include "vlmap/checkrun/check_grouping.h"

#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "classlib/file_manager.h"
#include "runtime/store/errors.h"
#include "runtime/store/transaction.h"
#include "runtime/store/view.h"
#include "runtime/text.h"
#include "runtime/window/user_port.h"
#include "suite/data/access.h"
#include "suite/data/invoice_files.h"
#include "suite/data/payment_files.h"
#include "suite/data/net_users.h"
#include "suite/data/vendor_files.h"
#include "vlmap/checkrun/check_lists.h"
#include "vlmap/checkrun/posting_advice.h"
#include "vlmap/checkrun/run_globals.h"
#include "vlmap/frame/procedure_files.h"
#include "vlmap/frame/row_reads.h"

namespace vlmap {

namespace {

constexpr double kLockWaitSeconds = 5;

// A payment row's check number leaves it to the run: blank or "PreNote".
bool printedByRun(const rt::Text<15>& number) { return number.empty() || number == "PreNote"; }

// What the grouping reads of a payment's invoice, kept once per invoice.
struct InvoiceFacts {
    uint32_t invoiceID = 0;
    uint32_t vendorID = 0;
    uint32_t remitTo = 0;
    rt::Text<1> type;
    rt::Text<30> number;
    rt::Date date = 0;
    rt::Text<25> entryMask;  // job and cost code as a check row keeps them
    bool oneCheck = false;
    bool paidHere = true;  // a prepaid invoice only for its retention

    explicit InvoiceFacts(const APINVRecord& i)
        : invoiceID(i.InvoiceID), vendorID(i.VendorID), remitTo(i.RemitToID), type(i.Type), number(i.InvoiceNo),
          date(i.InvoiceDate), entryMask(rt::CLIP(i.JobID.str()) + "   " + rt::CLIP(i.CostCode.str())),
          oneCheck(i.OneCheck == 1), paidHere(i.PrePaid == 0 || !i.RetentionToBePosted.value().isZero()) {}
};

// What a payment brings to its check, read once per invoice and vendor.
struct Payee {
    uint32_t vendorID = 0;
    rt::Text<35> vendorName;
    bool separateChecks = false;
};

// The grouping of one load: the rows of AvailQueue as they are added, and
// for each the key under which later payments find it, so that a payment
// finds the first row it may join without a walk over the queue.
class Grouping {
public:
    void add(const APINVPMTRecord& payment, const InvoiceFacts& invoice, const Payee& payee) {
        const rt::Decimal amount = payment.AmountPaid.value() + payment.RetentionPaid.value();
        const bool oneCheck = invoice.oneCheck || payee.separateChecks;
        const std::string key = oneCheck ? oneCheckKey(payee.vendorID, invoice.invoiceID) : sharedKey(payment, invoice);
        auto [at, added] = rows_.try_emplace(key, AvailQueue.records() + 1);
        if (added) {
            AvailRow& row = AvailQueue;
            row = AvailRow{};
            row.AVVENDORID = payee.vendorID;
            row.AVVENDORNAME = payee.vendorName;
            row.AVJOBID = payment.JobID;
            row.AVCOPAYEE = payment.CoPayee;
            row.AVAMOUNT = amount;
            row.AVAPIPID = nextMark_++;
            row.AVTYPE = invoice.type;
            row.AVENTRYMASK = invoice.entryMask;
            row.AVCUTOFFDATE = invoice.date;
            row.AVREMITTO = invoice.remitTo;
            row.AVEFT = payment.HandCheck;
            row.AVEFT_ICON = payment.HandCheck != 0 ? kEftIcon : kCheckIcon;
            row.AVCHECKNO = payment.CheckNumber;
            row.AVINVOICEID = oneCheck ? invoice.invoiceID : 0;
            row.AVONECHECK = oneCheck ? 1 : 0;
            AvailQueue.add();
        } else {
            (void)AvailQueue.get(at->second);
            AvailQueue.AVAMOUNT += amount;
            if (!oneCheck && invoice.date > AvailQueue.AVCUTOFFDATE) AvailQueue.AVCUTOFFDATE = invoice.date;
            (void)AvailQueue.put();
        }
        mark_ = AvailQueue.AVAPIPID;
    }

    // The group mark of the payment added last.
    uint32_t mark() const { return mark_; }

private:
    static std::string oneCheckKey(uint32_t vendor, uint32_t invoice) {
        return "1|" + std::to_string(vendor) + "|" + std::to_string(invoice);
    }

    // The row a shared payment joins is the one whose own values give the
    // same key: vendor, co-payee, remit-to and pay type, then what the
    // options compare. A row's key never changes once added, and a second
    // row with the key of an existing one is never added, so the key finds
    // the first row that matches.
    static std::string sharedKey(const APINVPMTRecord& payment, const InvoiceFacts& invoice) {
        std::string key = "0|" + std::to_string(invoice.vendorID) + "|" + std::to_string(payment.CoPayee) + "|" +
                          std::to_string(invoice.remitTo) + "|" + std::to_string(payment.HandCheck) + "|";
        const std::string job = rt::CLIP(payment.JobID.str());
        if (SEPARATECHECKSBYSUB == 0) return SEPARATECHECKSBYJOB != 0 ? key + job : key;
        if (invoice.type != "T") return key + "SR|" + job + "|" + rt::CLIP(invoice.entryMask.str());
        return SEPARATECHECKSBYJOB != 0 ? key + "T|" + job : key + "T|";
    }

    std::unordered_map<std::string, std::size_t> rows_;
    uint32_t nextMark_ = kFirstGroupMark;
    uint32_t mark_ = 0;
};

// Sets each payment's Posted to its mark, in one write.
void markPayments(const std::vector<std::pair<int64_t, int64_t>>& marks) {
    if (APIP.MARK(APIP.key("KEYRECORDID"), "Posted", marks) != 0) TellRunWriteFailure(" Writing APInvPmt");
}

// Every mark above 1 back to 0.
void clearStaleMarks() {
    std::vector<std::pair<int64_t, int64_t>> cleared;
    APIP.CLEAR();
    APIP.SET(APIP.key("KEYPOSTED"));
    while (RowRead(APIP.PREVIOUS()) && APIP.Posted > 1) cleared.emplace_back(APIP.RecordID, 0);
    markPayments(cleared);
}

// The pending payments in KEYPOSTED order, each with the fields of its
// invoice and vendor that the grouping reads (a file with no record for the
// row is left blank and without a position).
class PendingPayments {
public:
    PendingPayments() : view_(APIP) {
        view_.order(APIP.key("KEYPOSTED"))
            .range("APIP:Posted", rt::FilterValue())
            .join(API, API.key("KEYINVOICEID"), {"APIP:InvoiceID"})
            .join(APV, APV.key("KEYVENDORID"), {"API:VendorID"})
            .project({"APIP:RecordID", "APIP:InvoiceID", "APIP:CheckNumber", "APIP:HandCheck", "APIP:AmountPaid",
                      "APIP:RetentionPaid", "APIP:CoPayee", "APIP:JobID", "API:InvoiceID", "API:VendorID",
                      "API:RemitToID", "API:Type", "API:InvoiceNo", "API:InvoiceDate", "API:PrePaid", "API:JobID",
                      "API:CostCode", "API:RetentionToBePosted", "API:OneCheck", "APV:VendorID", "APV:VendorName",
                      "APV:SeparateChecks"});
        RequireRead(view_.OPEN());
        RequireRead(view_.SET());
    }
    ~PendingPayments() { view_.CLOSE(); }
    PendingPayments(const PendingPayments&) = delete;
    PendingPayments& operator=(const PendingPayments&) = delete;

    bool next() { return RowRead(view_.NEXT()); }

private:
    rt::View view_;
};

// Whether the row just read found a record of `file`.
bool readInRow(const rt::FileBase& file) { return !file.POSITION().empty(); }

// The invoice of the payment in APIP, read with it into API; none when it
// has no record. Its remit-to address is put right once per invoice: one that
// no longer exists or belongs to another vendor becomes the vendor's own, in
// the invoice read whole. `settled` keeps the address each invoice that names
// one was given.
std::optional<InvoiceFacts> invoiceOf(std::unordered_map<uint32_t, uint32_t>& settled) {
    if (!readInRow(API)) return std::nullopt;
    InvoiceFacts facts(API.record());
    if (facts.remitTo == 0) return facts;
    if (auto known = settled.find(facts.invoiceID); known != settled.end()) {
        facts.remitTo = known->second;
        return facts;
    }
    ARS.RecordID = facts.remitTo;
    if (ARS.GET(ARS.key("KEYRECORDID")) != 0 || ARS.VendorID != facts.vendorID) {
        if (API.GET(API.key("KEYINVOICEID")) != 0) return std::nullopt;
        API.RemitToID = 0;
        if (API.PUT() != 0) TellRunWriteFailure(" Saving APInv");
        facts.remitTo = 0;
    }
    settled.emplace(facts.invoiceID, facts.remitTo);
    return facts;
}

// The vendor of the invoice, read with the payment into APV.
const Payee* payeeOf(uint32_t id, std::unordered_map<uint32_t, Payee>& payees) {
    if (auto known = payees.find(id); known != payees.end()) return &known->second;
    if (!readInRow(APV)) return nullptr;
    return &payees.emplace(id, Payee{id, APV.VendorName.str(), APV.SeparateChecks != 0}).first->second;
}


// The payments left pending because their invoice or vendor is missing.
void tellSkipped(const std::vector<std::string>& skipped) {
    if (skipped.empty()) return;
    std::string text = "These payments were not listed for printing and stay pending:|";
    for (const std::string& line : skipped) text += "|" + line;
    rt::MESSAGE(text, "Payments Not Listed", rt::Icon::Exclamation);
}

// Negative checks set aside, the others totalled.
void setAsideNegativeChecks() {
    TOTALCHECKAMOUNTS = rt::Decimal();
    TOTALCHECKAMOUNTS2 = rt::Decimal();
    NegativeCheckQueue.free();
    for (std::size_t at = AvailQueue.records(); at >= 1; --at) {
        (void)AvailQueue.get(at);
        if (AvailQueue.AVAMOUNT.value().sign() < 0) {
            NegativeCheckQueue.NQVENDOR = AvailQueue.AVVENDORNAME;
            NegativeCheckQueue.NQAMOUNT = AvailQueue.AVAMOUNT;
            NegativeCheckQueue.NQAPIPID = AvailQueue.AVAPIPID;
            NegativeCheckQueue.add();
            (void)AvailQueue.remove();
        } else {
            TOTALCHECKAMOUNTS += AvailQueue.AVAMOUNT;
        }
    }
    if (NegativeCheckQueue.records() > 0) NegativeCheckQueue.sort({rt::ascending<&NegativeCheckRow::NQVENDOR>});
}

// Marks written whose write the disk did not confirm stand: `done` says what
// was done, and the user is asked to have the disk checked.
void tellUnconfirmed(const std::string& done, const std::string& cause) {
    rt::MESSAGE(done + ", but the disk did not confirm the write (" + cause +
                    ").|Have the disk checked before checks are printed.",
                "Marks Not Confirmed", rt::Icon::Exclamation);
}

// A transaction refused because another user's holds the files, not for a
// cause of this program's own (a full disk, its own transaction still open).
bool heldByAnotherUser() { return rt::ERRORCODE() == rt::kFileLocked; }

// Why a transaction of this program's own was refused. One of this thread's
// still open is a check run that could not be taken back (its user was
// told).
std::string ownCause() {
    return rt::ERRORCODE() == rt::kTransactionActive ? "this program's check run is not taken back yet"
                                                      : rt::CLIP(rt::ERROR());
}

void tellBusy(const std::string& what) {
    rt::MESSAGE("The payment files are in use by another user.  " + what + "|Please try again in a moment.",
                "Payment Files In Use", rt::Icon::Exclamation);
}

// The lists of checks made anew from the pending payments, their marks
// written with them; false when refused or not written.
bool listChecks() {
    ProcedureFiles files{Access.APINVPMT, Access.APINV, Access.ARSHIPTO, Access.APVENDOR};
    if (!files.Open()) return false;
    rt::SETCURSOR("wait");
    if (!rt::LOGOUT(kLockWaitSeconds, {APIP, API, ARS, APV})) {
        rt::SETCURSOR();
        if (heldByAnotherUser())
            tellBusy("The checks could not be listed.");
        else
            rt::MESSAGE("The checks could not be listed: the payment files could not be reserved (" + ownCause() +
                            ").|No payment was marked.",
                        "Checks Not Listed", rt::Icon::Exclamation);
        return false;
    }
    AvailQueue.free();
    PayQueue.free();
    PaidQueue.free();
    std::vector<std::string> skipped;
    std::string unconfirmed;  // why the disk did not confirm the marks
    {
        rt::WriteGroup writes;
        clearStaleMarks();
        Grouping grouping;
        std::unordered_map<uint32_t, uint32_t> remitTo;
        std::unordered_map<uint32_t, Payee> payees;
        std::vector<std::pair<int64_t, int64_t>> marks;  // payment, its group's mark
        for (PendingPayments pending; pending.next();) {
            if (!printedByRun(APIP.CheckNumber)) continue;
            const std::optional<InvoiceFacts> invoice = invoiceOf(remitTo);
            if (!invoice) {
                skipped.push_back("Payment " + std::to_string(APIP.RecordID) + ": invoice " +
                                  std::to_string(APIP.InvoiceID) + " is missing");
                continue;
            }
            if (!invoice->paidHere) continue;
            const Payee* payee = payeeOf(invoice->vendorID, payees);
            if (!payee) {
                skipped.push_back("Payment " + std::to_string(APIP.RecordID) + ": vendor " +
                                  std::to_string(invoice->vendorID) + " of invoice " +
                                  rt::CLIP(invoice->number.str()) + " is missing");
                continue;
            }
            grouping.add(APIP.record(), *invoice, *payee);
            marks.emplace_back(APIP.RecordID, grouping.mark());
        }
        // Written once the view has read every row: a write to a file of a
        // view drops the rows it read ahead.
        markPayments(marks);
        // The marks and the transaction's end in one write. A write the disk
        // did not confirm stands, and so does the list.
        const int code = rt::COMMIT();
        if (code == rt::kNotSynced) unconfirmed = rt::CLIP(rt::ERROR());
        if (code != 0 && code != rt::kNotSynced) {
            const std::string error = rt::CLIP(rt::ERROR());
            rt::ROLLBACK();
            AvailQueue.free();
            NegativeCheckQueue.free();
            rt::SETCURSOR();
            rt::MESSAGE("The checks could not be listed: the marks of their payments were not written (" + error +
                            " Writing APInvPmt).|No payment was marked.",
                        "Checks Not Listed", rt::Icon::Exclamation);
            return false;
        }
    }
    SortAvailQueue();
    setAsideNegativeChecks();
    rt::SETCURSOR();
    if (!unconfirmed.empty()) tellUnconfirmed("The checks are listed and their payments marked", unconfirmed);
    tellSkipped(skipped);
    return true;
}

}  // namespace

bool LoadPaymentQueues() {
    bool listed = false;
    if (ReadsThrough([&] { listed = listChecks(); })) return listed;
    // A payment, invoice or vendor that cannot be read lists no check and
    // marks no payment: the marks went with the transaction.
    AvailQueue.free();
    PayQueue.free();
    PaidQueue.free();
    NegativeCheckQueue.free();
    rt::SETCURSOR();
    return false;
}

void LoadHandPayments() {
    ProcedureFiles files{Access.APINVPMT, Access.APINV, Access.APVENDOR};
    HandPaymentQueue.free();
    if (!files.Open()) return;
    std::unordered_map<std::string, std::size_t> checks;
    APIP.CLEAR();
    APIP.HandCheck = 1;
    APIP.Posted = 0;
    APIP.SET(APIP.key("KEYHANDCHECKPOSTED"), APIP.key("KEYHANDCHECKPOSTED"));
    while (RowRead(APIP.NEXT()) && APIP.HandCheck == 1 && APIP.Posted == 0) {
        API.CLEAR();
        APV.CLEAR();
        API.InvoiceID = APIP.InvoiceID;
        if (API.GET(API.key("KEYINVOICEID")) == 0) {
            APV.VendorID = API.VendorID;
            if (APV.GET(APV.key("KEYVENDORID")) != 0) APV.CLEAR();
        }
        const rt::Decimal amount = APIP.AmountPaid.value() + APIP.RetentionPaid.value();
        const std::string key = rt::CLIP(APIP.CheckingAccount.str()) + "|" + rt::CLIP(APIP.CheckNumber.str()) + "|" +
                                std::to_string(APIP.PaidDate) + "|" + std::to_string(API.VendorID);
        auto [at, added] = checks.try_emplace(key, HandPaymentQueue.records() + 1);
        if (!added) {
            (void)HandPaymentQueue.get(at->second);
            HandPaymentQueue.HCCHECKAMOUNT += amount;
            (void)HandPaymentQueue.put();
            continue;
        }
        const std::string number = rt::CLIP(APIP.CheckNumber.str());
        HandPaymentQueue.HCVENDORID = API.VendorID;
        HandPaymentQueue.HCVENDORNAME = APV.VendorName.str();
        HandPaymentQueue.HCCHECKNUMBER = APIP.CheckNumber;
        HandPaymentQueue.HCPAIDBY = !number.empty() && rt::NUMERIC(number) ? "Ck #" + number : number;
        HandPaymentQueue.HCCHECKAMOUNT = amount;
        HandPaymentQueue.HCCHECKDATE = APIP.PaidDate;
        HandPaymentQueue.HCCHECKINGACCOUNT = APIP.CheckingAccount;
        HandPaymentQueue.add();
    }
    HandPaymentQueue.sort({rt::ascending<&HandPaymentRow::HCCHECKNUMBER>});
}

namespace {

void tellNotReturned(const std::string& cause) {
    rt::MESSAGE("The payments of the checks listed could not be made pending again (" + cause +
                    ").|They stay marked until checks are listed again.",
                "Marks Not Returned", rt::Icon::Exclamation);
}

bool anyMarked(const std::set<uint32_t>& marks) {
    for (uint32_t mark : marks)
        if (!PaymentsMarked(mark).empty()) return true;
    return false;
}

// Returns to 0 every payment carrying one of `marks`, in one transaction over
// the payment file; marks no payment carries (a posted run's) reserve
// nothing. When the file stays held by another user, `busy` says what that
// means (nothing when blank) and nothing is written.
bool returnMarks(const std::set<uint32_t>& marks, const char* busy) {
    if (marks.empty()) return true;
    ProcedureFiles files{Access.APINVPMT};
    if (!files.Open()) return false;
    if (!anyMarked(marks)) return true;
    if (!rt::LOGOUT(kLockWaitSeconds, {APIP})) {
        if (!heldByAnotherUser())
            tellNotReturned(ownCause());
        else if (*busy)
            tellBusy(busy);
        return false;
    }
    {
        rt::WriteGroup writes;
        std::vector<std::pair<int64_t, int64_t>> returned;
        for (uint32_t mark : marks)
            for (uint32_t id : PaymentsMarked(mark)) returned.emplace_back(id, 0);
        markPayments(returned);
        const int code = rt::COMMIT();  // the group and the transaction's end in one write
        if (code == rt::kNotSynced) {
            tellUnconfirmed("The payments of the checks listed are pending again", rt::CLIP(rt::ERROR()));
        } else if (code != 0) {
            const std::string error = rt::CLIP(rt::ERROR());
            rt::ROLLBACK();
            tellNotReturned(error + " Writing APInvPmt");
            return false;
        }
    }
    return true;
}

}  // namespace

bool ReleaseGroupMarks() {
    std::set<uint32_t> marks;
    for (std::size_t at = 1; AvailQueue.get(at); ++at) marks.insert(AvailQueue.AVAPIPID);
    for (std::size_t at = 1; PayQueue.get(at); ++at) marks.insert(uint32_t(PayQueue.PAYAPIPID));
    for (std::size_t at = 1; NegativeCheckQueue.get(at); ++at) marks.insert(NegativeCheckQueue.NQAPIPID);
    if (!returnMarks(marks, "The payments of the checks listed stay marked until the checks are listed again."))
        return false;
    AvailQueue.free();
    PayQueue.free();
    NegativeCheckQueue.free();
    return true;
}

void ReleaseEndedRunsMarks() {
    if (suite::postingRuns(kCheckRunPosting)) return;
    std::set<uint32_t> marks;
    {
        ProcedureFiles files{Access.APINVPMT};
        if (!files.Open()) return;
        APIP.CLEAR();
        APIP.Posted = kFirstGroupMark;
        APIP.SET(APIP.key("KEYPOSTED"), APIP.key("KEYPOSTED"));
        while (RowRead(APIP.NEXT())) marks.insert(APIP.Posted);
    }
    (void)returnMarks(marks, "");
}

std::vector<uint32_t> PaymentsMarked(uint32_t mark) {
    std::vector<uint32_t> ids;
    APIP.CLEAR();
    APIP.Posted = mark;
    APIP.SET(APIP.key("KEYPOSTED"), APIP.key("KEYPOSTED"));
    while (RowRead(APIP.NEXT()) && APIP.Posted == mark) ids.push_back(APIP.RecordID);
    return ids;
}

void TellRunWriteFailure(const char* what) {
    rt::MESSAGE(rt::CLIP(rt::ERROR()) + what, "Check Run Not Saved", rt::Icon::Exclamation);
}

}  // namespace vlmap
