// PrintAPAgingDetail: the "Payables Detailed Aging Report", every invoice in
// full under its vendor: four header lines, the disputed reason, its
// distribution lines and backcharge, the checks that paid it with their
// co-payee and cleared texts, what remains and what is selected for payment.

#include <string>
#include <vector>

#include "runtime/age_text.h"
#include "runtime/picture.h"
#include "runtime/report/report.h"
#include "suite/data/access.h"
#include "suite/data/gl_files.h"
#include "suite/data/globals.h"
#include "suite/data/invoice_files.h"
#include "suite/data/jc_files.h"
#include "suite/data/report_files.h"
#include "vlmap/aging/aging_report.h"
#include "vlmap/aging/print_server.h"
#include "vlmap/frame/formats/report_globals.h"
#include "vlmap/frame/row_reads.h"

namespace vlmap {

namespace {

// The invoice being printed and the texts of its block.
struct DetailBlock {
    // The bands built by detailBands refer to these members by reference, so each value must be in
    // place before PrintBand prints the band that shows it, and the block must outlive the
    // report's bands.
    PayablesRow q;
    rt::Text<20> TYPEFLAG, STATFLAG;
    rt::Text<30> CHECKNUMBER;
    rt::Text<10> DUEDAYS, DISCOUNTDAYS, ONHOLD;
    rt::Text<1> DISCEXP;
    rt::Text<100> NEWJOBID, NEWCOSTCODE;
    // Both are worked out in PrintEntry for each invoice; neither is a field of the invoice row.
    rt::Dec<15, 2> OPENAMOUNT, TOTALPENDING;
    // A distribution or backcharge line.
    rt::Text<30> BACKSTRING;
    rt::Text<100> DETAILSTRING;
    // Four decimals are kept here, though the pictures that print and export the quantity show
    // two.
    rt::Dec<15, 4> quantity;
    rt::Dec<15, 2> gross, tax, net;
    // A payment line.
    CheckRow check;
    rt::Text<10> checkNo;
    rt::Text<100> COPAYEE;
    std::string paidNote;  // the co-payee and cleared texts under the payment, whole
    TotalAmount selected;
};

// The amounts' default picture: a leading minus and two decimals. Distribution and payment lines
// pass a variant ending in B instead, which leaves a zero amount blank.
constexpr const char* kAmount = "n-19_.2";
// Names the text box in APDETAIL so that detailLine can find it again and change its width; both
// uses must share this constant.
constexpr const char* kDetailText = "DetailText";

// The columns supply headings only. Each one's text is an empty string, because the invoice's data
// comes from the bands.
std::vector<ReportColumn> detailColumns() {
    auto heading = [](std::string text, int x) {
        return ReportColumn{.heading = std::move(text), .x = x, .width = 1500,
                            .text = [] { return std::string(); }};
    };
    // The export's "Adjustments" spans three cells: two columns without a heading follow it.
    return {heading("Invoice #", 0), heading("Status", 865),   heading("Dates", 1917), heading("Adjustments", 2812),
            heading("", 2812),       heading("", 2812),         heading("Detail Information", 5333)};
}

// Places a right-aligned amount in a box 1000 wide, so `x` is the left edge and the digits end at
// x + 1000: an amount at 6708 ends at 7708. Amounts given the same `x` line up across bands.
template <class Amount>
rt::ReportControl amountAt(const Amount& value, int x, int y = 0, const char* picture = kAmount) {
    return rt::field(value, picture).at(x, y, 1000).right();
}

// Builds every band once, before any invoice is loaded. The export lambdas capture `q` and `v` by
// reference and read them when a line is written, so `v` must stay alive and in place as long as
// the bands do.
std::vector<FormatBand> detailBands(DetailBlock& v) {
    const PayablesRow& q = v.q;
    // The bands whose export lines stand alone declare their cells.
    std::vector<FormatBand> cells{
        {.band = {.name = "APDETAILHEADING", .height = 190,
                  .controls = {rt::caption("Invoice Detail").at(2958, 0), rt::caption("Quantity").at(5375, 0),
                               rt::caption("Gross").at(6104, 0), rt::caption("Tax").at(6833, 0),
                               rt::caption("Net").at(7552, 0), rt::line().at(2958, 156, 4782, 0)}},
         .exported = {ExportText(4, "Invoice Detail:"), ExportText(6, "Quantity"), ExportText(7, "Gross"), ExportText(8, "Tax"),
                      ExportText(9, "Net")}},
        {.band = {.name = "APDETAIL", .height = 167,
                  .controls = {rt::field(v.BACKSTRING, "s30").at(1688, 0, 1250),
                               rt::textBoxOf(v.DETAILSTRING).at(2958, 0, 2302, 167).grow().named(kDetailText),
                               rt::field(v.quantity, "n19_.2b").at(4656, 0, 1000).right(),
                               amountAt(v.gross, 5333, 0, "n-19_.2B"), amountAt(v.tax, 6021, 0, "n-19_.2B"),
                               amountAt(v.net, 6708, 0, "n-19_.2B")}},
         .exported = {{2, [&v] { return rt::CLIP(v.BACKSTRING.str()); }},
                      {5, [&v] { return rt::CLIP(v.DETAILSTRING.str()); }},
                      {6, [&v] { return rt::CLIP(rt::LEFT(rt::FORMAT(v.quantity.value(), "n-18.2"), 18)); }},
                      ExportAmountCell(7, v.gross), ExportAmountCell(8, v.tax), ExportAmountCell(9, v.net)}},
        {.band = {.name = "PAIDHEADING", .height = 190,
                  .controls = {rt::caption("Payment Information:").at(3708, 0), rt::caption("Retention").at(5927, 0),
                               rt::caption("Discount").at(6646, 0), rt::caption("Amount").at(7375, 0),
                               rt::line().at(3708, 156, 4032, 0)}},
         .exported = {ExportText(5, "Payment Information:"), ExportText(7, "Retention"), ExportText(8, "Discount"),
                      ExportText(9, "Amount")}},
        {.band = {.name = "PAIDLINE", .height = 167,
                  .controls = {rt::caption("CK#").at(3708, 0), rt::field(v.checkNo, "s10").at(3917, 0, 560),
                               rt::field(v.check.CHECKDATE, "d1").at(4490, 0, 500),
                               amountAt(v.check.RETENTION, 5333, 0, "n-19_.2B"),
                               amountAt(v.check.DISCOUNT, 6021, 0, "n-19_.2B"),
                               amountAt(v.check.CHECKAMOUNT, 6708, 0, "n-19_.2B"),
                               rt::textBoxOf(v.COPAYEE).at(3708, 0, 3635, 167).grow()}},
         .exported = {{5, [&v] { return "CK# " + rt::CLIP(v.checkNo.str()) + " " + ExportDate(v.check.CHECKDATE); }},
                      ExportAmountCell(7, v.check.RETENTION), ExportAmountCell(8, v.check.DISCOUNT),
                      ExportAmountCell(9, v.check.CHECKAMOUNT),
                      {.column = 5, .text = [&v] { return v.paidNote; }, .line = 1}},
         // The note's line only under a payment that has one.
         .dropsEmptyLines = true}};
    // Makes an export cell whose text loses its trailing blanks. `read` is copied into the cell,
    // but the lambdas passed in hold references, so the value is fetched when the line is
    // exported. `line` counts lines within the band: 0 is its first, and the disputed reason uses
    // 1.
    auto clipped = [](std::size_t column, auto read, std::size_t line = 0) {
        return ExportCell{.column = column, .text = [read] { return rt::CLIP(read()); }, .line = line};
    };
    // A total or an amount selected: its label and amount, then an empty line.
    auto selectedCells = [](const char* label, const auto& amount) {
        return std::vector<ExportCell>{ExportText(7, label), ExportAmountCell(9, amount), {.column = 0, .line = 1}};
    };
    // DISPUTEDREASON and LINE declare no export cells. The reason is already exported with
    // INVOICEHEADER4, and PrintEntry adds the export's own row of dashes at the end of the
    // invoice.
    std::vector<FormatBand> bands{
        {.band = {.name = "INVOICEHEADER", .height = 167,
         .controls = {rt::field(q.PQINVOICENO, "s30").at(0, 0, 563), rt::field(v.TYPEFLAG, "s20").at(573, 0, 1100),
                      rt::caption("Period:").at(1719, 0), rt::field(q.PQFPPOSTEDLABEL, "s5").at(2083, 0, 400),
                      rt::caption("Amount:").at(2542, 0), amountAt(q.PQAPPROVEDAMOUNT, 2552),
                      rt::caption("PO Number:").at(3708, 0), rt::field(q.PQPURCHASEORDERID, "s15").at(4333, 0, 1000),
                      rt::caption("Invoice Due:").at(5667, 0), rt::caption("Discount Expires:").at(6813, 0)}},
         .exported = {clipped(0, [&q] { return q.PQINVOICENO.str(); }), clipped(1, [&v] { return v.TYPEFLAG.str(); }),
                      {2, [&q] { return "Period: " + rt::CLIP(q.PQFPPOSTEDLABEL.str()); }}, ExportText(3, "Amount:"),
                      ExportAmountCell(4, q.PQAPPROVEDAMOUNT),
                      {5, [&q] { return "PO Number: " + rt::CLIP(q.PQPURCHASEORDERID.str()); }},
                      ExportText(6, "Invoice Due:"), ExportText(8, "Discount Expires:")}},
        {.band = {.name = "INVOICEHEADER2", .height = 167,
         .controls = {rt::field(v.STATFLAG, "s20").at(573, 0, 1100), rt::caption("Dated:").at(1750, 0),
                      rt::field(q.PQINVOICEDATE, "d1b").at(2031, 0, 450), rt::caption("Discount:").at(2500, 0),
                      amountAt(q.PQDISCOUNT, 2552), rt::field(v.DISCEXP, "s1").at(3563, 0, 100),
                      rt::field(q.PQDUEDATE, "d1b").at(5667, 0, 430), rt::field(v.DUEDAYS, "S10").at(6104, 0, 700),
                      rt::field(q.PQDISCOUNTEXPIRES, "D1B").at(6812, 0, 460),
                      rt::field(v.DISCOUNTDAYS, "S10").at(7281, 0, 700)}},
         .exported = {clipped(1, [&v] { return v.STATFLAG.str(); }),
                      {2, [&q] { return "Dated: " + ExportDate(q.PQINVOICEDATE); }}, ExportText(3, "Discount:"),
                      ExportAmountCell(4, q.PQDISCOUNT), {6, [&q] { return ExportDate(q.PQDUEDATE); }},
                      clipped(7, [&v] { return v.DUEDAYS.str(); }),
                      {8, [&q] { return ExportDate(q.PQDISCOUNTEXPIRES); }},
                      clipped(9, [&v] { return v.DISCOUNTDAYS.str(); })}},
        {.band = {.name = "INVOICEHEADER3", .height = 167,
         .controls = {rt::field(v.ONHOLD, "s10").at(0, 0, 560), rt::field(v.CHECKNUMBER, "s30").at(573, 0, 1800),
                      rt::caption("Retainage:").at(2437, 0), amountAt(q.PQRETENTION, 2552),
                      rt::field(v.NEWJOBID, "s100").at(3708, 0, 4000)}},
         .exported = {clipped(0, [&v] { return v.ONHOLD.str(); }), clipped(1, [&v] { return v.CHECKNUMBER.str(); }),
                      ExportText(3, "Retainage:"), ExportAmountCell(4, q.PQRETENTION),
                      clipped(5, [&v] { return v.NEWJOBID.str(); })}},
        // The disputed reason's export line follows the heading's, printed or not.
        {.band = {.name = "INVOICEHEADER4", .height = 167,
         .controls = {rt::caption("Reference #").at(573, 0), rt::field(q.PQINVOICEID, "n_10b").at(1094, 0, 600),
                      rt::caption("Not App:").at(2521, 0), amountAt(q.PQNOTAPPROVED, 2552),
                      rt::field(v.NEWCOSTCODE, "s100").at(3708, 0, 4000)}},
         .exported = {{1, [&q] { return "Reference # " + std::to_string(q.PQINVOICEID); }},
                      ExportText(3, "Not App:"), ExportAmountCell(4, q.PQNOTAPPROVED),
                      clipped(5, [&v] { return v.NEWCOSTCODE.str(); }),
                      clipped(2, [&q] { return q.PQDISUPTEDREASON.str(); }, 1)}},
        {.band = {.name = "DISPUTEDREASON", .height = 167,
                  .controls = {rt::field(q.PQDISUPTEDREASON, "s30").at(1938, 0, 2000)}}},
        {.band = {.name = "LINE", .height = 135,
                  .controls = {rt::caption(std::string(15, ' ')).at(0, 0), rt::line().at(0, 104, 7750, 0)}}},
        {.band = {.name = "INVOICETOTAL", .height = 230,
                  .controls = {rt::line().at(5698, 21, 2042, 0), rt::caption("Total Amount Remaining:").at(5771, 52),
                               amountAt(v.OPENAMOUNT, 6708, 52)}},
         .exported = selectedCells("Total Amount Remaining:", v.OPENAMOUNT)},
        {.band = {.name = "SELECTED", .height = 167,
                  .controls = {rt::caption("Amount Selected for Payment:").at(5552, 0), amountAt(v.TOTALPENDING, 6708)}},
         .exported = selectedCells("Amount Selected for Payment:", v.TOTALPENDING)},
        {.band = {.name = "RETSELECTED", .height = 167,
                  .controls = {rt::caption("Retention Selected for Payment:").at(5479, 0),
                               amountAt(q.PQRETENTIONTOBEPOSTED, 6708, 0, "n19_.2")}},
         .exported = selectedCells("Retention Selected for Payment:", q.PQRETENTIONTOBEPOSTED)},
        {.band = {.name = "TSFPTOTAL", .height = 190,
                  .controls = {rt::caption("Total Selected for Payment:").at(5667, 10).bold(),
                               amountAt(v.selected, 6708, 10, "n19_.2")}},
         .exported = selectedCells("Total Selected for Payment:", v.selected)},
    };
    // The order in this vector is not the print order: PrintEntry and its helpers ask for each
    // band by name.
    for (FormatBand& band : cells) bands.push_back(std::move(band));
    return bands;
}

// A type other than R, S or T gives a blank text rather than an error.
std::string typeText(const std::string& type) {
    if (type == "R") return "Retention";
    if (type == "S") return "Subcontractor";
    return type == "T" ? "Trade" : "";
}

// Removes trailing blanks, which would otherwise leave gaps where stored texts are joined with
// labels and dashes.
std::string clip(const std::string& text) { return rt::CLIP(text); }

// The description of the cost code `code` of job `job`; blank when none.
std::string costCodeName(std::string_view job, std::string_view code) {
    // Clearing first keeps values of an earlier read out of the key. Only the job and the code are
    // then set, so any further part of the key is searched at its cleared value. The read replaces
    // JCC's current record.
    JCC.CLEAR();
    JCC.JobID = job;
    JCC.EntryMask = code;
    // A failed read yields an empty string, so a caller's text then simply ends after its dash, as
    // in "Cost Code: 100 - ".
    return JCC.GET(JCC.key("KEYJOBCODETYPE")) == 0 ? clip(JCC.Description.str()) : std::string();
}

// The order of the bases matters: DetailBlock is constructed before AgingReport and destroyed
// after it, so the references that detailBands(*this) takes while the second base is being built
// point at live members.
class DetailedAging : private DetailBlock, public AgingReport {
public:
    // The options and coordinates fix how the shared aging report lays out its pages and totals;
    // the columns and bands passed last are what this report adds for the invoices themselves.
    DetailedAging()
        : AgingReport({.format = {.road = {.procedure = "PrintAPAgingDetail", .exports = true},
                                  .title = "Payables Detailed Aging Report"},
                       .lineJobs = false,
                       .jobNames = true,
                       .narrowGrandTotals = false,
                       .selectedTabsBefore = 7,
                       .vendorSeparator = false,
                       .layout = {.ruleX = 1875,
                                  .captionX = 3385,
                                  .titleX = {1031, 73, 521},
                                  .rowLabelX = 1063,
                                  .headX = {2375, 3063, 4042, 4958, 5979},
                                  .amountX = {1656, 2563, 3469, 4375, 5281},
                                  .rightAmountX = 6708,
                                  .selectedLabelX = 5552,
                                  .totalSelectedLabelX = 5667},
                       .page = {.header = {500, 500, 7750, 1000},
                                .companyY = 0,
                                .titleY = 312,
                                .runX = 7156,
                                .dateY = 52,
                                .timeY = 208,
                                .jobTitleY = 448,
                                .jobTitleLarge = true,
                                .ruleY = 885,
                                .headingY = 750,
                                .area = {500, 1400, 8000, 8250},
                                .messageX = 4344,
                                .messageWidth = 3396}},
                      detailColumns(), detailBands(*this)) {
        // Adds the job cost and general ledger managers to the report's files, for the lookups
        // made by costCodeName and coPayeeText.
        for (cl::FileManager* file : {&Access.JCCOST, &Access.GLTRANS, &Access.GLRECTRN, &Access.GLREC})
            Files().Add(*file);
    }

private:
    // The count starts afresh at each vendor instead of running on from the invoices of the vendor
    // before.
    void StartVendor() override { BARCOUNTER = 0; }

