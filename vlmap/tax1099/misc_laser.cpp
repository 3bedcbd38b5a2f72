// Print1099MiscLaser: the 1099-MISC forms of the tagged vendors, on
// preprinted stock (data only, two a page) or drawn whole on blank paper,
// Copy B and Copy 2 side by side, two vendors a page or one with the
// instructions to the recipient below.

#include <string>
#include <vector>

#include "runtime/report/report.h"
#include "suite/data/report_files.h"
#include "vlmap/tax1099/form_boxes.h"
#include "vlmap/tax1099/form_drawing.h"
#include "vlmap/tax1099/laser_forms.h"
#include "vlmap/tax1099/print_1099_forms.h"
#include "vlmap/tax1099/tax1099_state.h"

namespace vlmap::tax1099 {

namespace {

constexpr const char* kBlankBand = "PREFORMATTEDDETAIL";
constexpr const char* kInstructionsBand = "INSTRUCTIONS";
// Half of the 11000 page height, so two of these bands fill a page: two vendors, or one vendor and
// the instructions.
constexpr int kBlankHeight = 5500;
// Shared by the eleven amounts of both copies.
constexpr const char* kAmountPicture = "n-19.2";

// The preprinted form: the parties, the boxes and the state.
rt::ReportBand detailBand(const FormTexts& t) {
    // Starts from the fields common to both preprinted forms and appends the boxes of this one.
    // Boxes 9, 11 and 12 get no field here.
    std::vector<rt::ReportControl> c = PreprintedParties(t);
    const APHISTRecord& h = t.boxes;
    // Takes the box by reference, so the field is tied to the record in t and shows whatever
    // fillForm has put there when the band is printed. A copy would freeze the empty amounts of
    // the time the layout is built.
    auto amount = [&c](const rt::Dec<11, 2>& box, int x, int y) {
        c.push_back(rt::field(box, "n19_.2b").at(x, y).right());
    };
    amount(h.Box1, 3437, 354);
    amount(h.Box2, 3437, 865);
    c.push_back(rt::field(h.Box3, "n19_.2b").at(3437, 1219, 1635, 198).right());
    amount(h.Box4, 4812, 1219);
    amount(h.Box5, 3437, 1875);
    amount(h.Box6, 4812, 1875);
    amount(h.Box7, 3437, 2531);
    amount(h.Box8, 4812, 2531);
    amount(h.Box10, 4812, 3083);
    amount(h.Box13, 3437, 3875);
    amount(h.Box14, 4812, 3875);
    c.push_back(rt::field(t.state, "s2").at(4990, 4198, 542, 208));
    // Named so that BeforeForms can hide it.
    c.push_back(rt::caption("/").at(5573, 4198).named("DetailSlash"));
    c.push_back(rt::field(t.stateNumber, "s15").at(5656, 4198, 937));
    return {.name = kDetailBand, .height = kDetailHeight, .controls = std::move(c)};
}

// One copy drawn whole: `dx` moves its texts and fields, `lineDx` its lines,
// the year and the state number (the right copy lies one further right).
void drawCopy(std::vector<rt::ReportControl>& c, const FormTexts& t, bool right) {
    // The coordinates below are those of the left copy. On the right one a text at 344 goes to
    // 4406 and the frame's left edge at 302 goes to 4365.
    const int dx = right ? 4062 : 0;
    const int lx = right ? 4063 : 0;
    auto text = [&](std::string s, int x, int y, double points, unsigned style = rt::kRegular) {
        c.push_back(Text(std::move(s), x + dx, y, points, style));
    };
    // The frame.
    for (int y : {250, 1000, 1177, 2000, 2333, 3000, 3344, 3667, 4000, 4333, 4667, 5167})
        c.push_back(Across(302 + lx, 4104 + lx, y));
    // The outer edges. The right copy runs from 4365 to 8167 and so stays within the page width of
    // 8500.
    for (int x : {302, 4104}) c.push_back(Down(x + lx, 250, 5167));
    for (int x : {2365, 3583}) c.push_back(Down(x + lx, 250, 1000));
    c.push_back(Down(3302 + lx, 1000, 1177));
    c.push_back(Down(2219 + lx, 2000, 2333));
    for (int x : {1615, 2896}) c.push_back(Down(x + lx, 3000, 5167));
    // A heavier border around the cell of box 4: it ends at 1615 across and 3667 down, where that
    // cell's own lines are.
    c.push_back(rt::box().at(313 + lx, 3354, 1302, 313).border(30));
    // The notice cell.
    if (right) {
        text("Copy 2", 344, 281, 8, rt::kBold);
        int y = 500;
        for (const char* line : {"To be filed with recipient's", "state income tax return,", "when required."}) {
            text(line, 344, y, 8, rt::kBold);
            y += 135;
        }
    } else {
        text("Copy B For Recipient", 344, 281, 8, rt::kBold);
        // Six lines at steps of 94 put the last one at 897, above the cell's bottom line at 1000.
        // A seventh would still start inside at 991 but run over that line.
        int y = 427;
        for (const char* line : {"This is important tax information and is being",
                                 "furnished to the Internal Revenue Service. If you",
                                 "are required to file a return, a negligence penalty",
                                 "or other sanction may be imposed on you if this",
                                 "income is taxable and the IRS determines that it", "has not been reported."}) {
            text(line, 344, y, 6);
            y += 94;
        }
    }
    // The title and agency cells.
    text("Form", 2406, 302, 10);
    text("1099-MISC", 2800, 302, 10, rt::kBold);
    text("Miscellaneous", 2406, 469, 10, rt::kBold);
    text("Income", 2406, 635, 10, rt::kBold);
    // Bound to the year of the history record, so it follows the vendor's data and is not a fixed
    // text.
    c.push_back(rt::field(t.boxes.Year, "n_4").at(3052 + lx, 781).face("Arial", 12, rt::kBold));
    // Each line has its own height because the steps vary from 83 to 104. Both arrays and the
    // loop's bound of 7 go together.
    int agencyY[] = {281, 375, 479, 563, 646, 729, 813};
    const char* agency[] = {"OMB No.", "1545-0115", "Dept. of the", "Treasury --", "Internal", "Revenue", "Service"};
    for (int i = 0; i < 7; ++i) text(agency[i], 3625, agencyY[i], 6);
    // The captions of the parties.
    text("Account number (optional)", 344, 1021, 6);
    text("CORRECTED", 3344, 1010, 6);
    text("(if checked)", 3406, 1094, 6);
    text("PAYER'S name, street address, city, state, ZIP code, and telephone no.", 344, 1198, 6);
    text("PAYER'S Federal identification number", 344, 2021, 6);
    text("RECIPIENT's identification number", 2281, 2021, 6);
    text("RECIPIENT'S name, street address (including apartment no.), city, state, ZIP code", 344, 2354, 6);
    // The boxes: number in bold, then the caption's lines.
    struct Box {
        const char* number;
        int x, y;
        std::vector<const char*> caption;
        double points = 6;
        unsigned style = rt::kRegular;
    };
    // Each x and y is the upper left corner of a cell in the frame drawn above, so moving a line
    // there means moving the boxes that hang on it. Boxes 11, 12 and 15 have a number but no
    // caption.
    const Box boxes[] = {
        {"1", 302, 3000, {"Rents"}},
        {"2", 1615, 3000, {"Royalties"}},
        {"3", 2896, 3000, {"Other Income"}},
        {"4", 302, 3344, {"Fed. inc. tax withheld"}, 7, rt::kBold},
        {"5", 1615, 3344, {"Fishing boat proceeds"}},
        {"6", 2896, 3344, {"Medical and health care", "payments"}},
        {"7", 302, 3667, {"Nonemployee", "compensation"}},
        {"8", 1615, 3667, {"Substitute payments in lieu of", "dividends or interest"}},
        {"9", 2896, 3667,
         {"Payer made direct sales of", "$5,000 or more of consumer", "products to a buyer", "(recipient) for resale"},
         5},
        {"10", 302, 4000, {"Crop insurance payments"}},
        {"11", 1615, 4000, {}},
        {"12", 2896, 4000, {}},
        {"13", 302, 4333, {"Excess golden parachute", "payments"}},
        {"14", 1615, 4333, {"Gross proceeds paid to an", "attorney"}},
        {"15", 2896, 4333, {}},
        {"16", 302, 4667, {"State tax withheld"}},
        {"17", 1615, 4667, {"State/Payer's state no."}},
        {"18", 2896, 4667, {"State income"}},
    };
    for (const Box& b : boxes) {
        // The number stands 42 right of the corner and 21 below it, the caption 146 right. Box 5
        // at 1615, 3344 gets its number at 1657, 3365 and its caption at 1761, 3365.
        text(b.number, b.x + 42, b.y + 21, 6, rt::kBold);
        int y = b.y + 21;
        for (const char* line : b.caption) {
            text(line, b.x + 146, y, b.points, b.style);
            // The smaller type takes a smaller step. The four lines of box 9 start at 3688, 3758,
            // 3828 and 3898 and so end above the next row at 4000.
            y += b.points == 5 ? 70 : 83;
        }
    }
    if (!right) text("(keep for your records)", 2875, 5177, 6);
    // The data.
    const APHISTRecord& h = t.boxes;
    // Passes the value on by reference, for the same reason as the amounts of the preprinted form:
    // the texts are filled after the layout is made.
    auto field = [&](const auto& value, const char* picture, int x, int y) {
        c.push_back(rt::field(value, picture).at(x + dx, y));
    };
    field(t.companyName, "s40", 615, 1333);
    field(t.payerOne, "s50", 615, 1448);
    field(t.payerTwo, "s50", 615, 1563);
    field(t.payerThree, "s50", 615, 1677);
    field(t.phone, "s14", 615, 1833);
    field(t.payerID, "s12", 615, 2167);
    field(t.recipientID, "s15", 2417, 2167);
    field(t.vendorName, "s50", 615, 2500);
    field(t.recipientOne, "s50", 615, 2615);
    field(t.recipientTwo, right ? "s80" : "s50", 615, 2729);
    field(t.recipientThree, "s50", 615, 2844);
    // Pointers into the record, not amounts, because the fields must read the boxes of each vendor
    // as it is printed. The positions are again those of the left copy.
    const std::pair<const rt::Dec<11, 2>*, std::pair<int, int>> amounts[] = {
        {&h.Box1, {417, 3198}},  {&h.Box2, {1688, 3198}}, {&h.Box3, {2917, 3198}},  {&h.Box4, {417, 3531}},
        {&h.Box5, {1688, 3531}}, {&h.Box6, {2917, 3531}}, {&h.Box7, {417, 3865}},   {&h.Box8, {1688, 3865}},
        {&h.Box10, {417, 4198}}, {&h.Box13, {417, 4531}}, {&h.Box14, {1688, 4531}},
    };
    for (const auto& [box, at] : amounts) c.push_back(rt::field(*box, kAmountPicture).at(at.first + dx, at.second).right());
    c.push_back(rt::field(t.state, "s2").at(1594 + dx, 4823, 271, 135));
    // Each copy's slash has its own name, so that both can be hidden.
    c.push_back(rt::caption("/").at(1896 + dx, 4823).named(right ? "RightSlash" : "LeftSlash"));
    c.push_back(rt::field(t.stateNumber, right ? "s50" : "s15").at(1958 + lx, 4823));
}

// Both copies are in one band, so a single print puts them side by side with the same vendor's
// data.
rt::ReportBand blankPaperBand(const FormTexts& t) {
    std::vector<rt::ReportControl> c;
    drawCopy(c, t, false);
    drawCopy(c, t, true);
    return {.name = kBlankBand, .height = kBlankHeight, .font = {"Arial", 7, rt::kBold}, .controls = std::move(c)};
}

rt::ReportBand instructionsBand() {
    // The heading comes first, then the two text columns, which start at the same height under it.
    std::vector<rt::ReportControl> c{Text("Instructions for Recipients", 677, 365, 12, rt::kBold)};
    const RecipientInstructions text = MiscInstructions();
    for (rt::ReportControl& line : InstructionColumn(text.left, 677, 615, 3650, 115, 8)) c.push_back(std::move(line));
    for (rt::ReportControl& line : InstructionColumn(text.right, 4490, 615, 3650, 115, 8)) c.push_back(std::move(line));
    return {.name = kInstructionsBand, .height = kBlankHeight, .controls = std::move(c)};
}

}  // namespace

// Handed to the LaserForms constructor as a function, because the bands can be made only once the
// texts they refer to exist. The spacer bands are not among them; that constructor adds them.
std::vector<rt::ReportBand> MiscLaserBands(const FormTexts& t) {
    return {detailBand(t), blankPaperBand(t), instructionsBand()};
}

namespace {

// Fills in what the base run leaves open for the 1099-MISC: height, spacing, samples and blank
// paper. Run() leads to the base's Body, which calls these overrides.
class MiscLaser : public LaserForms {
public:
    // The 1 is the form number that a vendor's Print1099 must hold to be queued. The three totals
    // are handed over as references in the order of FormTotals, so the run writes straight into
    // the module-wide values.
    MiscLaser()
        : LaserForms("Print1099MiscLaser", 1, {MISCTOTAL, MISCCOUNT, MISCPRINTED},
                     {"The program will now print 4-up 1099-Misc forms for ", "The program will now print 1099-Misc forms for ",
                      "At two vendors per page", "Load 1099-Misc Forms"},
                     MiscLaserBands) {}

protected:
    std::string_view PrintHeight() const override { return Limits1099::miscHeight().str(); }
    std::int32_t Spacing() const override { return Limits1099::miscSpacing(); }

    void BeforeForms() override {
        // A slash with nothing on one side of it would look like a stray mark, so one missing text
        // is enough to hide it. The state and its number come from the settings and are the same
        // for each vendor, so deciding this once per run is enough.
        if (rt::CLIP(state).empty() || rt::CLIP(stateNumber).empty())
            for (const char* slash : {"DetailSlash", "LeftSlash", "RightSlash"}) ThisReport().hide(slash);
    }

    void SampleForm() override {
        // fillForm has just emptied the boxes for the sample, so this gives the printed amount
        // fields a figure to line up with the stock.
        for (int box = 1; box <= 14; ++box) BoxOf(boxes, box) = rt::Decimal::fromText("99999.99");
        state = "ST";
        stateNumber = "99999999";
    }

    void PrintBlankPaper() override {
        ThisReport().print(kBlankBand);
        // The instructions take the lower half of the page. Without them the next vendor's form
        // goes there.
        if (Limits1099::includeInstructions() == 1) ThisReport().print(kInstructionsBand);
    }
};

}  // namespace

}  // namespace vlmap::tax1099

void Print1099MiscLaser() { vlmap::tax1099::MiscLaser().Run(); }
