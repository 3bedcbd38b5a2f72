// Print1099IntLaser: the 1099-INT forms of the tagged vendors, on
// preprinted stock (data only, two a page) or as the recipient's self-mailer
// on blank paper: Copy B drawn whole on the upper half of a page and the
// instructions to the recipient on the lower half.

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

constexpr const char* kSelfMailerBand = "SELFMAILER";

// The stock already carries the captions and lines, so this band holds data only: the parties from
// PreprintedParties, then the boxes and the state.
rt::ReportBand detailBand(const FormTexts& t) {
    std::vector<rt::ReportControl> c = PreprintedParties(t);
    const APHISTRecord& h = t.boxes;
    // Each amount is paired with its place on the stock. Box 7 is left out because it holds a
    // text, which is printed from Box7String below.
    const std::pair<const rt::Dec<11, 2>*, std::pair<int, int>> amounts[] = {
        {&h.Box1, {3437, 875}},  {&h.Box2, {4812, 1375}}, {&h.Box3, {4812, 1875}}, {&h.Box4, {3437, 2583}},
        {&h.Box5, {4812, 2583}}, {&h.Box6, {3437, 3229}}, {&h.Box8, {3437, 3885}}, {&h.Box9, {4812, 3885}},
    };
    for (const auto& [box, at] : amounts) c.push_back(rt::field(*box, "n19_.2b").at(at.first, at.second).right());
    c.push_back(rt::field(h.Box7String, "s20").at(5292, 3229, 1219));
    c.push_back(rt::field(t.state, "s2").at(5021, 4198, 542, 208));
    c.push_back(rt::field(t.stateNumber, "s15").at(5687, 4198));
    return {.name = kDetailBand, .height = kDetailHeight, .controls = std::move(c)};
}

