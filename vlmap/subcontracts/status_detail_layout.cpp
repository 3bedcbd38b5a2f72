/*
 * Builds the bands of the detailed status report, each with its printed controls at fixed
 * positions and, where it has them, its export cells, and fits the page header and footer to them.
 * Controls and cells refer to fields of one DetailValues object and read them as a band prints, so
 * that object must outlive the bands and be filled before each print. While the bands are built,
 * BandBuilder notes in the same object which controls materials mode changes; the report applies
 * those lists later by control name. The report also prints bands by name, so a renamed band must
 * change there too.
 */
#include "vlmap/subcontracts/status_detail_layout.h"

#include <algorithm>

#include "vlmap/frame/road/format_report.h"
#include "vlmap/subcontracts/status_export.h"

namespace vlmap {

namespace {

constexpr const char* kAmount = "n-19_.2";
// Narrower than the spacing of kFigureX, so neighbours do not overlap: a figure at 1833 ends at
// 2533 and the next starts at 2552.
constexpr int kFigureWidth = 700;
// Shared by the print area, header and footer. The invoice's reference, at 7260 with a width of
// 490, ends exactly on it.
constexpr int kWidth = 7750;
// The six figures of a billed or paid row: gross, retention withheld and
// remaining, backcharges, net and balance.
constexpr std::array<int, 6> kFigureX{1833, 2552, 3292, 4031, 4771, 5500};
// Amounts of the change-order block end at one right edge.
constexpr int kOrderRight = 3333;

// `value` is read as the band prints: a variable, never a temporary.
template <class T>
rt::ReportControl amount(const T& value, int x, int y = 0, int width = kFigureWidth, const char* picture = kAmount) {
    return rt::field(value, picture).at(x, y, width).right();
}
// The width follows from the start, so right-aligned amounts share one edge whatever `x` is: 2750
// gives 583 and 2333 gives 1000, both ending at 3333. `x` must stay left of kOrderRight.
rt::ReportControl orderAmount(const rt::Dec<15, 2>& value, int x, int y = 0) {
    return amount(value, x, y, kOrderRight - x);
}
rt::ReportControl text(const std::string& value, int x, int y, int width) {
    return rt::field(value).at(x, y, width);
}
rt::ReportControl date(const rt::Date& value, int x, int y, const char* picture = "d1b") {
    return rt::field(value, picture).at(x, y, 490);
}

// Builds a band's controls and notes what materials mode does with them.
class BandBuilder {
public:
    // `changes` is held by reference, so the builders of all bands add to the same lists. The band
    // name becomes the prefix of the control names made in noted().
    BandBuilder(std::string band, MaterialsChanges& changes) : band_(std::move(band)), changes_(changes) {}

    // A control's place in controls_ is part of the name noted() makes, so plain controls count
    // too.
    BandBuilder& add(rt::ReportControl c) {
        controls_.push_back(std::move(c));
        return *this;
    }
    // A control materials mode hides, moves right or shortens from the left.
    BandBuilder& hidden(rt::ReportControl c) { return noted(std::move(c), changes_.hidden); }
    BandBuilder& moved(rt::ReportControl c) { return noted(std::move(c), changes_.moved); }
    BandBuilder& shortened(rt::ReportControl c) { return noted(std::move(c), changes_.shortened); }

    // A billed or paid row: its caption (moved right in materials mode) and
    // the six figures, of which net and balance stay in materials mode.
    BandBuilder& figures(const std::string& caption, const StatusFigures& f, int y) {
        moved(rt::caption(caption).at(1625, y));
        // Pointers to the fields themselves, in the order of kFigureX, so that amount() binds to
        // values that live on and not to copies in this function. The split at index 4 below
        // depends on this order as well.
        const std::array<const rt::Decimal*, 6> values{&f.gross, &f.retentionWithheld, &f.retentionRemaining,
                                                       &f.backcharges, &f.net, &f.balance};
        for (std::size_t i = 0; i < values.size(); ++i) {
            rt::ReportControl c = amount(*values[i], kFigureX[i], y);
            if (i < 4) hidden(std::move(c));
            else add(std::move(c));
        }
        return *this;
    }

