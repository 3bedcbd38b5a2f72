// PrintAPAgingStandard: the "Payables Standard Aging Report", one line per
// open invoice (and, with paid invoices, one per check that paid it) under
// its vendor, with the vendor's AGING ANALYSIS block.

#include <string>
#include <vector>

#include "runtime/picture.h"
#include "runtime/report/report.h"
#include "suite/data/report_files.h"
#include "vlmap/aging/aging_report.h"
#include "vlmap/aging/print_server.h"
#include "vlmap/frame/formats/report_globals.h"

namespace vlmap {

namespace {

// The texts and amounts of the invoice line being printed.
struct StandardLine {
    rt::Text<30> invoiceNo;
    rt::Text<10> job;
    rt::Date invoiceDate = 0;
    std::uint32_t period = 0;
    // PrintEntry resets only notApproved. The other three are set by paymentLines for a check or
    // by openLine for the rest, just before each calls printLine.
    rt::Dec<15, 2> amount, retainage, notApproved, discount;
    // Holds "X" or nothing. It prints beside the expiry but has no cell in lineCells, so the
    // export does not carry it.
    rt::Text<1> discountExpired;
    rt::Text<20> expiration, payment, type;
    rt::Text<30> status;
    std::uint32_t invoiceId = 0;
    rt::Text<30> disputed;
    rt::Text<40> voidReason;
};

// Ties the control made in lineControls to printLine, which looks it up by this name to read and
// change its width. Only the LINE band has it.
constexpr const char* kNumberUse = "InvoiceNumber";

std::vector<ReportColumn> standardColumns() {
    // The text callback returns an empty string because the columns supply headings only; the
    // values come from the bands' export cells.
    auto heading = [](std::string text, int x, std::string above = {}, InGeneric generic = InGeneric::Keep) {
        return ReportColumn{.heading = std::move(text), .above = std::move(above), .x = x, .width = 600,
                            .generic = generic, .text = [] { return std::string(); }};
    };
    ReportColumn job = heading("Job", 885, {}, InGeneric::HideHeading);
    // The last heading as wide as its column, to the band's end.
    ReportColumn paymentInformation = heading("Payment Information", 6302);
    paymentInformation.width = 7750 - 6302;
    job.exportedAbove = "Default";
    return {heading("Number", 0, "Invoice"),    std::move(job),
            heading("Date", 1427, "Invoice"),   heading("Period", 1844),
            heading("Amount", 2281),            heading("Retainage", 2719, {}, InGeneric::HideHeading),
            heading("Not App", 3292),           heading("Discount", 3760),
            heading("Expires", 4281),           heading("Due", 5135, "Payment"),
            heading("Type", 5771),              paymentInformation};
}

std::vector<rt::ReportControl> lineControls(StandardLine& v, bool withNumber) {
    std::vector<rt::ReportControl> c;
    if (withNumber) c.push_back(rt::field(v.invoiceNo, "s30").at(0, 0, 823).named(kNumberUse));
    c.push_back(rt::field(v.job, "s10").at(844, 0, 530));
    c.push_back(rt::field(v.invoiceDate, "d1b").at(1385, 0, 420).right());
    c.push_back(rt::field(v.period, "n_5").at(1729, 0, 300).right());
    // The right-aligned boxes are wider than their columns and overlap their left neighbours: this
    // one runs from 1615 to 2615, while the period's ends at 2029. The right edge places the
    // figures, so when changing a width, move x by the same amount the other way.
    c.push_back(rt::field(v.amount, "n-19_.2").at(1615, 0, 1000).right());
    c.push_back(rt::field(v.retainage, "n-19_.2b").at(2156, 0, 1000).right());
    c.push_back(rt::field(v.notApproved, "n15_.2b").at(2833, 0, 800).right());
    c.push_back(rt::field(v.discount, "n-19_.2b").at(3135, 0, 1000).right());
    c.push_back(rt::field(v.discountExpired, "s1").at(4125, 0, 80));
    c.push_back(rt::field(v.expiration, "s20").at(4208, 0, 750));
    c.push_back(rt::field(v.payment, "s20").at(4948, 0, 823));
    c.push_back(rt::field(v.type, "s11").at(5771, 0, 520));
    c.push_back(rt::field(v.status, "s30").at(6302, 0, 1052));
    c.push_back(rt::field(v.invoiceId, "n_10b").at(7135, 0, 624).right());
    return c;
}

// A text of the line, clipped, as the export writes it.
template <class Value>
ExportCell textCell(std::size_t column, const Value& value) {
    // Captures a reference and reads it only when the cell is written, so the value must outlive
    // the cell. The members of StandardLine do; a temporary passed here would dangle.
    return {.column = column, .text = [&value] { return rt::CLIP(value.str()); }};
}

// The line's export: from its job on, the invoice number standing first
// unless a band of its own printed it above.
std::vector<ExportCell> lineCells(StandardLine& v, bool withNumber) {
    // The numbers are positions in the list standardColumns returns, from 0 for the invoice number
    // to 11 for the payment information. The invoice id takes 12, one past the last heading.
    // Reordering the headings means renumbering these cells.
    std::vector<ExportCell> cells{textCell(1, v.job),
                                  {2, [&v] { return ExportDate(v.invoiceDate); }},
                                  {3, [&v] { return std::to_string(v.period); }},
                                  ExportAmountCell(4, v.amount),
                                  ExportAmountCell(5, v.retainage),
                                  ExportAmountCell(6, v.notApproved),
                                  ExportAmountCell(7, v.discount),
                                  textCell(8, v.expiration),
                                  textCell(9, v.payment),
                                  textCell(10, v.type),
                                  textCell(11, v.status),
                                  {12, [&v] { return std::to_string(v.invoiceId); }}};
    // Added last, yet its index of 0 is what puts it in the first column.
    if (withNumber) cells.push_back(textCell(0, v.invoiceNo));
    return cells;
}

// Built once, before any invoice is read. The line values are empty at that point, and each
// printed line shows what the members hold at that moment.
std::vector<FormatBand> standardBands(StandardLine& v) {
    return {
        {.band = {.name = "LINE", .height = 167, .controls = lineControls(v, true)}, .exported = lineCells(v, true)},
        {.band = {.name = "LINENONUMBER", .height = 167, .controls = lineControls(v, false)},
         .exported = lineCells(v, false)},
        {.band = {.name = "LONGNUMBER", .height = 167, .controls = {rt::field(v.invoiceNo, "s30").at(0, 0, 3000)}},
         .exported = {textCell(0, v.invoiceNo)}},
        // The disputed reason's export line; a void reason alone adds none.
        {.band = {.name = "REASONS", .height = 167,
                  .controls = {rt::field(v.disputed, "s30").at(3177, 0, 2000),
                               rt::field(v.voidReason, "s40").at(6302, 0, 1198)}},
         .exported = {textCell(6, v.disputed)},
         .dropsEmptyLines = true},
    };
}

// Any other code, an empty one included, gives a blank type.
std::string typeText(const std::string& type) {
    if (type == "R") return "Retention";
    if (type == "S") return "Subcontractor";
    return type == "T" ? "Trade" : "";
}

// A date as the line's texts show it: "6/27/26", blank for none.
std::string dateText(rt::Date date, const char* picture = "d1b") {
    return rt::CLIP(rt::LEFT(rt::FORMAT(date, picture), 10));
}

// Aligning left and clipping lets the amount follow a label directly, as in "Voids Ref #95".
std::string leftAmount(const rt::Decimal& value, const char* picture) {
    return rt::CLIP(rt::LEFT(rt::FORMAT(value, picture), 30));
}

// StandardLine has to stay the first base. Bases are constructed in the order listed here, and the
// AgingReport constructor receives bands whose controls and cells are tied to the StandardLine
// members, so those must already exist.
class StandardAging : private StandardLine, public AgingReport {
public:
    StandardAging()
        : AgingReport({.format = {.road = {.procedure = "PrintAPAgingStandard",
                                           .variant = RoadVariant::SilentPdf,
                                           .pdfName = "\\Aging Report.pdf",
                                           .exports = true},
                                  .title = "Payables Standard Aging Report",
                                  .exportAbove = true},
                       .repairDiscounts = true,
                       .page = {.headingX = {{"Heading3", 1490}, {"Heading10", 5219}}}},
                      standardColumns(), standardBands(*this)) {}

private:
    void StartVendor() override { BARCOUNTER = 0; }