    // The age passed in is not used. The invoice comes from the global PayablesQueue, which must
    // already hold the right row when this is called.
    void PrintEntry(const InvoiceAge&) override {
        q = PayablesQueue;
        // Must precede setTexts, which compares this sum with what is payable to choose between
        // SELECTED and PARTIAL PAY. Pending payments of 882.00 and a discount of 18.00 to be
        // posted give 900.00.
        TOTALPENDING = q.PQPENDINGPAYMENTS + q.PQDISCOUNTTOBEPOSTED;
        setTexts();
        for (const char* band : {"INVOICEHEADER", "INVOICEHEADER2", "INVOICEHEADER3", "INVOICEHEADER4"})
            PrintBand(band);
        // The printed line appears only when there is a reason, so an undisputed invoice takes no
        // extra space on the page.
        if (!q.PQDISUPTEDREASON.empty()) PrintBand("DISPUTEDREASON");
        PrintBand("LINE");
        ONHOLD = "";
        distributionLines();
        // A voided invoice, or one that voids another, lists no checks.
        if (q.PQVOIDED == 0) paymentLines();
        // PQRETENTION itself is not subtracted, only the retention billings applied, so retention
        // still held stays in the remaining amount. An approved 1000.00 less 600.00, 20.00 and
        // 50.00 leaves 330.00.
        OPENAMOUNT = q.PQAPPROVEDAMOUNT - q.PQAPIPAMOUNT - q.PQAPIPDISCOUNT - q.PQRETENTIONBILLINGSAPPLIED;
        PrintBand("INVOICETOTAL");
        // The test looks at the pending payments alone, while the band prints TOTALPENDING, which
        // includes the discount. A discount to be posted without a pending payment does not bring
        // up this line.
        if (!q.PQPENDINGPAYMENTS.value().isZero()) PrintBand("SELECTED");
        // Any status but U lets the retention line print, whereas setTexts counts selected
        // retention only under status O.
        if (!q.PQRETENTIONTOBEPOSTED.value().isZero() && q.PQPAYSTATUSFLAG != "U") PrintBand("RETSELECTED");
        // The closing rule keeps the shade the first one took.
        ThisReport().print("LINE");
        // The printed rule has no export cells, so the export gets its own separator, one cell of
        // 200 dashes.
        AddExportLine({std::string(200, '-')});
    }

