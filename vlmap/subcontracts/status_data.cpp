/*
 * Gathers the figures of a subcontract status report and works out a job's accrual.
 * SelectCostLines comes first: it tests cost lines against the format in the APL buffer and fills
 * the thread's queues SBQ, JBQ, CCQ and COQ. A job's invoices are read into plain structures, kept
 * per job by JobInvoiceIndex; LineEntries turns them into report entries for one cost code, and
 * StatusTotals sums those. ApplyTolerance walks the filled queues and marks jobs or subcontractors
 * whose balances are small enough. AccrueJob stands apart from the queues and runs its calculation
 * inside a transaction.
 */
#include "vlmap/subcontracts/status_data.h"

#include <algorithm>
#include <map>

#include "runtime/picture.h"
#include "runtime/store/bind.h"
#include "runtime/store/errors.h"
#include "runtime/store/transaction.h"
#include "runtime/store/view.h"
#include "runtime/text.h"
#include "runtime/window/user_port.h"
#include "suite/data/invoice_files.h"
#include "suite/data/jc_files.h"
#include "suite/data/payment_files.h"
#include "suite/data/report_files.h"
#include "suite/data/vendor_files.h"
#include "suite/jc/job_calc.h"
#include "vlmap/frame/formats/family_fields.h"
#include "vlmap/frame/formats/format_file.h"
#include "vlmap/frame/formats/format_lists.h"
#include "vlmap/frame/row_reads.h"

namespace vlmap {

// Decides between grouping by subcontractor and by job. SelectCostLines, queueLine and
// ApplyTolerance all ask it, so the setting must not change between selecting the lines and
// applying the tolerance.
bool PerVendor() { return SubcontractFields::pagination() == "S"; }

// Leaves the APV buffer either holding the vendor or cleared, never holding the vendor of an
// earlier line. Number 0 is answered without a read.
bool ReadLineVendor(std::uint32_t vendor) {
    APV.CLEAR();
    if (vendor == 0) return false;
    APV.VendorID = vendor;
    if (APV.GET(APV.key("KEYVENDORID")) == 0) return true;
    APV.CLEAR();
    return false;
}

// Each thread has its own four queues, so reports on separate threads do not mix their rows. Their
// contents last until the next SelectCostLines on that thread.
thread_local SubQueueType SBQ;
thread_local JobQueueOfStatus JBQ;
thread_local LineQueueType CCQ;
thread_local rt::Queue<StatusOrderRow> COQ;

// The index fields of the three queues are the ones queueLine looks rows up by; the two lists have
// to be changed together.
SubQueueType::SubQueueType() { index({rt::ascending<&StatusSubRow::SUBCONTRACTOR>}); }
JobQueueOfStatus::JobQueueOfStatus() {
    index({rt::ascending<&StatusJobRow::SUBCONTRACTOR>, rt::ascending<&StatusJobRow::JOBID>});
}
LineQueueType::LineQueueType() {
    index({rt::ascending<&StatusLineRow::SUBCONTRACTOR>, rt::ascending<&StatusLineRow::JOBID>,
           rt::ascending<&StatusLineRow::COSTCODE>});
}

namespace {

using Fields = SubcontractFields;

const rt::Decimal kZero{};

// A null role accepts the employee in whatever role the job has him. The JCM buffer is
// overwritten.
bool hasManager(const std::string& job, std::uint32_t employee, const char* role) {
    JCM.CLEAR();
    JCM.JobID = job;
    JCM.EmployeeID = employee;
    if (JCM.GET(JCM.key("KEYJOBEMPLOYEE")) != 0) return false;
    return role == nullptr || rt::CLIP(JCM.Role.str()) == role;
}

// A negative number becomes 0, which admits treats as no manager asked for.
std::uint32_t employeeOf(const rt::Decimal& number) {
    const long long n = number.toInt();
    return n < 0 ? 0 : static_cast<std::uint32_t>(n);
}

// The format's conditions are read once, when the test is built, and then applied to each cost
// line, so APL must hold the format by that time. The label is declared first because the
// initializers of both condition lists use it.
struct LineTest {
    std::string label = APLimitsFormat().label;
    std::vector<UserCondition> vendorConditions = ListConditions(label, APL.LimitID, "APVendorUD");
    std::vector<UserCondition> jobConditions = ListConditions(label, APL.LimitID, "JCHeaderUD");
    bool materials = Fields::materials() == 1;
    std::int32_t manager = 0;
    std::string jobRead{};  // the job in the JCHEADER buffer