    // Fills in what the lines of one invoice share, then prints its check lines and its open line.
    // The members keep their values from one invoice to the next, so each text is set or blanked
    // here first.
    void PrintEntry(const InvoiceAge&) override {
        const PayablesRow& q = PayablesQueue;
        invoiceNo = q.PQINVOICENO;
        invoiceDate = q.PQINVOICEDATE;
        period = q.PQFPPOSTED;
        notApproved = q.PQNOTAPPROVED;
        invoiceId = q.PQINVOICEID;
        disputed = q.PQDISPUTEDREASON;
        hasJob_ = !q.PQJOBID.empty();
        job = LineJobs(q.PQINVOICEID) >= 2 ? rt::Text<10>("Multiple") : q.PQJOBID;
        expiration = "";
        payment = "";
        type = typeText(q.PQTYPE.str());
        // Has to be blanked before statusOf runs, since that call fills it for a voided invoice
        // with a reason.
        voidReason = "";
        status = statusOf(q);
        discountExpired = "";
        if (FullyPaid()) paymentLines(q);
        openLine(q);
    }

    std::string statusOf(const PayablesRow& q) {
        const std::string paid = "Paid " + dateText(q.PQPAIDDATE) + " " + CheckText(q.PQCHECKNO.str());
        if (q.PQVOIDED != 0) {
            if (!q.PQVOIDREASON.empty()) voidReason = "Reason: " + q.PQVOIDREASON.str();
            const std::string ref = leftAmount(rt::Decimal(q.PQVOIDED), "n_13");
            // The lower id counts as the voided invoice. Entry 120 with PQVOIDED 95 reads "Voids
            // Ref #95"; entry 95 with PQVOIDED 120 reads "Voided by Ref #120".
            return (q.PQVOIDED < q.PQINVOICEID ? "Voids Ref #" : "Voided by Ref #") + ref;
        }
        if (q.PQPAYSTATUSFLAG == "O" || q.PQPAYSTATUSFLAG == "U") {
            if (q.PQHOLDPAYMENT) return "HOLD - " + q.PQHOLDREASON.str();
            const bool onlyRetention = (q.PQAPPROVEDAMOUNT - q.PQPAYMENTS) == q.PQRETENTION.value() &&
                                       !q.PQRETENTION.value().isZero();
            return onlyRetention ? paid : "Open (Pay:_________)";
        }
        return q.PQPAYSTATUSFLAG == "P" ? paid : "";
    }