    // Needs `q` and TOTALPENDING to be set. The texts persist from one invoice to the next, so
    // each is assigned or blanked here before its conditions are tried. For the status, a void
    // wins over a selection, a selection over plain open or paid; a status other than O, U or P
    // leaves it blank.
    void setTexts() {
        const rt::Date today = Today();
        TYPEFLAG = typeText(q.PQTYPE.str());
        STATFLAG = "";
        CHECKNUMBER = "";
        const bool openStatus = q.PQPAYSTATUSFLAG == "O" || q.PQPAYSTATUSFLAG == "U";
        // Retention counts as a selection only under status O; under U only pending payments do.
        const bool anySelected = !q.PQPENDINGPAYMENTS.value().isZero() ||
                                 (!q.PQRETENTIONTOBEPOSTED.value().isZero() && q.PQPAYSTATUSFLAG == "O");
        if (q.PQVOIDED != 0) {
            const std::string ref = clip(rt::LEFT(rt::FORMAT(rt::Decimal(q.PQVOIDED), "n_13"), 13));
            // The entry with the higher number is the one that voids. Invoice 50 with PQVOIDED 40
            // reads "Voids Ref #", while invoice 40 with PQVOIDED 50 reads "Voided by Ref #".
            STATFLAG = (q.PQVOIDED < q.PQINVOICEID ? "Voids Ref #" : "Voided by Ref #") + ref;
            // Only the voided invoice shows the reason, not the entry that voids it. It borrows
            // CHECKNUMBER, which has no check to show here, and is cut to 20 characters.
            if (q.PQVOIDED > q.PQINVOICEID && !q.PQVOIDREASON.empty())
                CHECKNUMBER = rt::cutChars(q.PQVOIDREASON.str(), 20);
        } else if (openStatus && anySelected) {
            // What can still be paid apart from retention: approved 1000.00, retention 100.00 and
            // no payments give 900.00.
            const rt::Decimal a = q.PQAPPROVEDAMOUNT - q.PQRETENTION - q.PQPAYMENTS;
            const rt::Decimal pending = TOTALPENDING.value();
            // The selection is whole if it equals that amount, or that amount less either the
            // discount taken or the retention billings applied, each tried alone. With 900.00
            // payable and 18.00 discount taken, 900.00 and 882.00 both read SELECTED, and 500.00
            // reads PARTIAL PAY.
            const bool whole = pending == a || pending == a - q.PQDISCOUNTTAKEN.value() ||
                               pending == a - q.PQRETENTIONBILLINGSAPPLIED.value();
            STATFLAG = whole ? "SELECTED" : "PARTIAL PAY";
        } else if (openStatus) {
            // True when everything but retention has been paid and some of that retention is not
            // yet billed: approved 1000.00, payments 900.00, retention 100.00, billings applied 0.
            // The second test keeps an invoice without retention from matching once its payments
            // equal the approved amount.
            const bool retentionOnly = q.PQAPPROVEDAMOUNT - q.PQPAYMENTS == q.PQRETENTION.value() &&
                                       !(q.PQRETENTION - q.PQRETENTIONBILLINGSAPPLIED).isZero();
            // Such an invoice, and a prepaid one, shows its check as a paid one does, although its
            // status is still open.
            if (retentionOnly || q.PQPREPAID) paidTexts();
            else STATFLAG = "OPEN";
        } else if (q.PQPAYSTATUSFLAG == "P") {
            paidTexts();
        }
        ONHOLD = q.PQHOLDPAYMENT ? "ON HOLD!!!" : "";
        DUEDAYS = "";
        // A zero date means none is set, so the age stays blank instead of being counted from date
        // zero.
        if (q.PQDUEDATE != 0) DUEDAYS = AgeOf(q.PQDUEDATE);
        DISCOUNTDAYS = "";
        if (q.PQDISCOUNTEXPIRES != 0)
            DISCOUNTDAYS = rt::SignedAgeText(q.PQDISCOUNTEXPIRES, today);
        // The mark beside the discount says it has lapsed. A discount expiring today is not marked
        // yet, and neither is a zero discount. Without the test for zero, a missing date would
        // count as earlier than today.
        DISCEXP = q.PQDISCOUNTEXPIRES != 0 && q.PQDISCOUNTEXPIRES < today && !q.PQDISCOUNT.value().isZero() ? "X" : "";
        NEWJOBID = "";
        NEWCOSTCODE = "";
        if (!q.PQJOBID.empty()) {
            // The name is read from JobQueue only after FindJob succeeds; otherwise the queue
            // could still hold another job's row. A job that is not found prints its number with
            // no name.
            const std::string name = FindJob(q.PQJOBID) ? clip(JobQueue.JOBNAME.str()) : std::string();
            const std::string job = clip(q.PQJOBID.str());
            // A trade invoice shows its job merely as a default and has no cost code line; other
            // types show both the job and its cost code.
            if (q.PQTYPE == "T") {
                NEWJOBID = "Default Job: " + job + " - " + name;
            } else {
                NEWJOBID = "Job ID: " + job + " - " + name;
                NEWCOSTCODE = "Cost Code: " + clip(q.PQCOSTCODE.str()) + " - " + costCodeName(q.PQJOBID, q.PQCOSTCODE);
            }
        }
    }