// Copy B on the upper half, the instructions on the lower.
rt::ReportBand selfMailerBand(const FormTexts& t) {
    // Controls are added in layers: grid, captions, data, then instructions. A caption, its cell's
    // lines and its amount have separate coordinates, so moving a cell means changing all three.
    std::vector<rt::ReportControl> c;
    auto text = [&c](std::string s, int x, int y, double points = 6, unsigned style = rt::kRegular) {
        c.push_back(Text(std::move(s), x, y, points, style));
    };
    // The grid.
    c.push_back(Across(500, 6250, 500));
    c.push_back(Across(3896, 5271, 1000));
    c.push_back(Across(3896, 7746, 1500));
    c.push_back(Across(500, 3900, 1802));
    // The lines between the amount cells, from the middle of the form to the left edge of the Copy
    // B column at 6646.
    for (int y : {2000, 3000, 3500, 4000}) c.push_back(Across(3896, 6646, y));
    c.push_back(Across(500, 6650, 2500));
    for (int y : {4500, 5000}) c.push_back(Across(500, 7750, y));
    for (int x : {500, 3896}) c.push_back(Down(x, 500, 5000));
    for (int x : {5281, 6250}) c.push_back(Down(x, 500, 1500));
    c.push_back(Down(6646, 1500, 5000));
    // Splits the row between 1802 and 2502 into the payer's number on the left and the recipient's
    // on the right.
    c.push_back(Down(2146, 1802, 2502));
    // Splits the amount cells in two from box 4 down; boxes 1 to 3 above it have the full width.
    c.push_back(Down(5250, 2500, 5000));
    c.push_back(Down(5677, 4500, 5000));
    c.push_back(rt::box().at(3146, 292, 170, 170).border(6));
    // A heavier frame just inside the cell of box 4, the federal tax withheld.
    c.push_back(rt::box().at(3896, 2500, 1354, 490).border(30));
    // The captions.
    text("CORRECTED (if checked)", 3396, 312, 8);
    text("PAYER'S name, street address, city, state, ZIP code, and telephone no.", 552, 521);
    text("PAYER'S federal identification number", 552, 1823);
    text("RECIPIENT'S identification number", 2240, 1823);
    text("RECIPIENT'S name", 552, 2521);
    text("Street address (including apt. no.)", 552, 3021);
    text("City or town, state or province, country, and ZIP or foreign postal code", 552, 3521);
    text("Account number (see instructions)", 552, 4521);
    text("Payer's RTN (optional)", 3969, 521);
    text("OMB No. 1545-0112", 5333, 521);
    text("Form", 5354, 1344);
    text("1099-INT", 5573, 1292, 10, rt::kBold);
    text("Interest Income", 6292, 854, 14, rt::kBold);
    // A caption too long for its cell is given as two entries, the second a little lower and
    // indented: "possession" belongs to box 7 and the lone "interest" to box 9.
    const std::pair<const char*, std::pair<int, int>> captions[] = {
        {"1  Interest Income", {3948, 1031}},
        {"2  Early withdrawal penalty", {3948, 1531}},
        {"3. Interest on U.S. Savings Bonds and Treas. obligations", {3948, 2031}},
        {"4  Federal income tax withheld", {3948, 2521}},
        {"5  Investment expenses", {5312, 2521}},
        {"6  Foreign tax paid", {3948, 3031}},
        {"7  Foreign country or U.S.", {5312, 3031}},
        {"possession", {5396, 3146}},
        {"8 Tax-exempt interest", {3948, 3521}},
        {"9  Specified private activity bond", {5312, 3521}},
        {"interest", {5396, 3625}},
        {"10 Market discount", {3906, 4021}},
        {"11 Bond premium", {5281, 4021}},
        {"12 Tax-exempt bond CUSIP no.", {3906, 4521}},
        {"13 State", {5281, 4521}},
        {"14 State identification no.", {5687, 4521}},
        {"15 State tax withheld", {6687, 4521}},
    };
    for (const auto& [caption, at] : captions) text(caption, at.first, at.second);
    // One dollar sign for each amount of boxes 1 to 6 and 8 to 11, at the same height as the
    // amount's field below. The place of box 7 at (5323, 3312) is skipped, as it holds a country
    // and not money.
    for (const auto& [x, y] : std::initializer_list<std::pair<int, int>>{
             {3948, 1312}, {5323, 1812}, {5323, 2312}, {3948, 2812}, {5323, 2812}, {3948, 3312}, {3948, 3812},
             {5323, 3812}, {3948, 4312}, {5323, 4312}})
        text("$", x, y, 8);
    text("Copy B", 6760, 1552, 10, rt::kBold);
    text("For Recipient", 6760, 1896, 9, rt::kBold);
    // The notice is broken by hand to fit the narrow right column. Its 14 lines are 126 apart, so
    // the last is at 2448 + 13 * 126 = 4086, above the line at 4500; longer wording has to stay
    // clear of that.
    int y = 2448;
    for (const char* line : {"This is important tax", "information and is", "being furnished to the", "Internal Revenue",
                             "Service. If you are", "required to file a", " return, a negligence", " penalty or other",
                             " sanction may be", "imposed on you if", "this income is", "taxable and the IRS",
                             "determines that it has", "not been reported."}) {
        text(line, 6615, y, 7);
        y += 126;
    }
    text("Form", 510, 5062);
    text("1099-INT", 729, 5010, 10, rt::kBold);
    text("(keep for your records)", 1917, 5031, 8);
    text("Department of the Treasury - Internal Revenue Service", 5396, 5052);
    // The data.
    const APHISTRecord& h = t.boxes;
    c.push_back(rt::field(h.Year, "n_4").at(5281, 771, 979).face("Arial", 24, rt::kBold));
    // These texts share the left edge 656, so each entry gives only its height on the page and its
    // picture. The recipient's number stands in the second column and is added on its own below.
    const std::pair<const std::string*, std::pair<int, const char*>> parties[] = {
        {&t.companyName, {646, "s40"}}, {&t.payerOne, {792, "s50"}},   {&t.payerTwo, {937, "s50"}},
        {&t.payerThree, {1083, "s50"}}, {&t.phone, {1229, "s14"}},     {&t.payerID, {1990, "s12"}},
        {&t.vendorName, {2625, "s50"}}, {&t.vendorDBA, {2771, "s50"}}, {&t.address, {3104, "s50"}},
        {&t.recipientThree, {3625, "s50"}},
    };
    for (const auto& [value, at] : parties) c.push_back(rt::field(*value, at.second).at(656, at.first));
    c.push_back(rt::field(t.recipientID, "s15").at(2354, 1990));
    // The ReportBox serves as a plain x, y, width and height. Only boxes 10 and 11 give a height;
    // the others pass on the default of ReportBox. The widths end the amounts inside their cells,
    // as they are set to the right.
    const std::pair<const rt::Dec<11, 2>*, rt::ReportBox> amounts[] = {
        {&h.Box1, {3990, 1312, 1187}}, {&h.Box2, {5365, 1812, 1187}}, {&h.Box3, {5365, 2312, 1187}},
        {&h.Box4, {3990, 2812, 1187}}, {&h.Box5, {5365, 2812, 1187}}, {&h.Box6, {3990, 3312, 1187}},
        {&h.Box8, {3990, 3812, 1187}}, {&h.Box9, {5396, 3812, 1156}}, {&h.Box10, {3990, 4312, 1187, 198}},
        {&h.Box11, {5396, 4312, 1156, 198}},
    };
    for (const auto& [box, at] : amounts)
        c.push_back(rt::field(*box, "n-21.2b").at(at.x, at.y, at.width, at.height).right());
    c.push_back(rt::field(h.Box7String, "s20").at(5385, 3312, 1167));
    c.push_back(rt::field(t.state, "s2").at(5333, 4646, 333, 208));
    c.push_back(rt::field(t.stateNumber, "s15").at(5719, 4646, 896, 198));
    // The instructions.
    text("Instructions for Recipient", 510, 5635, 12, rt::kBold);
    // Kept in a variable because both columns are laid out from it.
    const RecipientInstructions instructions = IntInstructions();
    // The left column reaches from 510 to 4210 and the right one starts at 4354, so a gap of 144
    // stays between them. Both begin at 5906, below the heading, and the text is not checked
    // against the bottom of the band.
    for (rt::ReportControl& line : InstructionColumn(instructions.left, 510, 5906, 3700, 115, 7)) c.push_back(std::move(line));
    for (rt::ReportControl& line : InstructionColumn(instructions.right, 4354, 5906, 3700, 115, 7))
        c.push_back(std::move(line));
    // The one band covers both halves, so a single print gives the whole mailer.
    return {.name = kSelfMailerBand, .height = 11000, .controls = std::move(c)};
}