    // The cost line in the JCCOST buffer passes every test of the format;
    // its job and vendor are left in their buffers.
    bool admits() {
        const std::string type = JCC.CostType.str();
        // One of the two types is shut out: M when materials are off, S when they are on. A type
        // sorting between them passes this test either way.
        if (type == (materials ? "S" : "M")) return false;
        if (!Fields::groupCode().empty() && rt::Text<10>(JCC.CostGroup.str()) != Fields::groupCode()) return false;
        const std::string job = JCC.JobID.str();
        if (job != jobRead) {
            // A job's lines mostly follow one another: its record is read once for them.
            JCH.CLEAR();
            JCH.JobID = JCC.JobID;
            // A job that is not on file leaves a cleared buffer, so its Active is 0 and its lines
            // pass only when inactive jobs are included.
            if (JCH.GET(JCH.key("KEYJOBID")) != 0) JCH.CLEAR();
            jobRead = job;
        }
        // Read before the conditions because MeetsUserConditions looks at the APV buffer, and kept
        // for the inactive vendor test further down.
        const bool vendorOnFile = ReadLineVendor(JCC.VendorNo);
        if (!vendorConditions.empty() && !MeetsUserConditions(APV, vendorConditions)) return false;
        if (!jobConditions.empty() && !MeetsUserConditions(JCH, jobConditions)) return false;
        if (Fields::inactiveJobs() != 1 && JCH.Active == 0) return false;
        // Number 0 means the format names no project manager, and the test is skipped; the
        // superintendent test works the same way.
        if (const std::uint32_t pm = employeeOf(Fields::projectManager()); pm && !hasManager(job, pm, "Project Manager"))
            return false;
        if (const std::uint32_t s = employeeOf(Fields::superintendent()); s && !hasManager(job, s, "Superintendent"))
            return false;
        // Mode 1 is a range with both ends included, so 100 to 200 admits jobs 100 and 200. Mode 2
        // asks the format's list, and with any other value neither test applies.
        if (APL.SelectedJobs == 1 && (JCC.JobID < APL.JobFrom || APL.JobTo < JCC.JobID)) return false;
        if (APL.SelectedJobs == 2 && !ListHoldsText(label, APL.LimitID, "JobID", job)) return false;
        if (APL.SelectedCostCodes == 1 && (JCC.CostCode < APL.CostCodeFrom || APL.CostCodeTo < JCC.CostCode))
            return false;
        // With materials off, a line without a vendor has no subcontractor to report and is
        // refused.
        if (!materials && JCC.VendorNo == 0) return false;
        if (APL.SelectedVendors == 1 && (JCC.VendorNo < APL.VendorFrom || JCC.VendorNo > APL.VendorTo)) return false;
        if (APL.SelectedVendors == 2 && !ListHoldsNumber(label, APL.LimitID, "VendorID", JCC.VendorNo)) return false;
        // Vendor 0 passes; a vendor number not on file counts as inactive.
        if (Fields::inactiveVendors() != 1 && JCC.VendorNo != 0 && (!vendorOnFile || APV.Active == 0)) return false;
        // The line is dropped only when budget and cost are both zero; one with a budget and no
        // cost yet stays.
        if (Fields::uncompletedOnly() == 1 && JCC.CurrentBudget.value().isZero() && JCC.CostToDate.value().isZero())
            return false;
        // This is the caller's manager, tested in addition to those the format names and in
        // whatever role; 0 asks for no test.
        if (manager != 0 && !hasManager(job, static_cast<std::uint32_t>(manager), nullptr)) return false;
        return true;
    }
};

std::string vendorName(std::uint32_t vendor) { return ReadLineVendor(vendor) ? APV.VendorName.str() : std::string{}; }

// The change orders of the line in the JCCOST buffer into COQ and CCQ.
void gatherChangeOrders() {
    const std::string job = JCC.JobID.str(), code = JCC.EntryMask.str();
    JCCOD.CLEAR();
    JCCOD.JobID = job;
    JCCOD.CostCode = code;
    const rt::KeyRef key = JCCOD.key("KEYJOBCOSTCODE");
    // The same key serves for position and order, so the line's change orders follow one another
    // and the loop can stop at the first row of another job or cost code.
    RequireRead(JCCOD.SET(key, key));
    while (RowRead(JCCOD.NEXT()) && JCCOD.JobID == job && JCCOD.CostCode == rt::Text<14>(code)) {
        JCCOH.CLEAR();
        JCCOH.COID = JCCOD.COID;
        if (JCCOH.GET(JCCOH.key("KEYCOID")) != 0) {
            // The user is told about the missing header and the scan goes on. The cleared status
            // matches none of the three groups, so the amount is left out.
            rt::MESSAGE(rt::CLIP(rt::ERROR()) + " Getting JCCOH");
            JCCOH.CLEAR();
        }
        // Eight characters are enough for "Approved" and "Internal" in full, so a longer status
        // that begins with either word counts too.
        const std::string status = rt::SUB(JCCOH.Status.str(), 1, 8);
        rt::Dec<15, 2>* group = rt::CLIP(status) == "Approved"  ? &CCQ.APPROVED
                                : rt::CLIP(status) == "Internal" ? &CCQ.INTERNAL
                                : rt::CLIP(status) == "Pending"  ? &CCQ.PENDING
                                                                 : nullptr;
        // Any other status leaves both the sums and the change order queue untouched.
        if (!group) continue;
        *group = group->value() + JCCOD.Amount.value();
        COQ.JOBID = job;
        COQ.COSTCODE = code;
        COQ.STATUS = rt::cutChars(status, 1);
        COQ.CHANGEORDERID = JCCOH.COID;
        COQ.BUDGETREVISIONAMT = JCCOD.Amount;
        COQ.CONUMBER = JCCOD.CONumber;
        const std::string number = rt::CLIP(JCCOD.CONumber.str());
        // The number goes in front when there is one: 12 with "Extra wiring" reads "(12) Extra
        // wiring".
        COQ.DESCRIPTION = number.empty() ? JCCOH.Description.str() : "(" + number + ") " + JCCOH.Description.str();
        // The line's second date is preferred, then its first, and the header's date serves when
        // both are zero.
        COQ.ACCEPTDATE = JCCOD.Date2 ? JCCOD.Date2 : JCCOD.Date1 ? JCCOD.Date1 : JCCOH.Date;
        COQ.add();
    }
}

// The line in the JCCOST buffer into the queues.
void queueLine() {
    // When grouping by job the vendor is 0 in every row, so lines of different vendors on one job
    // fall under the same job row.
    const std::uint32_t vendor = PerVendor() ? JCC.VendorNo : 0;
    if (PerVendor()) {
        SBQ.SUBCONTRACTOR = vendor;
        // The field set for the lookup also serves as the key of the new row, so a subcontractor
        // is added once however many lines he has.
        if (!SBQ.get({rt::ascending<&StatusSubRow::SUBCONTRACTOR>})) {
            SBQ.SUBNAME = vendorName(vendor);
            SBQ.UNCOMPLETED = 1;
            SBQ.add();
        }
    }
    JBQ.SUBCONTRACTOR = vendor;
    JBQ.JOBID = JCC.JobID;
    if (!JBQ.get({rt::ascending<&StatusJobRow::SUBCONTRACTOR>, rt::ascending<&StatusJobRow::JOBID>})) {
        // Relies on admits having left this line's job in the JCH buffer.
        JBQ.JOBNAME = JCH.JobName.str();
        JBQ.SUBNAME = vendorName(vendor);
        JBQ.UNCOMPLETED = 1;
        JBQ.add();
    }
    CCQ.SUBCONTRACTOR = vendor;
    CCQ.JOBID = JCC.JobID;
    CCQ.COSTCODE = rt::LEFT(JCC.EntryMask.str(), 14);
    if (CCQ.get({rt::ascending<&StatusLineRow::SUBCONTRACTOR>, rt::ascending<&StatusLineRow::JOBID>,
                 rt::ascending<&StatusLineRow::COSTCODE>}))
        return;  // the first line read wins
    CCQ.DESCRIPTION = JCC.Description.str();
    CCQ.VENDORNO = JCC.VendorNo;
    CCQ.CURRENTBUDGET = JCC.CurrentBudget;
    // gatherChangeOrders adds onto these fields, which may still hold the sums of an earlier line,
    // so they are cleared first.
    CCQ.APPROVED = CCQ.INTERNAL = CCQ.PENDING = kZero;
    // Must come before CCQ.add, which stores the sums, and before OTHER, which is worked out from
    // them.
    gatherChangeOrders();
    CCQ.ORIGINALBUDGET = JCC.OriginalContract;
    // OTHER is the part of the budget change that no approved or internal order explains: 1200
    // now, 1000 originally, 150 approved and 30 internal leave 20. Pending amounts are not in it.
    CCQ.OTHER = CCQ.CURRENTBUDGET.value() - CCQ.ORIGINALBUDGET.value() - CCQ.APPROVED.value() -
                CCQ.INTERNAL.value();
    CCQ.add();
}

}  // namespace

// Answers the number of lines that passed the tests. A line whose key was already queued is
// counted too, so the answer can exceed the number of rows in CCQ.
std::size_t SelectCostLines(std::int32_t manager) {
    SBQ.free();
    JBQ.free();
    CCQ.free();
    COQ.free();
    // Whatever is not "S" is settled as "J", so later readers of the setting meet one of two
    // values.
    if (!PerVendor()) Fields::pagination() = "J";
    LineTest test{.manager = manager};
    std::size_t selected = 0;
    JCC.CLEAR();
    JCC.CostType = "M";
    const rt::KeyRef key = JCC.key("KEYCOSTTYPE");
    RequireRead(JCC.SET(key, key));
    // The scan begins at type M and stops at the first type that sorts after S.
    while (RowRead(JCC.NEXT()) && !(rt::Text<1>("S") < JCC.CostType)) {
        if (!test.admits()) continue;
        queueLine();
        ++selected;
    }
    return selected;
}

// ---- a job's invoices ------------------------------------------------------

rt::Decimal JobInvoice::retentionPaid() const {
    rt::Decimal sum;
    for (const JobPayment& p : paymentRows) sum += p.retention;
    return sum;
}

namespace {

// The invoice `id` among the job's, by id; nullptr when it is another job's.
JobInvoice* invoiceOf(std::vector<JobInvoice>& invoices, std::uint32_t id) {
    // A binary search, so the invoices must be in id order. The pointer holds only until the
    // vector is added to or sorted.
    const auto at = std::lower_bound(invoices.begin(), invoices.end(), id,
                                     [](const JobInvoice& inv, std::uint32_t n) { return inv.id < n; });
    return at != invoices.end() && at->id == id ? &*at : nullptr;
}

// The invoice's lines on `costCode`, added when it has none there yet.
JobLine& linesOn(JobInvoice& invoice, const std::string& costCode) {
    // The code must come without trailing blanks, as onLine compares it that way. The reference
    // holds until another line is added to the same invoice.
    for (JobLine& line : invoice.lines)
        if (line.costCode == costCode) return line;
    return invoice.lines.emplace_back(JobLine{.costCode = costCode});
}

}  // namespace

namespace {

// The invoices the view yields, joined to their payments (a row per payment,
// or one without), appended in the view's order. Payments count once
// posted: a selected one waits for its check.
void readInvoices(rt::View& view, std::vector<JobInvoice>& invoices) {
    view.join(APIP, APIP.key("KEYINVOICEID"), {"API:InvoiceID"})
        .project({"API:InvoiceID", "API:Posted", "API:InvoiceNo", "API:Type", "API:PayStatusFlag", "API:CheckNo",
                  "API:CostCode", "API:InvoiceDate", "API:PaidDate", "API:ApprovedAmount", "API:Retention",
                  "API:RetentionBillingsApplied", "API:BackCharged", "API:WCSurchargeAmount", "API:Payments",
                  "API:DiscountTaken", "APIP:Posted", "APIP:CheckNumber", "APIP:AmountPaid", "APIP:RetentionPaid"});
    RequireRead(view.OPEN());
    RequireRead(view.SET());
    // Remembers where this call's rows begin, so its first row opens a new entry even if the
    // vector already ends with an invoice of the same id.
    const std::size_t first = invoices.size();
    while (RowRead(view.NEXT())) {
        // An invoice with three payments comes as three rows. The header is taken from the first,
        // which works because the view keeps an invoice's rows together.
        if (invoices.size() == first || invoices.back().id != API.InvoiceID)
            invoices.push_back({.id = API.InvoiceID,
                                .posted = API.Posted != 0,
                                .number = API.InvoiceNo.str(),
                                .type = API.Type.str(),
                                .payStatus = API.PayStatusFlag.str(),
                                .checkNo = API.CheckNo.str(),
                                .costCode = API.CostCode.str(),
                                .date = API.InvoiceDate,
                                .paidDate = API.PaidDate,
                                .approved = API.ApprovedAmount,
                                .retention = API.Retention,
                                .retentionApplied = API.RetentionBillingsApplied,
                                .backCharged = API.BackCharged,
                                .wcSurcharge = API.WCSurchargeAmount,
                                .payments = API.Payments,
                                .discount = API.DiscountTaken});
        if (APIP.Posted != 0)
            invoices.back().paymentRows.push_back({APIP.CheckNumber.str(), APIP.AmountPaid, APIP.RetentionPaid});
    }
}

void sortById(std::vector<JobInvoice>& invoices) {
    std::sort(invoices.begin(), invoices.end(), [](const JobInvoice& a, const JobInvoice& b) { return a.id < b.id; });
}

}  // namespace

// Three passes: the invoices whose header names the job, the job's distribution lines, and the
// headers of other jobs' invoices those lines belong to. The answer is in id order.
std::vector<JobInvoice> ReadJobInvoices(const std::string& job) {
    std::vector<JobInvoice> invoices;
    {
        rt::View view(API);
        view.order(API.key("KEYJOBID")).range("API:JobID", rt::FilterValue(job));
        readInvoices(view, invoices);
    }
    // invoiceOf searches by halves in the next pass and needs this order.
    sortById(invoices);
    // The job's distribution lines joined to their shares of payments, summed
    // per invoice and cost code; a share counts once its payment is posted.
    // A line belongs to the job it names, whatever job its invoice's header
    // names: the lines of another job's invoice are gathered aside.
    std::map<std::uint32_t, JobInvoice> elsewhere;
    {
        rt::View view(APD);
        view.join(APDP, APDP.key("KEYDETAILID"), {"APD:DetailID"})
            .order(APD.key("KEYJOBCODETYPE"))
            .range("APD:JobID", rt::FilterValue(job))
            .project(
                {"APD:DetailID", "APD:InvoiceID", "APD:CostCode", "APD:TotalAmount", "APDP:Amount", "APDP:Posted"});
        RequireRead(view.OPEN());
        RequireRead(view.SET());
        std::uint32_t detail = 0;
        JobLine* lines = nullptr;
        while (RowRead(view.NEXT())) {
            // A line comes once per payment share, so its amount is added on its first row alone.
            // A line of 500 with posted shares of 200 and 300 gives amount 500 and paid 500, not
            // amount 1000.
            if (APD.DetailID != detail) {
                detail = APD.DetailID;
                JobInvoice* invoice = invoiceOf(invoices, APD.InvoiceID);
                // Map entries stay where they are when others are added, so the pointer to the
                // lines remains good during the scan.
                if (!invoice) invoice = &elsewhere[APD.InvoiceID];
                lines = &linesOn(*invoice, rt::CLIP(APD.CostCode.str()));
                lines->amount += APD.TotalAmount.value();
            }
            if (APDP.Posted == 1) lines->paid += APDP.Amount.value();
        }
    }
    // Another job's trade or material invoice joins the job through its lines
    // here; a subcontract or retention invoice is filed under its header's
    // job and cost code alone.
    for (auto& [id, held] : elsewhere) {
        std::vector<JobInvoice> read;
        rt::View view(API);
        view.order(API.key("KEYINVOICEID")).range("API:InvoiceID", rt::filterValueOf(id));
        readInvoices(view, read);
        // An invoice without a header on file is dropped here, together with the lines gathered
        // for it.
        if (read.empty() || read.front().type == "S" || read.front().type == "R") continue;
        read.front().lines = std::move(held.lines);
        // Added only after the line scan is over, since growing the vector would break the
        // pointers that scan holds into it.
        invoices.push_back(std::move(read.front()));
    }
    sortById(invoices);
    return invoices;
}

// A job is read on its first request and answered from memory afterwards, so cost lines sharing a
// job cost one read. Changes made to the files in between are not seen.
const std::vector<JobInvoice>& JobInvoiceIndex::of(const std::string& job) {
    auto at = jobs_.find(job);
    if (at == jobs_.end()) at = jobs_.emplace(job, ReadJobInvoices(job)).first;
    return at->second;
}

// ---- a cost line's entries -------------------------------------------------

namespace {

// What a subcontract or retention invoice bills.
struct Billing {
    rt::Decimal gross, net, backcharged;
};
Billing subcontractBilling(const JobInvoice& inv) {
    // Retention that was billed but not yet paid comes off the gross. Approved 1000, back charge
    // 50, surcharge 10 and retention 100, none of it billed, give gross 1050, net 1050 - 100 - 50
    // = 900 and backcharged 60.
    const rt::Decimal gross = inv.approved + inv.backCharged - (inv.retentionApplied - inv.retentionPaid());
    return {gross, gross - (inv.retention - inv.retentionApplied) - inv.backCharged, inv.backCharged + inv.wcSurcharge};
}

// Which of the five cases a subcontract or retention invoice is in, with
// `paid` taken as paid: 1 nothing paid, 2 paid in full, 3 all but its
// retention paid, 4 paid its approved amount less retention, 5 partly paid.
int paidCase(const JobInvoice& inv, const rt::Decimal& gross, const rt::Decimal& paid) {
    // The first match wins. Callers add the back charge to paid, so it is taken off again to see
    // whether nothing was paid. With gross 1000 and retention 100, paid 1000 is case 2, 900 is
    // case 3 and 400 is case 5.
    if ((paid - inv.backCharged).isZero()) return 1;
    if (paid == gross) return 2;
    if (gross - paid == inv.retention) return 3;
    // Looks at the payments themselves, so it still matches when billed retention has lowered the
    // gross: approved 1000, retention 100 and 40 of it billed make a gross of 960, and payments of
    // 900 give case 4.
    if (inv.payments == inv.approved - inv.retention) return 4;
    return 5;
}

bool filedUnder(const JobInvoice& inv) { return inv.type == "S" || inv.type == "R"; }

// The sum of the invoice's lines on the job's cost line, and of their posted
// shares; false when it has none there.
bool onLine(const JobInvoice& inv, const std::string& code, rt::Decimal& amount, rt::Decimal& paid) {
    const std::string clipped = rt::CLIP(code);
    for (const JobLine& line : inv.lines)
        if (line.costCode == clipped) {
            // The first match is the whole answer because linesOn keeps one entry per cost code.
            // The amounts are added to what the caller passes in.
            amount += line.amount;
            paid += line.paid;
            return true;
        }
    return false;
}

// Month/day/year, left-justified; blank for none.
std::string dateText(rt::Date date) { return rt::CLIP(rt::LEFT(rt::FORMAT(date, "@d1b"), 10)); }

std::string checkText(const JobInvoice& inv) { return rt::CLIP(inv.checkNo) + " " + dateText(inv.paidDate); }

}  // namespace

std::vector<StatusEntry> LineEntries(const std::vector<JobInvoice>& invoices, const std::string& costCode,
                                     RetentionPaid retentionPaidIn) {
    std::vector<StatusEntry> entries;
    for (const JobInvoice& inv : invoices) {
        StatusEntry e{.INVOICENO = rt::CLIP(rt::SUB(inv.number, 1, 10)),
                      .INVOICEDATE = inv.date,
                      .REFERENCENO = inv.id,
                      .PAYSTATUSFLAG = inv.payStatus,
                      .RECORDTYPE = "Invoice"};
        if (!filedUnder(inv)) {
            // Such an invoice belongs to the cost line through its distribution lines, whatever
            // cost code its header has. GROSS and PAID start at zero and are filled by the call.
            if (!onLine(inv, costCode, e.GROSS, e.PAID)) continue;
            // What the lines billed is their amount, paid or not.
            e.NETAMOUNT = e.GROSS;
            e.PAYMENTAMOUNT = e.REPORTPAYMENTAMOUNT = e.PAID;
            e.CHECKNO = inv.payments.isZero() ? "(________)" : checkText(inv);
            entries.push_back(e);
            continue;
        }
        // A subcontract or retention invoice is matched by its header's cost code alone; its lines
        // are not looked at.
        if (rt::CLIP(inv.costCode) != rt::CLIP(costCode)) continue;
        const Billing billing = subcontractBilling(inv);
        const rt::Decimal retentionPaid = inv.retentionPaid();
        e.GROSS = billing.gross;
        e.NETAMOUNT = billing.net;
        e.PAID = inv.payments + inv.backCharged;
        // Counting the retention paid raises PAID and can therefore change the case chosen below.
        if (retentionPaidIn == RetentionPaid::Counted) e.PAID += retentionPaid;
        e.RETENTIONREMAINING = inv.retention - inv.retentionApplied;
        e.RETENTIONWITHHELD = inv.retention;
        e.WCHOLDING = inv.wcSurcharge;
        e.BACKCHARGED = billing.backcharged;
        if (!inv.payments.isZero()) {
            e.CHECKNO = checkText(inv);
            e.PAYMENTAMOUNT = inv.payments + inv.discount + retentionPaid;
        } else {
            e.CHECKNO = "(________)";
        }
        const int kase = paidCase(inv, e.GROSS, e.PAID);
        if (kase == 3 || kase == 4) {
            // The entry is marked paid although retention is still open, which makes addEntry
            // count its retention and backcharges on the paid side. The payment shown then leaves
            // out discount and retention paid.
            e.PAYSTATUSFLAG = "P";
            e.CHECKNO = checkText(inv);
            e.PAYMENTAMOUNT = inv.payments;
        }
        // The prefix uses five of the ten characters, so number 123456 shows as "RETN-12345".
        if (inv.type == "R" && (kase == 1 || kase == 2 || kase == 4))
            e.INVOICENO = rt::SUB("RETN-" + rt::CLIP(inv.number), 1, 10);
        const bool multiple = inv.paymentRows.size() >= 2;
        // With several payments the invoice's own entry reports zero and each payment entry
        // reports its share. Payments of 300 and 200 therefore add up to 500 in addEntry and not
        // to 1000.
        e.REPORTPAYMENTAMOUNT = multiple ? rt::Decimal{} : e.PAYMENTAMOUNT;
        if (multiple) e.CHECKNO = "Multiple...";
        entries.push_back(e);
        if (multiple)
            for (const JobPayment& p : inv.paymentRows)
                entries.push_back({.REFERENCENO = inv.id,
                                   .CHECKNO = rt::CLIP(p.check) + " " + dateText(inv.paidDate),
                                   .RECORDTYPE = "Payment",
                                   .REPORTPAYMENTAMOUNT = p.paid + p.retention});
    }
    // Latest invoice first, each invoice's own entry before its payments.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const StatusEntry& a, const StatusEntry& b) { return a.REFERENCENO > b.REFERENCENO; });
    return entries;
}

// ---- totals ----------------------------------------------------------------

void StatusTotals::addContract(const StatusLineRow& line) {
    original += line.ORIGINALBUDGET.value();
    // Pending orders are kept in their own sum, and the OTHER part of the budget change is not
    // included here.
    changeOrders += line.APPROVED.value() + line.INTERNAL.value();
    pending += line.PENDING.value();
    current += line.CURRENTBUDGET.value();
}

void StatusTotals::addEntry(const StatusEntry& e) {
    billed.gross += e.GROSS + e.WCHOLDING;
    billed.retentionWithheld += e.RETENTIONWITHHELD;
    billed.retentionRemaining += e.RETENTIONREMAINING;
    billed.backcharges += e.BACKCHARGED;
    billed.net += e.NETAMOUNT;
    // Gross and net paid are the same figure, since an entry reports a single payment amount.
    paid.gross += e.REPORTPAYMENTAMOUNT;
    paid.net += e.REPORTPAYMENTAMOUNT;
    // Payment entries carry no status, so an invoice's retention and backcharges are counted once,
    // with its own entry.
    if (e.PAYSTATUSFLAG == "P") {
        paid.retentionWithheld += e.RETENTIONWITHHELD;
        paid.retentionRemaining += e.RETENTIONREMAINING;
        paid.backcharges += e.BACKCHARGED;
    }
}

void StatusTotals::close() {
    // Call this after the last contract and entry. The balances are assigned, not added to, so
    // closing again after more entries gives correct figures. A contract of 1000 with net 900 and
    // backcharges 60 leaves 40.
    billed.balance = current - billed.net - billed.backcharges;
    paid.balance = current - paid.net - paid.backcharges;
}

// ---- tolerance -------------------------------------------------------------

namespace {

// What one contract (a job, or a subcontractor's lines) comes to in the
// tolerance test: its current contract and the nets and backcharges of its
// invoices, billed and paid. A subcontract or retention invoice is paid as
// its case says without its retention paid; any other by its pay status.
struct Balances {
    rt::Decimal current, net, paidNet, backcharges, paidBackcharges;