    // Spreads the payment over two header lines, "Paid" and the check number in the status, the
    // date below it. After the five characters of "Paid " the cut at 20 leaves room for 15 of the
    // check number.
    void paidTexts() {
        STATFLAG = rt::cutChars("Paid " + clip(q.PQCHECKNO.str()), 20);
        CHECKNUMBER = "on " + clip(rt::LEFT(rt::FORMAT(q.PQPAIDDATE, "d01"), 10));
    }

    // One distribution line (or the backcharge) in the band and the export.
    void detailLine(bool quantityShown) {
        // The width stays as last set, so it is chosen before every line. The text starts at 2958:
        // with a quantity it stops at 5258, leaving room for the right-aligned figure, and without
        // one it runs on to 5758.
        ThisReport().setWidth(kDetailText, quantityShown ? 2300 : 2800);
        PrintBand("APDETAIL");
    }

    void distributionLines() {
        // The APDETAIL band is shared with the backcharge, whose label must not show beside
        // distribution lines.
        BACKSTRING = "";
        const rt::KeyRef key = APD.key("KEYINVOICEID");
        // SET only positions the file at the first record for this invoice, using the key field
        // just filled; NEXT does the reading. The key order keeps an invoice's lines together, but
        // NEXT would run on into the following invoice, so the loop also compares InvoiceID.
        APD.CLEAR();
        APD.InvoiceID = q.PQINVOICEID;
        bool first = true;
        RequireRead(APD.SET(key, key));
        while (RowRead(APD.NEXT()) && APD.InvoiceID == q.PQINVOICEID) {
            std::string text = clip(APD.AccountDisplay.str());
            // A ledger account gets an "A" joined directly to it, so 6100 with the description
            // Fuel becomes "6100A - Fuel". A job line gets its cost code's name after a blank.
            // That lookup reads JCC, not APD, so the walk keeps its place.
            if (APD.DetailType == "G/L Account") text += "A";
            else if (APD.DetailType == "Job") text += " " + costCodeName(APD.JobID, APD.CostCode);
            if (!APD.Description.empty()) text += " - " + clip(APD.Description.str());
            DETAILSTRING = text;
            // The heading waits for the first line, so an invoice without distributions prints
            // none.
            if (first) {
                PrintBand("APDETAILHEADING");
                first = false;
            }
            quantity = APD.Quantity;
            gross = APD.Amount;
            tax = APD.TaxAmount;
            net = APD.TotalAmount;
            detailLine(!APD.Quantity.value().isZero());
        }
        // The backcharge is an amount on the invoice itself, not a distribution record, so it is
        // added after the walk and only when nonzero.
        if (q.PQBACKCHARGED.value().isZero()) return;
        // The account's job part, blanks to ten characters, then its cost code.
        const std::string account = rt::LEFT(q.PQBACKCHARGEACCOUNT.str(), 24);
        // The length of the job part comes from a setting, not from a separator in the account.
        // With length 8, "J1234567CC01" splits into "J1234567" and "CC01" and prints as "J1234567
        // CC01".
        const std::size_t jobLength = JOBIDLEN();
        const std::string jobPart = rt::SUB(rt::cutChars(account, jobLength), 1, 10);
        // An account no longer than its job part has no cost code to append. SUB counts from 1, so
        // the code begins at jobLength + 1.
        DETAILSTRING =
            jobPart + (jobLength < rt::charCount(account) ? rt::SUB(account, long(jobLength) + 1, 14) : std::string());
        quantity = 0;
        // Subtracting from zero turns the sign, so a backcharge of 75.00 shows as -75.00.
        // Quantity, tax and net are set to zero because they still hold the last distribution
        // line's values.
        gross = rt::Decimal() - q.PQBACKCHARGED;
        tax = 0;
        net = 0;
        BACKSTRING = "Backcharge";
        detailLine(false);
        BACKSTRING = "";
    }