// LaserForms drives the run; this class gives it the INT form's bands, settings, sample values and
// blank-paper print.
class IntLaser : public LaserForms {
public:
    // The total, count and printed mark handed over are the globals Print1096 later reads for its
    // INT form, so the forms have to be run before the transmittal. The lambda builds both bands
    // from the same texts, whichever kind of paper is used.
    IntLaser()
        : LaserForms("Print1099IntLaser", 2, {INTTOTAL, INTCOUNT, INTPRINTED},
                     {"The program will now 1099-Int Copy B forms for ", "The program will now print 1099-Int forms for ",
                      "At two forms per page", "Load 1099-Int Forms"},
                     [](const FormTexts& t) { return std::vector<rt::ReportBand>{detailBand(t), selfMailerBand(t)}; }) {}

protected:
    std::string_view PrintHeight() const override { return Limits1099::intHeight().str(); }
    std::int32_t Spacing() const override { return Limits1099::intSpacing(); }

    // Boxes 1 to 9 only, the text of box 7 blank; the saved state.
    void SampleForm() override {
        // The loop stays within the 1 to 14 that BoxOf takes. Box 7 gets an amount too, but it
        // does not show, since the bands print Box7String in its place.
        for (int box = 1; box <= 9; ++box) BoxOf(boxes, box) = rt::Decimal::fromText("99999.99");
    }

    // Prints the self-mailer band, which draws its own lines and captions, in place of the
    // data-only band.
    void PrintBlankPaper() override { ThisReport().print(kSelfMailerBand); }
};

}  // namespace

}  // namespace vlmap::tax1099

void Print1099IntLaser() { vlmap::tax1099::IntLaser().Run(); }