    // One line per check that paid the invoice, in check-date order.
    void paymentLines(const PayablesRow& q) {
        // Relies on the checks of one invoice standing next to each other in the queue: the walk
        // ends at the first entry with another invoice id or at the queue's end. The position is
        // read again after each printed line, so nothing called while printing may move
        // CheckQueue.
        for (bool more = FirstCheck(q.PQINVOICEID); more && CheckQueue.INVOICEID == q.PQINVOICEID;
             more = CheckQueue.get(CheckQueue.pointer() + 1)) {
            amount = CheckQueue.CHECKAMOUNT;
            discount = CheckQueue.DISCOUNT;
            retainage = CheckQueue.RETENTION;
            if (!discount.value().isZero()) expiration = "Taken";
            payment = "Paid";
            // Each check's own date and number: a line names the check it shows.
            if (q.PQVOIDED == 0)
                status = "Paid " + dateText(CheckQueue.CHECKDATE) + " " +
                         CheckText(CheckQueue.CHECKNO.str());
            printLine();
        }
    }

    // The open line's payment information; a voided invoice keeps the void's
    // cross-reference, which says more than an open text would.
    void payInformation(const PayablesRow& q, const std::string& text) {
        if (q.PQVOIDED == 0) status = text;
    }

    void openLine(const PayablesRow& q) {
        const rt::Decimal paidOff = q.PQAPIPAMOUNT + q.PQAPIPDISCOUNT;
        // Nothing is left to show once payments, discounts and applied retention reach the
        // approved amount: 880 + 20 + 100 against 1000 prints no open line. The zero test keeps an
        // invoice with no approved amount, where 0 would equal 0, so that its unapproved amount
        // still prints.
        if (paidOff + q.PQRETENTIONBILLINGSAPPLIED == q.PQAPPROVEDAMOUNT.value() && !q.PQAPPROVEDAMOUNT.value().isZero())
            return;
        // Retention has its own column, so it is taken out here: 1000 approved, 100 retained and
        // 400 paid off leaves 500.
        amount = q.PQAPPROVEDAMOUNT - q.PQRETENTION - paidOff;
        discount = q.PQDISCOUNT - q.PQAPIPDISCOUNT;
        retainage = q.PQRETENTION - q.PQRETENTIONBILLINGSAPPLIED;
        // Tested before the paid case below, so an invoice with only retention left still reads
        // "Selected" when that retention is about to be posted.
        const bool selected = !q.PQPENDINGPAYMENTS.value().isZero() ||
                              (!q.PQRETENTIONTOBEPOSTED.value().isZero() && q.PQPAYSTATUSFLAG != "U");
        auto discountText = [&] { return dateText(q.PQDISCOUNTEXPIRES, "d01B") + " " + AgeOf(q.PQDISCOUNTEXPIRES); };
        if (selected) {
            if (SubtractDiscounts()) amount = amount - q.PQDISCOUNTTOBEPOSTED;
            discount = q.PQDISCOUNTTOBEPOSTED - q.PQAPIPDISCOUNT;
            payInformation(q, "Selected (Pay: " + leftAmount(q.PQPENDINGPAYMENTS + q.PQRETENTIONTOBEPOSTED, "n-15_.2") +
                                  ")");
            if (!discount.value().isZero()) expiration = discountText();
        } else if ((q.PQAPPROVEDAMOUNT - paidOff == q.PQRETENTION.value() && !retainage.value().isZero()) ||
                   q.PQPREPAID) {
            // Reached by a prepaid invoice, or when only retention is left: 1000 approved less 900
            // paid off equals the 100 retained, and the amount column comes to 0. The early return
            // keeps "Paid" in the payment column, which the code after the branches would replace
            // with the due date.
            payInformation(q, "Paid " + dateText(q.PQPAIDDATE, "d1") + " Ck#" + rt::CLIP(q.PQCHECKNO.str()));
            if (!discount.value().isZero()) expiration = "Taken";
            payment = "Paid";
            printLine();
            return;
        } else {
            if (SubtractDiscounts()) amount = amount - q.PQDISCOUNT;
            payInformation(q, q.PQHOLDPAYMENT ? "HOLD - " + q.PQHOLDREASON.str() : std::string("Open (Pay:_________)"));
            if (!discount.value().isZero()) {
                // A discount that runs out today is not marked yet. The test for 0 matters because
                // a missing date would otherwise compare as earlier than today.
                discountExpired = q.PQDISCOUNTEXPIRES != 0 && q.PQDISCOUNTEXPIRES < Today() ? "X" : "";
                expiration = discountText();
            }
        }
        payment = dateText(q.PQDUEDATE, "d01B") + "  " + AgeOf(q.PQDUEDATE);
        printLine();
    }