    void paymentLines() {
        bool first = true;
        // FirstCheck finds the invoice's first check and the loop steps forward by position, so
        // the queue must keep an invoice's checks next to each other. The body must not move the
        // queue's pointer; coPayeeText reads only ledger files.
        for (bool more = FirstCheck(q.PQINVOICEID); more && CheckQueue.INVOICEID == q.PQINVOICEID;
             more = CheckQueue.get(CheckQueue.pointer() + 1)) {
            // The band's controls and cells refer to this copy, not to the queue's own row.
            check = CheckQueue;
            if (first) {
                PrintBand("PAIDHEADING");
                first = false;
            }
            checkNo = rt::cutChars(check.CHECKNO.str(), 10);
            // The export uses this text as it stands, while the printed box gets the altered
            // COPAYEE, which holds at most 100 characters.
            paidNote = coPayeeText();
            // On the line below the payment; a line break stored in the name
            // prints as a blank, as everywhere else a name prints.
            COPAYEE = paidNote.empty() ? std::string() : "\n" + rt::blankSpacing(paidNote);
            PrintBand("PAIDLINE");
        }
    }

    // The payment's co-payee, and whether its ledger transaction cleared
    // the bank: "Cleared" and the reconciliation's date when there is one.
    std::string coPayeeText() const {
        std::string text;
        if (check.COPAYEE != 0)
            text = "Co-Payee: (" + std::to_string(check.COPAYEE) + ") " + clip(q.PQVENDORNAME.str());
        // Without a ledger transaction there is nothing to look up, and the text is the co-payee
        // alone or empty.
        if (check.GLTRANSID == 0) return text;
        GLT.CLEAR();
        GLT.RecordID = check.GLTRANSID;
        // A transaction that is missing or not flagged "C" has not cleared, so the co-payee text
        // returns unchanged.
        if (GLT.GET(GLT.key("KEYRECORDID")) != 0 || GLT.TransFlag != "C") return text;
        GLRT.CLEAR();
        GLRT.GLTransID = check.GLTRANSID;
        std::string cleared = "Cleared";
        // The date takes two reads: GLRT links the transaction to a reconciliation, and GLR holds
        // that reconciliation's date. With no link the note is a bare "Cleared"; with a link whose
        // reconciliation cannot be read, nothing about clearing is added.
        if (GLRT.GET(GLRT.key("KEYGLTRANSID")) == 0) {
            GLR.CLEAR();
            GLR.RecordID = GLRT.RecID;
            if (GLR.GET(GLR.key("KEYRECORDID")) != 0) return text;
            cleared += ": " + clip(rt::FORMAT(GLR.Date, "d1b"));
        }
        // Four blanks part the two texts when both exist, so the note can read "Co-Payee: (12)
        // Name    Cleared: " and the date.
        return text.empty() ? cleared : text + "    " + cleared;
    }

    void TotalSelected() override {
        // The band is bound to `selected`, so the running total must be copied there before
        // printing.
        selected = TSFP;
        PrintBand("TSFPTOTAL");
    }
};

}  // namespace

}  // namespace vlmap

// The temporary lives until Run returns, so the references held by the bands stay valid for the
// whole report.
void PrintAPAgingDetail() { vlmap::DetailedAging().Run(); }