    void addLine(const std::vector<JobInvoice>& invoices, const std::string& code) {
        // Takes the budget from the row in the CCQ buffer, so that row must be the line being
        // added, and each line must be added once.
        current += CCQ.CURRENTBUDGET.value();
        for (const JobInvoice& inv : invoices) {
            // Invoices not yet posted are left out of the test, although LineEntries still lists
            // them.
            if (!inv.posted) continue;
            rt::Decimal lineNet, back, linePaid;
            bool paidUp = inv.payStatus == "P";
            if (!filedUnder(inv)) {
                if (!onLine(inv, code, lineNet, linePaid)) continue;
            } else {
                if (rt::CLIP(inv.costCode) != rt::CLIP(code)) continue;
                const Billing billing = subcontractBilling(inv);
                lineNet = billing.net;
                back = billing.backcharged;
                // Cases 3 and 4 pay the invoice; the others keep its own pay status.
                const int kase = paidCase(inv, billing.gross, inv.payments + inv.backCharged);
                if (kase == 3 || kase == 4) paidUp = true;
            }
            net += lineNet;
            backcharges += back;
            if (paidUp) {
                paidNet += lineNet;
                paidBackcharges += back;
            }
        }
    }
};

bool within(const rt::Decimal& balance, const rt::Decimal& tolerance) {
    // Both ends count as within: a tolerance of 5 accepts 5 and -5 and refuses 5.01.
    return !(balance > tolerance) && !(balance < -tolerance);
}

}  // namespace

// Needs the queues as SelectCostLines left them. Clears UNCOMPLETED on each job or subcontractor
// whose billed and paid balances are both within the tolerance, and answers the sums of the
// balances so written off.
Differential ApplyTolerance(const rt::Decimal& tolerance, JobInvoiceIndex& invoices) {
    // Each job's (or subcontractor's) balances, in one pass over the cost lines.
    const bool perVendor = PerVendor();
    std::map<std::string, Balances> jobs;
    std::map<std::uint32_t, Balances> vendors;
    // Queue positions count from 1, and get answers false past the last row.
    for (std::size_t i = 1; CCQ.get(i); ++i) {
        const std::string job = CCQ.JOBID.str();
        (perVendor ? vendors[CCQ.SUBCONTRACTOR] : jobs[job]).addLine(invoices.of(job), CCQ.COSTCODE.str());
    }
    Differential d;
    if (!perVendor) {
        // Backcharges do not enter at job level.
        for (std::size_t j = 1; JBQ.get(j); ++j) {
            const Balances& b = jobs[JBQ.JOBID.str()];
            const rt::Decimal billed = b.current - b.net, paid = b.current - b.paidNet;
            // One balance outside is enough to keep the job: contract 1000, net 1000 and paid 600
            // leave 0 and 400, so a tolerance of 5 does not mark it.
            if (!within(billed, tolerance) || !within(paid, tolerance)) continue;
            JBQ.UNCOMPLETED = 0;
            // The flag is changed in the queue's buffer and reaches the row with put. If that
            // fails the walk ends before the balance is added.
            if (!JBQ.put()) break;
            d.billed += billed;
            d.paid += paid;
        }
        return d;
    }
    for (std::size_t s = 1; SBQ.get(s); ++s) {
        const Balances& b = vendors[SBQ.SUBCONTRACTOR];
        // Unlike the job level, backcharges are taken off here as well, on both the billed and the
        // paid side.
        const rt::Decimal billed = b.current - b.net - b.backcharges,
                          paid = b.current - b.paidNet - b.paidBackcharges;
        if (!within(billed, tolerance) || !within(paid, tolerance)) continue;
        SBQ.UNCOMPLETED = 0;
        if (!SBQ.put()) break;
        d.billed += billed;
        d.paid += paid;
    }
    return d;
}

// ---- accrual ---------------------------------------------------------------

namespace {

constexpr const char* kCustomAccrual = "Custom Accrual";
constexpr double kAccrualWait = 5;

// Writes the "Custom Accrual" record for `job`; its number, 0 when it could
// not be written (told).
std::uint32_t customAccrualFor(const std::string& job, bool fieldReportsCurrent) {
    JCL.CLEAR();
    JCL.Report = kCustomAccrual;
    // One record under this report name serves all jobs and is rewritten for each, so a second
    // record is not added once it exists.
    const bool found = JCL.GET(JCL.key("KEYREPORT")) == 0;
    if (!found) {
        JCL.CLEAR();
        JCL.Report = kCustomAccrual;
    }
    JCL.SelectedJobs = 1;
    JCL.JobFrom = job;
    JCL.JobTo = job;
    JCL.ReportFormat = "D";
    JCL.FieldReports = fieldReportsCurrent ? 1 : 0;
    if ((found ? JCL.PUT() : JCL.ADD()) != 0) {
        rt::MESSAGE(rt::CLIP(rt::ERROR()) + (found ? " Saving JCLimits" : " Inserting JCLimits"));
        return 0;
    }
    return JCL.LimitID;
}

}  // namespace

Accrual AccrueJob(const std::string& job, bool fieldReportsCurrent) {
    Accrual a;
    JCH.CLEAR();
    JCH.JobID = job;
    // A job that is not on file gives a contract of zero, and with it a rate and margin of zero.
    if (JCH.GET(JCH.key("KEYJOBID")) != 0) JCH.CLEAR();
    a.contract = JCH.CurrentContract.value();
    std::array<rt::Decimal, 12> cells{};
    // The record steers this job's calculation: no other run writes it
    // before the calculation is done. The write and the transaction's end
    // are one write of the database.
    if (rt::LOGOUT(kAccrualWait, {JCL})) {
        try {
            rt::WriteGroup write;
            const std::uint32_t limits = customAccrualFor(job, fieldReportsCurrent);
            if (JCCALC("H", job, cells, "", limits) != 0)
                a.billed = cells[0];
            else
                JCERROR(cells[1], cells[0]);
            // The job's lines, by their keys alone.
            rt::View lines(JCC);
            lines.order(JCC.key("KEYJOBCODETYPE"))
                .range("JCC:JobID", rt::FilterValue(job))
                .project({"JCC:JobID", "JCC:CostCode", "JCC:CostType", "JCC:CostGroup"});
            RequireRead(lines.OPEN());
            RequireRead(lines.SET());
            while (RowRead(lines.NEXT())) {
                // The cells are used for both results and error details, so those of the line
                // before are cleared first.
                cells.fill({});
                // The key is laid out in fixed columns: job in 1 to 10, cost code in 11 to 20,
                // type in 21 and group in 22 to 24. LEFT pads each part, so a short job does not
                // shift the rest.
                const std::string key = rt::LEFT(JCC.JobID.str(), 10) + rt::LEFT(JCC.CostCode.str(), 10) +
                                        rt::LEFT(JCC.CostType.str(), 1) + rt::LEFT(JCC.CostGroup.str(), 3);
                if (JCCALC("D", key, cells, fieldReportsCurrent ? "1" : "0", limits) != 0) {
                    a.projected += cells[1];
                    a.cost += cells[2];
                } else {
                    // A line that cannot be calculated is reported and adds nothing, and the other
                    // lines still count.
                    JCERROR(cells[1], cells[0]);
                }
            }
            rt::COMMIT();
        } catch (const ReadFailure&) {
            rt::ROLLBACK();  // the group went with its writes; the transaction goes too
            // The failure is passed on after the rollback, so the caller gets no half-summed
            // accrual.
            throw;
        }
    } else {
        // Without the lock nothing is calculated: billed and cost stay zero, and so do the margin
        // and the amount to accrue.
        rt::MESSAGE(rt::CLIP(rt::ERROR()) + " Saving JCLimits");
    }
    a.profit = a.contract - a.projected;
    // The test avoids dividing by zero. Contract 200000 and projected cost 170000 give a profit of
    // 30000 and a rate of 15.00.
    if (!a.contract.isZero()) a.rate = (rt::Decimal(100) * a.profit / a.contract).rounded(2);
    // A job heading for a loss gets no margin instead of a negative one.
    if (a.rate < kZero) a.rate = kZero;
    a.margin = (a.rate / rt::Decimal(100) * a.billed).rounded(2);
    a.marginCaption = "(Subtract) Billed Margin (" + rt::CLIP(rt::LEFT(rt::FORMAT(a.rate, "@n7.2~%~"), 20)) + " x " +
                      rt::CLIP(rt::LEFT(rt::FORMAT(a.billed, "@n15_.2"), 20)) + "):";
    // Going on with a rate of 15.00, billed 50000 has a margin of 7500, and with a cost of 40000
    // the amount to accrue is 2500. It is negative when cost and margin exceed what was billed.
    a.toAccrue = a.billed - a.cost - a.margin;
    return a;
}

}  // namespace vlmap