    // Moves the controls out, so it is the builder's last step: a second call would give a band
    // without controls.
    rt::ReportBand band(int height, bool pageBreakAfter = false) {
        return {.name = band_, .height = height, .pageBreakAfter = pageBreakAfter, .controls = std::move(controls_)};
    }

private:
    // Names a control after its band and its index, for instance INVOICE:0 for the invoice number,
    // the first control of that band. The index is taken before add() raises the count. The same
    // name goes into the list and onto the control, which is how the report finds it again when it
    // applies materials mode.
    BandBuilder& noted(rt::ReportControl c, std::vector<std::string>& list) {
        const std::string use = band_ + ":" + std::to_string(controls_.size());
        list.push_back(use);
        return add(std::move(c).named(use));
    }

    std::string band_;
    MaterialsChanges& changes_;
    std::vector<rt::ReportControl> controls_;
};

rt::ReportBand accrualBand(DetailValues& v) {
    // Refers to the accrual inside `v`, which the report overwrites job by job; a copy would
    // freeze the figures as they were when the bands were built.
    const Accrual& a = v.accrual;
    // Captions are right-aligned in a box from 2073 to 4406. The margin caption starts further
    // left, at 1073 with a width of 3333, so it has more room yet ends at the same 4406. It is a
    // field because its wording comes with each job's accrual.
    auto row = [](const std::string& caption, int y) { return rt::caption(caption).at(2073, y, 2333).right(); };
    return {.name = "ACCRUALJOBHEADER",
            .height = 2281,
            .controls = {rt::line().at(2458, 0, 3219, 0),
                         rt::caption("Subcontractor Accrual Calculation").at(3229, 73).bold(),
                         row("Revised Contract Price:", 313), amount(a.contract, 4240, 313, 1000),
                         row("(Subtract) Latest Cost Estimate:", 479), amount(a.projected, 4240, 479, 1000),
                         rt::line().at(4240, 656, 1000, 0), row("Projected Profit:", 698),
                         amount(a.profit, 4240, 698, 1000), row("Profit Rate:", 906),
                         amount(a.rate, 4240, 906, 1000, "N-8.2~%~"), row("Billed to Date:", 1115),
                         amount(a.billed, 4240, 1115, 1000), row("(Subtract) Cost to Date:", 1281),
                         amount(a.cost, 4240, 1281, 1000),
                         rt::field(a.marginCaption).at(1073, 1448, 3333).right(),
                         amount(a.margin, 4240, 1448, 1000), rt::line().at(4240, 1625, 1000, 0),
                         row("Balance To Accrue:", 1667), amount(a.toAccrue, 4240, 1667, 1000),
                         rt::line().at(2458, 1979, 3219, 0)}};
}

// The vendor's phone, federal id and compensation expiry beside `x`, and
// `lines` insurance lines, at the rows `y`.
void vendorColumns(BandBuilder& b, DetailValues& v, int captionX, int valueX, const std::array<int, 4>& y,
                   std::size_t lines) {
    b.add(rt::caption("Phone:").at(captionX, y[0]))
        .add(text(v.phone, valueX, y[0], 650))
        .add(rt::caption("Fed ID:").at(captionX, y[1]))
        .add(text(v.federalId, valueX, y[1], 650))
        .add(rt::caption("W/C Expires:").at(captionX, y[2]))
        .add(date(v.wcExpire, valueX, y[2]));
    // The insurance rows share the positions in `y`, so `lines` may be at most 4: the address
    // block asks for 3, the cost line's heading for 4.
    for (std::size_t i = 0; i < lines; ++i)
        b.add(text(v.insurance[i], 5594, y[i], 1650)).add(date(v.insuranceDate[i], 7260, y[i]));
}

rt::ReportBand addressBand(DetailValues& v) {
    BandBuilder b("SUBADDRESSINFO", v.materials);
    constexpr std::array<int, 4> y{0, 135, 271, 406};
    for (std::size_t i = 0; i < 3; ++i) b.add(text(v.vendorLines[i], 2500, y[i], 1600));
    vendorColumns(b, v, 4125, 4917, y, 3);
    return b.band(438);
}

// The change-order block's headings under a cost line's heading, from `y`.
void orderHeadings(BandBuilder& b, DetailValues& v, int y, int dateX, int amountX, int originalX, int originalY,
                   int originalAmountX) {
    // The block's rule and headings hang from `y`, the rule 10 above it and the column headings
    // 135 below; the original contract has its own row. In COSTCODE `y` is 427, which puts the
    // column headings at 562 and the contract at 719.
    b.add(rt::line().at(0, y - 10, 3750, 0))
        .add(rt::caption("Contract Change Orders").at(208, y).bold())
        .add(rt::caption("Status").at(500, y + 135))
        .add(rt::caption("Description").at(875, y + 135))
        .add(rt::caption("Date").at(dateX, y + 135))
        .add(rt::caption("Amount").at(amountX, y + 135))
        .add(rt::line().at(0, originalY - 10, 3750, 0))
        .add(rt::caption("Original Contract:").at(originalX, originalY))
        .add(orderAmount(v.line.ORIGINALBUDGET, originalAmountX, originalY));
}

rt::ReportBand costCodeBand(DetailValues& v) {
    BandBuilder b("COSTCODE", v.materials);
    b.add(rt::field(v.line.COSTCODE).at(0, 0, 760))
        .add(rt::field(v.line.DESCRIPTION).at(781, 0, 1600))
        .add(text(v.subNameNumber, 2406, 0, 1600));
    // The vendor's name takes the first row, so the address lines begin one row down, at y[1],
    // while phone and insurance start level with the name at y[0].
    constexpr std::array<int, 4> y{0, 146, 281, 417};
    for (std::size_t i = 0; i < 3; ++i) b.add(text(v.vendorLines[i], 2406, y[i + 1], 1600));
    vendorColumns(b, v, 4031, 4823, y, 4);
    orderHeadings(b, v, 427, 2260, 2854, 1677, 719, 2750);
    // Has a fixed name instead of one made by noted(), because the report hides and shows it by
    // the accrual option, not by materials mode.
    b.add(rt::line().at(6021, 542, 1083, 0).named(kAccrualRule));
    return b.band(1000);
}

// Has no vendor columns: per subcontractor, the address block prints them once above the first
// cost line.
rt::ReportBand costCodeAltBand(DetailValues& v) {
    BandBuilder b("COSTCODEALT", v.materials);
    b.add(text(v.jobCostCode, 0, 0, kWidth));
    orderHeadings(b, v, 146, 1750, 2698, 875, 427, 2333);
    return b.band(625);
}

rt::ReportBand orderBand(DetailValues& v) {
    // Bound to v.order, into which the report copies each change order just before it prints this
    // band.
    const StatusOrderRow& o = v.order;
    return {.name = "CHANGEORDERS",
            .height = 167,
            .controls = {rt::field(o.CHANGEORDERID).at(0, 0, 469), rt::field(o.STATUS).at(500, 0, 300),
                         rt::field(o.DESCRIPTION).at(875, 0, 1208), date(o.ACCEPTDATE, 2146, 0, "d01b"),
                         orderAmount(o.BUDGETREVISIONAMT, 2333)}};
}

// A change-order group's total in the export: its caption and amount after
// three empty cells.
std::vector<ExportCell> groupCells(const char* caption, const rt::Dec<15, 2>& value) {
    // `caption` is copied as a pointer, which suits the string literals passed in. `value` is
    // captured by reference and has to be a field that outlives the band.
    return {{3, [caption] { return std::string(caption); }}, {4, [&value] { return ExportAmount(value.value()); }}};
}

// Paper and export have their own wording, such as "Total Approved:" and "Approved:", but read the
// same amount. The rule and the amount both run from 2542 to kOrderRight.
FormatBand groupTotalBand(const char* name, const char* caption, const char* exported,
                          const rt::Dec<15, 2>& value) {
    return {.band = {.name = name,
                     .height = 230,
                     .controls = {rt::line().at(2542, 10, kOrderRight - 2542, 0), rt::caption(caption).at(1365, 42),
                                  orderAmount(value, 2542, 42)}},
            .exported = groupCells(exported, value)};
}

rt::ReportBand invoiceHeaderBand(DetailValues& v) {
    BandBuilder b("INVOICEHEADER", v.materials);
    // The row of the column captions. Retention and the line under it sit above this row and span
    // Withheld and Remaining.
    constexpr int y = 115;
    // Headings and the values in INVOICE must be noted alike: a hidden column loses both, and
    // Invoice # and Date, at 1063 and 1667 in both bands, move together with their values.
    b.moved(rt::caption("Invoice #").at(1063, y))
        .moved(rt::caption("Date").at(1667, y))
        .hidden(rt::caption("Gross").at(1906, y))
        .hidden(rt::caption("Retention").at(3542, 0))
        .hidden(rt::line().at(3188, 104, 1062, 0))
        .hidden(rt::caption("Withheld").at(3188, y))
        .hidden(rt::caption("Remaining").at(3823, y))
        .hidden(rt::caption("Backcharges").at(4135, y))
        .add(rt::caption("Net Amount").at(4969, y))
        .add(rt::caption("Check # / Date").at(5896, y))
        .add(rt::caption("Check Amount").at(6615, y))
        .add(rt::caption("Reference").at(7333, y))
        .shortened(rt::line().at(1427, 271, 6365, 0));
    return b.band(302);
}

rt::ReportBand invoiceBand(DetailValues& v) {
    // The report refills v.entry for each row, and by the time this band prints its GROSS includes
    // the holding.
    const StatusEntry& e = v.entry;
    BandBuilder b("INVOICE", v.materials);
    b.moved(rt::field(e.INVOICENO).at(1063, 0, 600))
        .moved(date(e.INVOICEDATE, 1667, 0))
        .hidden(amount(e.GROSS, 1833))
        .hidden(amount(e.RETENTIONWITHHELD, 2552))
        .hidden(amount(e.RETENTIONREMAINING, 3292))
        .hidden(amount(e.BACKCHARGED, 4031))
        .add(amount(e.NETAMOUNT, 4771))
        .add(rt::field(e.CHECKNO).at(5719, 0, 600))
        .add(amount(e.REPORTPAYMENTAMOUNT, 6250, 0, kFigureWidth, "n-19_.2b"))
        .add(rt::field(e.REFERENCENO, "n_8").at(7260, 0, 490).right());
    return b.band(167);
}

// Repeats the check positions of INVOICE, 5719 and 6250, so payments line up under the invoice's
// own check. Materials mode changes none of its controls, so it does without BandBuilder.
rt::ReportBand paymentBand(DetailValues& v) {
    return {.name = "PAYMENTS",
            .height = 167,
            .controls = {rt::field(v.entry.CHECKNO).at(5719, 0, 600),
                         amount(v.entry.REPORTPAYMENTAMOUNT, 6250, 0, kFigureWidth, "n-19_.2b")}};
}

rt::ReportBand subtotalsBand(DetailValues& v) {
    BandBuilder b("SUBTOTALS", v.materials);
    // Shortened from the left in materials mode, where the first four figure columns are hidden.
    // The caption below is a field because each print order sets its own text, which is empty per
    // subcontractor.
    b.shortened(rt::line().at(2198, 0, 5219, 0))
        .add(text(v.subtotalCaption, 0, 21, 1500).size(12))
        .add(rt::caption("Balance").at(6146, 21))
        .figures("Billed:", v.lineTotals.billed, 135)
        .figures("Paid:", v.lineTotals.paid, 292)
        .add(rt::line().at(0, 531, kWidth, 0));
    return b.band(1000);
}

// The totals of a job, a subcontractor or the report.
rt::ReportBand totalsBand(DetailValues& v, const char* name, rt::ReportControl caption, const char* current,
                          const StatusTotals& t) {
    BandBuilder b(name, v.materials);
    // `caption` arrives as a ready control, so a caller can pass fixed text or, for a
    // subcontractor, a field whose wording the report chooses after the bands are built.
    b.add(std::move(caption).at(0, 0, 3000).size(12));
    // `value` has to be taken by reference: amount() keeps hold of it, and a parameter taken by
    // value would be gone when the band prints.
    auto contract = [&b](const char* label, const rt::Decimal& value, int y) {
        b.add(rt::caption(label).at(-104, y)).add(amount(value, 563, y));
    };
    contract("Original Contract:", t.original, 260);
    contract("Change Orders:", t.changeOrders, 417);
    // The wording is passed in because the report's own totals say Current Budget where the others
    // say Current Contract.
    contract(current, t.current, 573);
    contract("Pending COs:", t.pending, 771);
    b.add(rt::caption("Balance").at(6146, 52)).figures("Billed:", t.billed, 260).figures("Paid:", t.paid, 417);
    return b.band(1000);
}

// ---- the export's cells ----------------------------------------------------

ExportCell clipped(std::size_t column, const std::string& value, std::size_t line = 0) {
    // Captures the field itself, so the cell shows its text at the time of export. A temporary
    // passed here would leave the cell with a dangling reference.
    return {.column = column, .text = [&value] { return rt::CLIP(value); }, .line = line};
}
ExportCell dateCell(std::size_t column, const rt::Date& date, std::size_t line = 0) {
    return {.column = column, .text = [&date] { return DetailDateText(date); }, .line = line};
}

// The vendor's address lines, contact and insurance beside the rows of a
// cost line's heading, from `first` on.
void addVendor(std::vector<ExportCell>& cells, DetailValues& v, std::size_t first) {
    // Row `first` has the vendor's name in column 3, placed by the caller, so the address starts
    // one row later: at i = 2 the second address line goes on row first + 2. vendorLines must
    // therefore hold at least insurance.size() - 1 entries.
    for (std::size_t i = 0; i < v.insurance.size(); ++i) {
        if (i > 0) cells.push_back(clipped(3, v.vendorLines[i - 1], first + i));
        cells.push_back(clipped(8, v.insurance[i], first + i));
        cells.push_back(dateCell(10, v.insuranceDate[i], first + i));
    }
}

// A cost line's subtotals: "Balance" over the billed and paid rows, then an empty line.
std::vector<ExportCell> subtotalCells(DetailValues& v) {
    // Row 0 holds the captions and rows 1 and 2 the figures. The cell without text on row 3 is
    // there only to produce the empty line.
    std::vector<ExportCell> cells{
        {0, [&v] { return v.subtotalCaption; }}, ExportText(9, "Balance"), {.column = 0, .line = 3}};
    AddFigureCells(cells, "Billed:", v.lineTotals.billed, 1);
    AddFigureCells(cells, "Paid:", v.lineTotals.paid, 2);
    return cells;
}

// A job's, a subcontractor's or the report's totals: the contract beside the
// billed and paid rows, the current contract, then an empty line.
std::vector<ExportCell> totalsCells(const char* caption, const StatusTotals& t) {
    // Rows 1 and 2 are shared: the contract amounts stand in columns 0 and 1, with the billed and
    // paid figures added to the same rows below. The wording is Current Contract for the report's
    // totals too, unlike on paper.
    std::vector<ExportCell> cells{ExportText(0, caption),
                                  ExportText(9, "Balance"),
                                  ExportText(0, "Original Contract:", 1),
                                  ExportAmountCell(1, t.original, 1),
                                  ExportText(0, "Change Orders:", 2),
                                  ExportAmountCell(1, t.changeOrders, 2),
                                  ExportText(0, "Current Contract:", 3),
                                  ExportAmountCell(1, t.current, 3),
                                  {.column = 0, .line = 4}};
    AddFigureCells(cells, "Billed:", t.billed, 1);
    AddFigureCells(cells, "Paid:", t.paid, 2);
    return cells;
}

// The accrual's calculation: its heading, then each caption and value, the
// groups apart.
std::vector<ExportCell> accrualCells(DetailValues& v) {
    const Accrual& a = v.accrual;
    // Rows 4 and 6 get no cell, which sets the profit rate on row 5 apart from its neighbours; the
    // cell without text on row 11 ends the block. The list need not be in row order, since each
    // cell carries its own `line`.
    std::vector<ExportCell> cells{ExportText(6, "Subcontractor Accrual Calculation"), {.column = 0, .line = 11}};
    auto row = [&cells](std::size_t line, const char* caption, const rt::Decimal& value) {
        cells.push_back(ExportText(5, caption, line));
        cells.push_back(ExportAmountCell(7, value, line));
    };
    row(1, "Revised Contract Price:", a.contract);
    row(2, "(Subtract) Latest Cost Estimate:", a.projected);
    row(3, "Projected Profit:", a.profit);
    cells.push_back(ExportText(5, "Profit Rate:", 5));
    // LEFT moves the formatted rate to the start of 20 characters and CLIP drops the blanks after
    // it. The ~%~ in the picture adds the percent sign.
    cells.push_back({.column = 7,
                     .text = [&a] { return rt::CLIP(rt::LEFT(rt::FORMAT(a.rate, "@n-8.2~%~"), 20)); },
                     .line = 5});
    row(7, "Billed to Date:", a.billed);
    row(8, "(Subtract) Cost to Date:", a.cost);
    cells.push_back({.column = 5, .text = [&a] { return a.marginCaption; }, .line = 9});
    cells.push_back(ExportAmountCell(7, a.margin, 9));
    row(10, "Balance To Accrue:", a.toAccrue);
    return cells;
}

}  // namespace

// LEFT moves the date to the start of ten characters and CLIP removes the blanks that remain, so a
// shorter date leaves no padding in its cell.
std::string DetailDateText(rt::Date date) { return rt::CLIP(rt::LEFT(ExportDate(date), 10)); }

// Call it once for each DetailValues: building appends to v.materials, and a second call would
// list each noted control twice, so the report would shift it twice. The local references l, o and
// e name fields of `v`, so the lambdas that capture them stay valid after the return for as long
// as `v` lives.
std::vector<FormatBand> DetailBands(DetailValues& v) {
    std::vector<FormatBand> bands;
    // `cells` may be left out, as for DIFFERENTIAL, which lists none for the export.
    auto add = [&bands](rt::ReportBand band, std::vector<ExportCell> cells = {}) {
        bands.push_back({.band = std::move(band), .exported = std::move(cells)});
    };
    add(accrualBand(v), accrualCells(v));
    // The address block: each address line beside the vendor's contact and insurance.
    std::vector<ExportCell> address;
    // Captions for column 6, one for each address row. Their values go into column 7 after the
    // loop, because the third is a date and needs dateCell instead of clipped.
    const std::array<const char*, 3> contact{"Phone:", "Fed ID:", "WC Expires:"};
    for (std::size_t i = 0; i < 3; ++i) {
        address.push_back(clipped(3, v.vendorLines[i], i));
        address.push_back(ExportText(6, contact[i], i));
        address.push_back(clipped(8, v.insurance[i], i));
        address.push_back(dateCell(10, v.insuranceDate[i], i));
    }
    address.push_back(clipped(7, v.phone, 0));
    address.push_back(clipped(7, v.federalId, 1));
    address.push_back(dateCell(7, v.wcExpire, 2));
    add(addressBand(v), address);
    // A cost line's heading per job: its code and vendor, the change orders'
    // headings and the original contract beside the vendor's address.
    const StatusLineRow& l = v.line;
    // Used by both cost line headings, which place it in different columns: 2 per job and 4 per
    // subcontractor.
    auto original = [&l] { return ExportAmount(l.ORIGINALBUDGET.value()); };
    std::vector<ExportCell> costCode{
        {0, [&l] { return rt::CLIP(l.COSTCODE.str()) + "  " + rt::CLIP(l.DESCRIPTION.str()); }},
        clipped(3, v.subNameNumber), ExportText(6, "Phone:"), clipped(7, v.phone),
        ExportText(0, "Contract Change Orders", 1), ExportText(6, "Fed ID:", 1), clipped(7, v.federalId, 1),
        ExportText(0, "ID", 2), ExportText(1, "Date", 2), ExportText(2, "Amount", 2), ExportText(6, "WC Expires:", 2),
        dateCell(7, v.wcExpire, 2),
        ExportText(1, "Orig. Contract:", 3), {.column = 2, .text = original, .line = 3}};
    // Starting at row 0 puts the first insurance line level with the vendor's name and the first
    // address line on row 1.
    addVendor(costCode, v, 0);
    add(costCodeBand(v), std::move(costCode));
    // Per subcontractor: the job and cost code, then the change orders' headings.
    add(costCodeAltBand(v), {clipped(0, v.jobCostCode), ExportText(0, "Contract Change Orders", 1),
                             ExportText(0, "ID", 2), ExportText(1, "Status", 2), ExportText(2, "Description", 2),
                             ExportText(3, "Date", 2), ExportText(4, "Amount", 2),
                             ExportText(3, "Orig. Contract:", 3), {.column = 4, .text = original, .line = 3}});
    const StatusOrderRow& o = v.order;
    add(orderBand(v), {{0, [&o] { return rt::CLIP(o.CHANGEORDERID.str()); }},
                       {1, [&o] { return rt::CLIP(o.STATUS.str()); }},
                       {2, [&o] { return rt::CLIP(o.DESCRIPTION.str()); }},
                       {3, [&o] { return DetailDateText(o.ACCEPTDATE); }},
                       {4, [&o] { return ExportAmount(o.BUDGETREVISIONAMT.value()); }}});
    // These amounts are fields of the cost line, not of the orders printed above them, so v.line
    // must still be the line those orders belong to.
    bands.push_back(groupTotalBand("APPROVED", "Total Approved:", "Approved:", v.line.APPROVED));
    bands.push_back(groupTotalBand("INTERNAL", "Total Internal:", "Internal:", v.line.INTERNAL));
    bands.push_back(groupTotalBand("PENDING", "Total Pending:", "Pending:", v.line.PENDING));
    bands.push_back(groupTotalBand("OTHER", "Other Contract Changes:", "Other Changes:", v.line.OTHER));
    bands.push_back({.band = {.name = "CURRENTBUDGETLINE",
                              .height = 302,
                              .controls = {rt::line().at(2542, 10, kOrderRight - 2542, 0),
                                           rt::caption("Current Contract:").at(1677, 52),
                                           orderAmount(v.line.CURRENTBUDGET, 2750, 52)}},
                     .exported = groupCells("Current Contract:", v.line.CURRENTBUDGET)});
    add(invoiceHeaderBand(v),
        {ExportText(5, "Retention"), ExportText(2, "Invoice #", 1), ExportText(3, "Date", 1),
         ExportText(4, "Gross", 1), ExportText(5, "Withheld", 1), ExportText(6, "Remaining", 1),
         ExportText(7, "Backcharges", 1), ExportText(8, "Net Amount", 1), ExportText(9, "Check#/Date", 1),
         ExportText(10, "Check Amount", 1), ExportText(11, "Balance", 1)});
    // An invoice's cells from its number on, a payment's from its check on.
    const StatusEntry& e = v.entry;
    // Turned into text without a picture, so the export gets plain digits. A payment's export row
    // carries the reference too, although its printed band does not show it.
    auto reference = [&e] { return std::to_string(e.REFERENCENO); };
    bands.push_back({.band = invoiceBand(v),
                     .exported = {{2, [&e] { return rt::CLIP(e.INVOICENO); }},
                                  {3, [&e] { return DetailDateText(e.INVOICEDATE); }},
                                  ExportAmountCell(4, e.GROSS),
                                  ExportAmountCell(5, e.RETENTIONWITHHELD),
                                  ExportAmountCell(6, e.RETENTIONREMAINING),
                                  ExportAmountCell(7, e.BACKCHARGED),
                                  ExportAmountCell(8, e.NETAMOUNT),
                                  {9, [&e] { return rt::CLIP(e.CHECKNO); }},
                                  ExportAmountCell(10, e.REPORTPAYMENTAMOUNT),
                                  {11, reference}}});
    bands.push_back({.band = paymentBand(v),
                     .exported = {{9, [&e] { return rt::CLIP(e.CHECKNO); }},
                                  ExportAmountCell(10, e.REPORTPAYMENTAMOUNT),
                                  {11, reference}}});
    add(subtotalsBand(v), subtotalCells(v));
    add(totalsBand(v, "JOBTOTALS", rt::caption("Job Totals"), "Current Contract:", v.jobTotals),
        totalsCells("Job Totals", v.jobTotals));
    // The export names a subcontractor's totals so in materials mode too.
    add(totalsBand(v, "SUBCONTOTALS", rt::field(v.vendorTotalsCaption), "Current Contract:", v.vendorTotals),
        totalsCells("Totals for this Subcontractor", v.vendorTotals));
    add(totalsBand(v, "ENDOFREPORT", rt::caption("Report Totals"), "Current Budget:", v.reportTotals),
        totalsCells("Report Totals", v.reportTotals));
    // The single cell without text gives one empty export line after each cost line.
    add({.name = "SPACE", .height = 167}, {{.column = 0}});
    // Three empty lines part a job or subcontractor from the next.
    add({.name = "PAGEBREAK", .height = 1, .pageBreakAfter = true}, {{.column = 0, .line = 2}});
    // The export stands 200 dashes in column 0 for the printed rule.
    add({.name = "LINE", .height = 135, .controls = {rt::line().at(0, 52, kWidth, 0)}},
        {ExportText(0, std::string(200, '-'))});
    const Differential& d = v.differential;
    add({.name = "DIFFERENTIAL",
         .height = 250,
         .controls = {rt::caption("Tolerance:").at(125, 52), amount(v.tolerance, 438, 52),
                      rt::caption("Billed Balance Differential:").at(2833, 52), amount(d.billed, 3792, 52),
                      rt::caption("Paid Balance Differential:").at(5781, 52), amount(d.paid, 6698, 52)}});
    return bands;
}

void DetailPage(rt::ReportLayout& layout, DetailValues& v) {
    // The parts follow each other down the page: the area starts at 1350 and is 8010 high, so it
    // ends at 9360, and the footer begins at 9365.
    layout.area = {500, 1350, kWidth, 8010};
    rt::ReportBand& header = *layout.header;
    header.width = kWidth;
    header.height = 979;
    // Date and time start at 7146 and are 600 wide, so they end at 7746, just inside kWidth.
    ControlOf(header, "RunDate").box = {7146, 83, 600, 0};
    ControlOf(header, "RunTime").box = {7146, 219, 600, 0};
    // The title changes with the report's contents, so it is read as it prints.
    rt::ReportControl& title = ControlOf(header, "HeaderTitle");
    // The new control replaces the old one entirely, so it is given the name HeaderTitle again.
    // This has to come before the push_back below, which may move the header's controls and leave
    // `title` dangling.
    title = rt::field(v.title).at(0, 323, 6500).size(20).named("HeaderTitle");
    // A field as well, since the report changes the text for each job or vendor.
    header.controls.push_back(text(v.pageHeader, 0, 687, kWidth));

    rt::ReportBand& footer = *layout.footer;
    footer.y = 9365;
    footer.width = kWidth;
    footer.height = 1385;
    constexpr int kLimitX[] = {0, 2917, 5833};
    constexpr int kLimitY[] = {156, 312, 469, 625};
    // Fills the columns downwards, four lines each: i = 5 is FooterLimit6, in column 5 / 4 = 1 and
    // row 5 % 4 = 1, so at 2917 and 312. There are 3 x 4 places, so kFooterLines must not exceed
    // 12.
    for (std::size_t i = 0; i < kFooterLines; ++i)
        ControlOf(footer, "FooterLimit" + std::to_string(i + 1)).box = {kLimitX[i / 4], kLimitY[i % 4], 2900, 0};
    ControlOf(footer, "PageCaption").box = {3583, 802, 0, 0};
    ControlOf(footer, "PageNumber").box = {4104, 802, 0, 0};
    ControlOf(footer, "FooterMessage").box = {4531, 812, 3208, 0};
    // Sits at the footer's top edge, above the first row of limits at 156.
    footer.controls.push_back(rt::caption(kStatusCodes).at(0, 0));
}

}  // namespace vlmap