    // Prints the line in one of two shapes. A number too long for its room gets a band of its own
    // above a line without it: beside a job that starts at 16 characters, without a job at 27.
    void printLine() {
        rt::Report& report = ThisReport();
        // Read once, before the first setWidth. Reading it on later lines would return the changed
        // width, and the widening below would build on itself.
        if (numberWidth_ == 0) numberWidth_ = report.control(kNumberUse).box.width;
        const std::size_t length = rt::CLIP(invoiceNo.str()).size();
        const bool reasons = !disputed.empty() || !voidReason.empty();
        if ((length > 15 && hasJob_) || length > 26) {
            PrintBand("LONGNUMBER");
            PrintBand("LINENONUMBER");
        } else {
            // Set on every such line because the previous one may have left the other width.
            // Without a job the number also takes the job's room. Multiplying first keeps the
            // integer division exact: 823 * 1400 / 823 is 1400, while 1400 / 823 alone would be 1.
            report.setWidth(kNumberUse, hasJob_ ? numberWidth_ : numberWidth_ * 1400 / 823);
            PrintBand("LINE");
        }
        // Follows each printed line, so an invoice with two check lines and an open line repeats
        // its reasons three times.
        if (reasons) PrintBand("REASONS");
    }

    bool hasJob_ = false;
    int numberWidth_ = 0;  // the invoice number's width beside a job
};

}  // namespace

}  // namespace vlmap

// The temporary lives until Run returns, which keeps the members that the bands refer to alive for
// the whole run and gives each run fresh ones.
void PrintAPAgingStandard() { vlmap::StandardAging().Run(); }
