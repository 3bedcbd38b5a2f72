// The stub of a check: one line per invoice with its four amount columns by
// kind of invoice, the line-item detail lines, the share of a fully paid
// invoice's not-approved amount, the totals and the subcontract summary.

#include <iterator>
#include <string>

#include "runtime/text.h"
#include "suite/data/globals.h"
#include "suite/data/invoice_files.h"
#include "suite/data/jc_files.h"
#include "suite/data/payment_files.h"
#include "vlmap/checkrun/check_print_build.h"
#include "vlmap/checkrun/run_globals.h"
#include "vlmap/frame/row_reads.h"

namespace vlmap::checkprint {

namespace {

// Detail lines carry no flag of their own; this prefix alone tells them from invoice lines. The
// texts built in detailDescription have to go on beginning with it, or the totals would count the
// details' gross on top of the invoice's.
constexpr std::string_view kDetailMark = "Inv Detail:";

bool isDetailLine(const StubLine& line) { return line.DESCRIPTION.str().starts_with(kDetailMark); }

// What is still open on a posted invoice after every payment, pending or
// posted, and every discount.
rt::Decimal openAmount(const APINVRecord& i) {
    // Retention is taken off too, so an invoice counts as fully paid while its retention is still
    // held. Approved 1000 less retention 100, payments 400, pending 490 and discount to be posted
    // 10 leaves 0, the value that the callers test for.
    return i.ApprovedAmount.value() - i.Retention.value() - i.Payments.value() - i.PendingPayments.value() -
           i.DiscountTaken.value() - i.DiscountToBePosted.value();
}

// The description of a line-item detail line of an invoice.
std::string detailDescription(const InvoiceLineFields& detail, const std::string& invoiceDescription) {
    // The detail's own text is used only when it says something the invoice line does not;
    // otherwise the account it was charged to describes it.
    if (!detail.Description.empty() && detail.Description.str() != invoiceDescription)
        return "Inv Detail: " + detail.Description.str();
    const std::string type = detail.DetailType.str();
    const std::string shown = detail.AccountDisplay.str();
    if (type == "G/L Account") return "Inv Detail: Account " + shown;
    // A display text that already begins with "Job:" is cut from its sixth character, so "Job:
    // 1042" gives "Inv Detail: Job 1042" and not the word twice.
    if (type == "Job") return "Inv Detail: Job " + (shown.starts_with("Job:") ? rt::SUB(shown, 6, long(shown.size())) : shown);
    if (type == "Equipment") return "Inv Detail: Equipment " + shown;
    if (type == "Inventory") return "Inv Detail: Inventory " + shown;
    return "";
}

// A detail line right after its invoice's line: same date and invoice,
// the number indented.
StubLine detailLine(const StubLine& invoiceLine, const std::string& invoiceNo, const std::string& description,
                    const rt::Decimal& amount) {
    // GROSS is the only amount column filled, so a detail line does not satisfy the sum that
    // checkLineAddsUp demands; checkLastLine skips such lines for that reason.
    StubLine line;
    line.CHECKNUMBER = invoiceLine.CHECKNUMBER;
    line.INVOICEID = invoiceLine.INVOICEID;
    // The two blanks also serve sortStub: they sort below digits and letters, so the descending
    // order on INVOICENO puts "1001" ahead of "  1001", the invoice before its details.
    line.INVOICENO = invoiceNo.empty() ? std::string() : "  " + invoiceNo;
    line.DATE = invoiceLine.DATE;
    line.DESCRIPTION = description;
    line.GROSS = amount;
    line.APIPRECORDID = invoiceLine.APIPRECORDID;
    return line;
}

// Replaces the record held in JCH. A job that cannot be read gives an empty name, not the name
// left from an earlier read.
std::string nameOfJob(const std::string& job) {
    JCH.CLEAR();
    JCH.JobID = job;
    if (JCH.GET(JCH.key("KEYJOBID")) != 0) JCH.CLEAR();
    return JCH.JobName.str();
}

// The reference lines of a calculation error's message.
std::string invoiceReference() {
    return "Invoice #: " + API.InvoiceNo.str() + "|Vendor #: " + std::to_string(API.VendorID) +
           "|Ref #: " + std::to_string(API.InvoiceID);
}

}  // namespace

// A job that is not on file still gives a text, with the name left blank, as in "Paving (Job 12 -
// )". The lookup goes through nameOfJob and so changes JCH.
std::string CheckPrintBuild::jobDescription(const std::string& description, const std::string& job) {
    const std::string text = rt::CLIP(description) + " (Job " + rt::CLIP(job) + " - " + nameOfJob(job) + ")";
    return rt::LEFT(text, text.size());
}

// The rule for an invoice line is gross less not paid less discount equals net, compared exactly:
// 1050 - 50 - 20 = 980 passes, and a cent of difference throws BuildStop.
void CheckPrintBuild::checkLineAddsUp(const StubLine& line, const char* title, const std::string& text) const {
    if (line.GROSS.value() - line.NOTPAID.value() - line.DISCOUNT.value() != line.NETAMOUNT.value())
        throw BuildStop(title, text);
}

void CheckPrintBuild::checkLastLine() const {
    // lastLine_ is the line most recently put on the stub by addPaymentToStub or addDetailLines.
    // The message takes its references from API, which therefore must still hold that line's
    // invoice.
    if (StubQueue.records() == 0 || isDetailLine(lastLine_)) return;
    checkLineAddsUp(lastLine_, "Calculation Error",
                    rt::CLIP(COMPANYNAME().str()) +
                        " has detected a calculation error. |Please reselect the following invoice:|" +
                        invoiceReference());
}

// Expects APIP on the payment and API on its invoice. A further payment of an invoice already on
// the stub is added into the existing line, which is why the helpers use += on the amounts.
void CheckPrintBuild::addPaymentToStub(const std::string& checkNumber) {
    StubQueue.INVOICEID = APIP.InvoiceID;
    StubLine line;
    const bool known = StubQueue.get({rt::ascending<&StubLine::INVOICEID>});
    if (known) {
        line = StubQueue;
    } else {
        line.INVOICEID = APIP.InvoiceID;
        line.APIPRECORDID = APIP.RecordID;
        line.INVOICENO = API.InvoiceNo;
        line.DATE = API.InvoiceDate;
        line.CHECKNUMBER = checkNumber;
    }
    // The stub type follows the payment added last. summaryInvoice reads it later and gives no
    // invoice unless it is "S".
    if (API.Type == "R" || API.Type == "S") {
        face_.stubType = "S";
        addSubcontractStubLine(line);
    } else {
        face_.stubType = "T";
        addTradeStubLine(line);
    }
    static_cast<StubLine&>(StubQueue) = line;
    if (known)
        (void)StubQueue.put();
    else
        StubQueue.add();
    // addDetailLines copies its check number, invoice and date from here, so it has to run after
    // this method for the same payment.
    lastLine_ = line;
}

void CheckPrintBuild::addTradeStubLine(StubLine& line) {
    // Gross is what was paid plus the discount: paid 980 with discount 20 gives gross 1000,
    // discount 20, net 980.
    line.GROSS += APIP.AmountPaid.value() + APIP.Discount.value();
    line.DISCOUNT += APIP.Discount.value();
    // The not-approved amount appears only once nothing is open on the invoice. The share goes
    // into both NOTPAID and GROSS, so the line still adds up: with a share of 50 it reads 1050 -
    // 50 - 20 = 980.
    if (openAmount(API).isZero() && !API.NotApproved.value().isZero()) {
        const rt::Decimal share = spreadNotApproved();
        line.NOTPAID += share;
        line.GROSS += share;
    }
    line.NETAMOUNT += APIP.AmountPaid.value();
    checkLineAddsUp(line, "Error",
                    rt::CLIP(COMPANYNAME().str()) +
                        " has detected a calculation error.  Please reselect the following invoice.|" +
                        invoiceReference());
    if (SEPARATECHECKSBYJOB != 0) {
        line.DESCRIPTION = API.Description.str() + "(Job: " + APIP.JobID.str() + ")";
    } else {
        line.DESCRIPTION = API.Description.empty() ? std::string("Trade Invoice") : API.Description.str();
        if (INCLUDEJOBINFO != 0 && !API.JobID.empty())
            line.DESCRIPTION = jobDescription(API.Description.str(), API.JobID.str());
    }
}

void CheckPrintBuild::addSubcontractStubLine(StubLine& line) {
    // Retention paid makes this a retention payment, and the progress columns below are not
    // touched. Net and gross grow by the same amount, which keeps the line in balance.
    if (!APIP.RetentionPaid.value().isZero()) {
        const std::string description = line.DESCRIPTION.str();
        const std::string job = APIP.JobID.str();
        // The text is appended to what the line already says, with the shorter wording after more
        // than 7 characters: "Paving" becomes "Paving/Retention Pmt. (Job 12)", "Drainage" becomes
        // "Drainage/Retn. Pmt. (Job 12)".
        line.DESCRIPTION = description.empty()          ? "Retention Pmt. (Job " + job + ")"
                           : rt::charCount(description) > 7 ? description + "/Retn. Pmt. (Job " + job + ")"
                                                            : description + "/Retention Pmt. (Job " + job + ")";
        line.NETAMOUNT += APIP.RetentionPaid.value();
        line.GROSS += APIP.RetentionPaid.value();
        return;
    }
    if (openAmount(API).isZero()) {
        // With nothing open, the columns come from the invoice itself. Approved 1000, back charge
        // 50, payments 400, retention 100, discount to be posted 10 and pending 490 give gross
        // 650, not paid 60 and retained 100, and 650 - 60 - 100 is the pending 490.
        line.GROSS += API.ApprovedAmount.value() + API.BackCharged.value() + API.WCSurchargeAmount.value() -
                      API.Payments.value() - API.RetentionBillingsApplied.value() - API.RetentionToBePosted.value() -
                      API.DiscountTaken.value();
        // On a subcontract line this column carries the retention still held; discounts go into
        // NOTPAID with the back charges.
        line.DISCOUNT +=
            API.Retention.value() - API.RetentionBillingsApplied.value() - API.RetentionToBePosted.value();
        line.NOTPAID += API.BackCharged.value() + API.WCSurchargeAmount.value() + API.DiscountToBePosted.value();
    } else {
        line.GROSS += APIP.AmountPaid.value() + APIP.Discount.value();
        line.NOTPAID += APIP.Discount.value();
    }
    const std::string description = API.Description.empty() ? std::string("Progress Pmt.") : API.Description.str();
    const std::string jobName = nameOfJob(API.JobID.str());
    // The 7 is the length of "  Job: ", so the limit is exactly the length of the joined text.
    line.DESCRIPTION = INCLUDEJOBINFO != 0 ? rt::LEFT(description + "  Job: " + jobName, description.size() + jobName.size() + 7) : description;
    line.NETAMOUNT += APIP.AmountPaid.value();
}

// The first call for an invoice works out the shares of all its marked payments and keeps them in
// notApproved_; later calls only look theirs up. API and APIP must be on the invoice and payment
// being printed.
rt::Decimal CheckPrintBuild::spreadNotApproved() {
    const uint32_t invoice = API.InvoiceID;
    const uint32_t row = APIP.RecordID;
    auto [at, added] = notApproved_.try_emplace(invoice);
    std::map<uint32_t, rt::Decimal>& shares = at->second;
    if (added) {
        const rt::Decimal notApproved = API.NotApproved.value();
        const rt::Decimal pending = API.PendingPayments.value();
        rt::Decimal remaining = notApproved;
        // The scan uses APIP1 so that APIP stays on the payment being printed.
        APIP1.CLEAR();
        APIP1.InvoiceID = invoice;
        RequireRead(APIP1.SET(APIP1.key("KEYINVOICEID"), APIP1.key("KEYINVOICEID")));
        while (RowRead(APIP1.NEXT()) && APIP1.InvoiceID == invoice) {
            if (APIP1.Posted < kFirstGroupMark) continue;
            // Each share cut down to the cent; nothing to share out of
            // nothing selected.
            const rt::Decimal share = pending.isZero() ? rt::Decimal()
                                                       : (notApproved * APIP1.AmountPaid.value() / pending -
                                                          rt::Decimal::fromText("0.005"))
                                                             .rounded(2);
            // Not approved 100 over three payments of 100 gives 33.33 each and leaves 0.01 to be
            // dealt out below.
            remaining -= share;
            shares[APIP1.RecordID] = share;
        }
        // The cents left over go to the row being printed and the invoice's
        // rows after it, one each in turn (dealt out here in one pass); a
        // negative leftover takes cents back the same way. Either way the
        // leftover reaches 0 and the shares add up to the amount.
        auto first = shares.lower_bound(row);
        const long long rows = static_cast<long long>(std::distance(first, shares.end()));
        // With nothing pending the shares are all zero and no cents are dealt, so the division
        // above is never made by zero.
        const long long cents = pending.isZero() ? 0 : remaining.toUnits(2);
        if (rows > 0 && cents != 0) {
            const long long sign = cents < 0 ? -1 : 1;
            // Division is done on the positive count and the sign put back afterwards. Five cents
            // over three rows gives each 1 and extra 2, so the rows get 2, 2 and 1; minus two
            // cents takes one from each of the first two.
            const long long each = sign * cents / rows, extra = sign * cents % rows;
            long long n = 0;
            for (auto it = first; it != shares.end(); ++it, ++n)
                it->second += rt::Decimal::fromUnits(sign * (each + (n < extra ? 1 : 0)), 2);
        }
    }
    auto share = shares.find(row);
    // A payment below the first group mark was skipped in the scan and has no entry, so its share
    // is zero.
    return share == shares.end() ? rt::Decimal() : share->second;
}

void CheckPrintBuild::addDetailLines() {
    // A copy is needed because the loop overwrites lastLine_ with each detail line it adds.
    const StubLine invoiceLine = lastLine_;
    APDP.CLEAR();
    APDP.APIPID = APIP.RecordID;
    RequireRead(APDP.SET(APDP.key("KEYAPIPID"), APDP.key("KEYAPIPID")));
    while (RowRead(APDP.NEXT()) && APDP.APIPID == APIP.RecordID) {
        APD.CLEAR();
        APD.DetailID = APDP.DetailID;
        if (APD.GET(APD.key("KEYDETAILID")) != 0) APD.CLEAR();
        static_cast<StubLine&>(StubQueue) = detailLine(invoiceLine, API.InvoiceNo.str(),
                                                       detailDescription(APD, API.Description.str()), APDP.Amount);
        StubQueue.add();
        lastLine_ = StubQueue;
    }
}

// Builds the lines from the batch invoice in APIB instead of from payments, and leaves lastLine_
// and the stub type as they were.
void CheckPrintBuild::addBatchInvoiceLines() {
    StubLine line;
    line.INVOICEID = APIB.InvoiceID;
    line.INVOICENO = APIB.InvoiceNo;
    line.DATE = APIB.InvoiceDate;
    line.CHECKNUMBER = rt::SUB(APIB.CheckNo.str(), 1, 10);
    if (APIB.Type == "T") {
        line.DESCRIPTION = APIB.Description.empty() ? std::string("Trade Invoice") : APIB.Description.str();
        if (!APIB.JobID.empty()) line.DESCRIPTION = jobDescription(APIB.Description.str(), APIB.JobID.str());
        // Approved 900, not approved 100 and discount 20 give gross 1000 and net 880, which is
        // 1000 - 100 - 20.
        line.GROSS = APIB.ApprovedAmount.value() + APIB.NotApproved.value();
        line.NOTPAID = APIB.NotApproved;
        line.DISCOUNT = APIB.Discount;
        line.NETAMOUNT = APIB.ApprovedAmount.value() - APIB.Discount.value();
    } else {
        line.DESCRIPTION = (APIB.Description.empty() ? std::string("Progress Pmt.") : APIB.Description.str()) +
                           "  Job: " + APIB.JobID.str() + " Cost Code: " + APIB.CostCode.padded();
        // Approved 1000, back charge 50, discount 10 and retention 100 give gross 1050, not paid
        // 60, retained 100 and net 890.
        line.GROSS = APIB.ApprovedAmount.value() + APIB.BackCharged.value() + APIB.WCSurchargeAmount.value();
        line.NOTPAID = APIB.Discount.value() + APIB.BackCharged.value() + APIB.WCSurchargeAmount.value();
        line.DISCOUNT = APIB.Retention;
        line.NETAMOUNT = APIB.ApprovedAmount.value() - APIB.Discount.value() - APIB.Retention.value();
    }
    static_cast<StubLine&>(StubQueue) = line;
    StubQueue.add();
    if (APIB.LineItemCheckStub == 0) return;
    APDB.CLEAR();
    APDB.InvoiceID = APIB.InvoiceID;
    RequireRead(APDB.SET(APDB.key("KEYINVOICEID"), APDB.key("KEYINVOICEID")));
    while (RowRead(APDB.NEXT()) && APDB.InvoiceID == APIB.InvoiceID) {
        static_cast<StubLine&>(StubQueue) = detailLine(line, APIB.InvoiceNo.str(),
                                                       detailDescription(APDB, APIB.Description.str()),
                                                       APDB.TotalAmount);
        StubQueue.add();
    }
}

void CheckPrintBuild::sortStub() {
    if (mode_ == AlignmentSample || mode_ == GLGroupCheck)
        StubQueue.sort({rt::ascending<&StubLine::DATE>});
    else
        StubQueue.sort({rt::ascending<&StubLine::DATE>, rt::ascending<&StubLine::INVOICEID>,
                        rt::descending<&StubLine::INVOICENO>});
}

void CheckPrintBuild::fillTotals() {
    sortStub();
    // Starting from zero lets the totals be filled again without doubling them.
    face_.totalGross = 0;
    face_.totalDiscBkchg = 0;
    face_.totalRetained = 0;
    face_.net = 0;
    for (std::size_t at = 1; StubQueue.get(at); ++at) {
        // Details break down an amount their invoice line already shows, so adding them would
        // count it twice.
        if (isDetailLine(StubQueue)) continue;
        face_.totalGross += StubQueue.GROSS.value();
        face_.totalDiscBkchg += StubQueue.NOTPAID.value();
        face_.totalRetained += StubQueue.DISCOUNT.value();
        face_.net += StubQueue.NETAMOUNT.value();
    }
}

uint32_t CheckPrintBuild::summaryInvoice() const {
    if (face_.stubType != "S") return 0;
    uint32_t invoice = 0;
    // The last invoice line in queue order wins, so the result depends on how the stub is sorted
    // at the time. Zero means there is no invoice to summarise.
    for (std::size_t at = 1; StubQueue.get(at); ++at)
        if (!isDetailLine(StubQueue)) invoice = StubQueue.INVOICEID;
    return invoice;
}

// Replaces the invoice held in API. When it cannot be read, false is returned before anything on
// the face is changed; a missing job only changes the text, and the cost code is still looked up.
bool CheckPrintBuild::summaryStrings(uint32_t invoice) {
    API.CLEAR();
    API.InvoiceID = invoice;
    if (API.GET(API.key("KEYINVOICEID")) != 0) return false;
    const std::string job = API.JobID.str();
    JCH.CLEAR();
    JCH.JobID = job;
    std::string jobString;
    if (JCH.GET(JCH.key("KEYJOBID")) != 0) {
        jobString = "(" + job + ") " + " Job Not Found";
    } else {
        jobString = "(" + JCH.JobID.str() + ") " + " " + JCH.JobName.str() + (JCH.Closed != 0 ? " (Closed)" : "");
        face_.jobID = JCH.JobID;
    }
    face_.jobString = jobString;
    costCodeSummary(job, API.CostCode.str());
    return true;
}

void CheckPrintBuild::costCodeSummary(const std::string& job, const std::string& costCode) {
    face_.remainder = "REMAINDER";
    JCC.CLEAR();
    JCC.JobID = job;
    JCC.EntryMask = costCode;
    if (JCC.GET(JCC.key("KEYJOBCODETYPE")) != 0) {
        // The amounts are cleared so that figures of an earlier cost code do not stay on the face.
        face_.originalBudget = 0;
        face_.changeOrders = 0;
        face_.currentContract = 0;
        face_.costCodeDescription = "Not Found (" + costCode + ")";
        return;
    }
    face_.originalBudget = JCC.OriginalContract;
    // A current budget of 12000 on an original contract of 10000 shows change orders of 2000.
    face_.changeOrders = JCC.CurrentBudget.value() - JCC.OriginalContract.value();
    face_.currentContract = JCC.CurrentBudget;
    face_.costCodeDescription = JCC.Description.str() + " (" + JCC.EntryMask.str() + ")";
    face_.jobRecordID = JCC.JobID.padded() + JCC.CostCode.padded() + JCC.CostType.padded() + JCC.CostGroup.padded();
}

// Adds to the summary fields without clearing them, so they must start at zero. costCodeSummary
// has to run first, as the remainder is taken from its currentContract. The scan moves API off the
// invoice it held.
void CheckPrintBuild::addPostedSummary(uint32_t vendor, const std::string& job, const std::string& costCode) {
    API.CLEAR();
    API.JobID = job;
    API.CostCode = costCode;
    RequireRead(API.SET(API.key("KEYJOBCOSTCODE"), API.key("KEYJOBCOSTCODE")));
    while (RowRead(API.NEXT()) && API.JobID == job && API.CostCode == costCode) {
        // The key covers job and cost code only, so other vendors' invoices turn up in the range
        // and are passed over, not taken as its end.
        if (API.VendorID != vendor) continue;
        face_.paymentSummary += API.Payments.value() + API.PendingPayments.value();
        // Retainage counts only for type "S" invoices with nothing left open, the same test that
        // puts held retention on the stub line.
        if (API.Type == "S" && openAmount(API).isZero())
            face_.retainageSummary +=
                API.Retention.value() - API.RetentionBillingsApplied.value() - API.RetentionToBePosted.value();
        face_.backchargeSummary += API.BackCharged.value() + API.WCSurchargeAmount.value();
        APIP1.CLEAR();
        APIP1.InvoiceID = API.InvoiceID;
        RequireRead(APIP1.SET(APIP1.key("KEYINVOICEID"), APIP1.key("KEYINVOICEID")));
        // Retention paid and discounts are summed from the payment rows, whatever their Posted
        // value; the invoice's own payments were added above.
        while (RowRead(APIP1.NEXT()) && APIP1.InvoiceID == API.InvoiceID) {
            face_.paymentSummary += APIP1.RetentionPaid.value();
            face_.discountTakenSummary += APIP1.Discount.value();
        }
    }
    face_.totalSummary = face_.paymentSummary.value() + face_.discountTakenSummary.value() +
                         face_.retainageSummary.value() + face_.backchargeSummary.value();
    // A contract of 12000 with payments 5000, discounts 100, retainage 500 and back charges 50
    // totals 5650 and leaves 6350.
    face_.remainderAmount = face_.currentContract.value() - face_.totalSummary.value();
}

}  // namespace vlmap::checkprint
