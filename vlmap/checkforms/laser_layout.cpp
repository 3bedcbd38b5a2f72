// The bands of the laser stocks and of their blank-stock sister.

#include "vlmap/checkforms/laser_layout.h"

#include <array>
#include <string>

#include "suite/data/check_files.h"
#include "vlmap/checkforms/form_builder.h"
#include "vlmap/checkforms/form_globals.h"
#include "vlmap/checkforms/stub_fields.h"

namespace vlmap::checkforms {

namespace {

constexpr rt::Colour kGrey = 0xE9E9E9;
constexpr const char* kNarrow = "Arial Narrow";

struct Pos {
    int x, y;
};

struct Face {
    const char* band;
    const char* family;
    Pos number, words, date, amount, payee;
    int addressX;
    std::array<int, 4> addressY;
    Pos account;
    int accountWidth;
};

const Face kCheck9039{"CHECK9039", "9039", {6417, 656}, {594, 1708}, {5250, 1542}, {5969, 1542}, {594, 2177},
                      594, {2323, 2469, 2615, 2760}, {302, 2896}, 4083};
const Face kCheck9039L{"CHECK9039L", "9039", {6417, 900}, {625, 1771}, {5260, 1563}, {5958, 1563}, {594, 2177},
                       594, {2323, 2469, 2615, 2760}, {302, 2896}, 4302};
const Face kCheck9085{"CHECK9085", "9085", {6573, 552}, {687, 854}, {4938, 1198}, {5875, 1198}, {688, 1563},
                      688, {1708, 1854, 2000, 2146}, {302, 2292}, 4208};
const Face kCheck9099{"CHECK9099", "9099", {6573, 552}, {688, 1833}, {4594, 1625}, {5708, 1625}, {688, 2323},
                      688, {2469, 2615, 2760, 2906}, {260, 3062}, 2500};

struct VoidText {
    const char* text;
    double size;
    Pos at;
    int width, height;
};

struct Voucher {
    const char* family;
    Pos company;
    std::array<int, 4> linesY;
    Pos number, date, amount;
    const char* caption;
    Pos captionAt, payee;
    int payeeWidth;
    int addressX;
    std::array<int, 3> addressY;
    Pos nonNegotiable, account;
    int accountWidth;
};

const Voucher kVoucher9039{"9039", {0, 396}, {594, 729, 865, 1000}, {6427, 656}, {5260, 1563}, {5979, 1563},
                           "Non-Negotiable Electronic Funds Transfer Voucher For:", {604, 1708}, {604, 2177}, 0,
                           604, {2323, 2469, 2615}, {4979, 2167}, {302, 2875}, 4302};
const Voucher kVoucher9085{"9085", {0, 10}, {208, 344, 479, 615}, {6573, 552}, {4938, 1198}, {5875, 1198},
                           "Non-Negotiable Electronic Funds Transfer  Voucher For:", {688, 917}, {688, 1563}, 0,
                           688, {1708, 1854, 2000}, {4823, 1677}, {302, 2260}, 4083};
const Voucher kVoucher9099{"9099", {0, 188}, {385, 521, 656, 792}, {6573, 563}, {4594, 1500}, {5708, 1500},
                           "Non-Negotiable Electronic Funds Transfer  Voucher For:", {688, 1677}, {688, 2021}, 3750,
                           687, {2167, 2312, 2458}, {4750, 2333}, {271, 2615}, 3875};

// A magnetic group on a check face: bank and company blocks, captions,
// boxes, the signature line, the large number and the MICR line.
struct Magnetic {
    Pos bank1;
    std::array<int, 3> bankY;
    Pos company;
    std::array<int, 4> linesY;
    Pos checkCaption, number, dateBox;
    int dateBar;
    Pos amountBox, pay, toThe, orderOf, signature, signatureCaption, micr;
};

const Magnetic kMagnetic9039{{3729, 240}, {385, 531, 677}, {0, 406}, {604, 740, 875, 1010}, {6125, 646},
                             {6604, 542}, {5010, 1333}, 5000, {6365, 1333}, {73, 1646}, {73, 1885}, {73, 2021},
                             {4948, 2385}, {4979, 2448}, {1437, 3187}};
const Magnetic kMagnetic9085{{3729, -188}, {-42, 104, 250}, {0, -21}, {177, 312, 448, 583}, {6125, 219},
                             {6604, 115}, {4687, 1000}, 4687, {6281, 1000}, {73, 958}, {73, 1323}, {73, 1458},
                             {4948, 2177}, {4979, 2240}, {1437, 2761}};
const Magnetic kMagnetic9099{{3729, 229}, {375, 520, 666}, {0, 395}, {593, 729, 864, 1000}, {6125, 635},
                             {6604, 531}, {4365, 1416}, 4365, {6083, 1416}, {73, 1791}, {73, 2031}, {73, 2166},
                             {4948, 2468}, {4979, 2531}, {1437, 3177}};

// The bank and company blocks of a void face's group.
struct VoidMagnetic {
    int bankX;
    std::array<int, 4> bankY;
    Pos company;
    int linesX;
    std::array<int, 4> linesY;
};
const VoidMagnetic kVoidMagnetic9039{3729, {260, 406, 552, 698}, {0, 427}, 260, {625, 760, 896, 1031}};
const VoidMagnetic kVoidMagnetic9085{3760, {-281, -135, 10, 156}, {31, -115}, 292, {83, 219, 354, 490}};
const VoidMagnetic kVoidMagnetic9099{3729, {135, 281, 427, 573}, {0, 302}, 260, {500, 635, 771, 906}};

std::string use(const char* band, const char* what) { return std::string(band) + ":" + what; }

void addBankLines(FormBuilder& b, const std::string& group, int x, const std::array<int, 4>& y) {
    const rt::Text<50>* lines[] = {&APCP.BankLine1, &APCP.BankLine2, &APCP.BankLine3, &APCP.BankLine4};
    for (int i = 0; i < 4; ++i) {
        rt::ReportControl c = rt::field(*lines[i], "s50").at(x, y[i], 2281).center().face(kNarrow, 8).inGroup(group);
        b.add(i == 0 ? std::move(c).bold() : std::move(c));
    }
}

void addCompanyLines(FormBuilder& b, const std::string& group, Pos company, int linesX,
                     const std::array<int, 4>& y, const char* picture) {
    b.add(rt::field(CompanyName, "s50").at(company.x, company.y, 3844).center().face(kNarrow, 12).bold()
              .inGroup(group));
    const rt::Text<60>* coLines[] = {&COLINE1, &COLINE2, &COLINE3, &COLINE4};
    for (int i = 0; i < 4; ++i)
        b.add(rt::field(*coLines[i], picture).at(linesX, y[i], 3333).center().face(kNarrow, 8).inGroup(group));
}

void addCaptionBox(FormBuilder& b, const std::string& group, const char* text, Pos box, int bar, int width,
                   int barHeight, int captionWidth) {
    b.add(rt::box().at(box.x, box.y, width, 396).border(6).inGroup(group));
    b.add(rt::box().at(bar, box.y, width, barHeight).filled(kGrey).inGroup(group));
    b.add(rt::caption(text).at(box.x, box.y + 21, captionWidth).center().face(kNarrow, 8).inGroup(group));
}

void addMagneticGroup(FormBuilder& b, const char* family, const Magnetic& m) {
    const std::string group = std::string("GROUPMAGNETIC") + family;
    b.add(rt::group(group).hide());
    addBankLines(b, group, m.bank1.x, {m.bank1.y, m.bankY[0], m.bankY[1], m.bankY[2]});
    addCompanyLines(b, group, m.company, 260, m.linesY, "s50");
    b.add(rt::caption("CHECK").at(m.checkCaption.x, m.checkCaption.y).face(kNarrow, 9).inGroup(group));
    // The 9085 and 9099 groups' numbers go with the company's setting; 9039's stays.
    b.number(rt::field(APCP.CheckNumber, "s20").at(m.number.x, m.number.y, 1125, 292).face(kNarrow, 20)
                 .inGroup(group).named(group + ":Number"),
             std::string(family) != "9039");
    addCaptionBox(b, group, "DATE", m.dateBox, m.dateBar, 1031, 190, 1021);
    addCaptionBox(b, group, "AMOUNT", m.amountBox, m.amountBox.x, 1385, 188, 1313);
    b.add(rt::caption("PAY").at(m.pay.x, m.pay.y).face(kNarrow, 11).inGroup(group));
    b.add(rt::caption("TO THE").at(m.toThe.x, m.toThe.y).face(kNarrow, 8).inGroup(group));
    b.add(rt::caption("ORDER OF").at(m.orderOf.x, m.orderOf.y).face(kNarrow, 8).inGroup(group));
    b.add(rt::line(6).at(m.signature.x, m.signature.y, 2844, 0).inGroup(group));
    b.add(rt::caption("AUTHORIZED SIGNATURE").at(m.signatureCaption.x, m.signatureCaption.y, 2854).center()
              .face(kNarrow, 6).inGroup(group));
    b.add(rt::field(APCP.MICRLine, "s100").at(m.micr.x, m.micr.y, 6479, 219).face("Brintell MICR", 12)
              .inGroup(group).named(group + ":Micr"));
}

void addVoidGroup(FormBuilder& b, const char* family, const VoidMagnetic& m) {
    const std::string group = std::string("GROUPMAGNETIC") + family + "VOID";
    b.add(rt::group(group).hide());
    addBankLines(b, group, m.bankX, m.bankY);
    addCompanyLines(b, group, m.company, m.linesX, m.linesY, "s60");
}

// The fields a check face and its void face share.
void addPayee(FormBuilder& b, const Face& f, const char* band, Pos date, Pos amount, bool numberHidden,
              Pos account, int accountWidth) {
    b.number(rt::field(APCP.CheckNumber, "s15").at(f.number.x, f.number.y).right().named(use(band, "Number")),
             numberHidden);
    b.add(rt::field(APCP.CheckDate, "d1").at(date.x, date.y).named(use(band, "Date")));
    b.amount(rt::field(APCP.TotalNetAmount, "n$-21.2").at(amount.x, amount.y).right().named(use(band, "Amount")),
             "n$-17.2");
    b.add(rt::field(APCP.VendorPrintName, "s80").at(f.payee.x, f.payee.y));
    const rt::Text<40>* lines[] = {&APCP.Address1, &APCP.Address2, &APCP.Address3, &APCP.Address4};
    for (int i = 0; i < 4; ++i) b.add(rt::field(*lines[i], "s50").at(f.addressX, f.addressY[i]));
    b.add(rt::field(APCP.AccountStringCheckFace, "s50").at(account.x, account.y, accountWidth));
}

void addCheckFace(FormBuilder& b, const Face& f, int height, bool numberHidden, Pos words, const Magnetic* m) {
    b.band(f.band, height);
    if (m) addMagneticGroup(b, f.family, *m);
    b.add(rt::field(APCP.AmountInWords, "s120").at(words.x, words.y, 7396, 260).named(use(f.band, "Words")));
    addPayee(b, f, f.band, f.date, f.amount, numberHidden, f.account, f.accountWidth);
}

void addVoidFace(FormBuilder& b, const Face& f, int height, const VoidText& v, Pos account, int accountWidth,
                 bool numberHidden, const VoidMagnetic* m) {
    const std::string band = std::string("VOID") + f.band;
    b.band(band, height);
    if (m) addVoidGroup(b, f.family, *m);
    b.add(rt::caption(v.text).at(v.at.x, v.at.y, v.width, v.height).size(v.size).named(use(band.c_str(), "Void")));
    addPayee(b, f, band.c_str(), f.date, f.amount, numberHidden, account, accountWidth);
}

void addVoucher(FormBuilder& b, const Voucher& v, int height, Pos company, const std::array<int, 4>& linesY) {
    const std::string band = std::string("EFTCHECK") + v.family;
    b.band(band, height);
    // The 9085 voucher prints the company block in every case.
    addCompanyBlock(b, company.x, company.y, 271, linesY, std::string(v.family) == "9085");
    b.add(rt::field(APCP.CheckNumber, "s15").at(v.number.x, v.number.y).right());
    b.add(rt::field(APCP.CheckDate, "d1").at(v.date.x, v.date.y));
    b.add(rt::field(APCP.TotalNetAmount, "n$-21.2").at(v.amount.x, v.amount.y).right());
    b.add(rt::caption(v.caption).at(v.captionAt.x, v.captionAt.y).size(12));
    b.add(rt::field(APCP.VendorPrintName, "s40").at(v.payee.x, v.payee.y, v.payeeWidth));
    const rt::Text<40>* lines[] = {&APCP.Address1, &APCP.Address2, &APCP.Address3};
    for (int i = 0; i < 3; ++i) b.add(rt::field(*lines[i], "s40").at(v.addressX, v.addressY[i]));
    b.add(rt::caption("**** Non-Negotiable ****").at(v.nonNegotiable.x, v.nonNegotiable.y).size(18).bold());
    b.add(rt::field(APCP.AccountStringCheckFace, "s50").at(v.account.x, v.account.y, v.accountWidth));
}

// ---- stubs ------------------------------------------------------------------

struct StubShape {
    const char* band;
    int lines;
    int height;
    bool full;
};
const StubShape kFullStub{"STUB", 15, 3104, true};
const StubShape kSummaryStub{"STUBS", 7, 3083, false};

const StubColumn kAmountColumns[] = {StubColumn::Gross, StubColumn::DiscBkchg, StubColumn::Retained, StubColumn::Net};

// The currency base of line n's amounts: the laser stubs give line 1 of the
// summary stub zero amounts, the blank stubs line 1 of the full stub.
const char* lineCurrency(const StubShape& s, int n, bool blank) {
    return n == 1 && s.full == blank ? "n$-12.2" : "n$-12.2B";
}

void addTotals(FormBuilder& b, int y, const std::array<int, 4>& x) {
    const rt::Dec<15, 2>* totals[] = {&APCP.TotalGross, &APCP.TotalDiscountBackcharge, &APCP.TotalRetained,
                                      &APCP.TotalNetAmount};
    const char* roles[] = {"n$-17.2", "n$-14.2", "n$-14.2", "n$-17.2"};
    for (int k = 0; k < 4; ++k) b.amount(rt::field(*totals[k], "n$-21.2").at(x[k], y).right(), roles[k]);
}

// The contract summary's amounts: labels with their values.
struct SummaryRow {
    const char* label;
    const rt::Dec<15, 2>* value;
    Pos labelAt;
    Pos valueAt;
    int labelBox;  // > 0: the label right-aligned in a box this wide
    const char* role;
};

void addSummaryRows(FormBuilder& b, std::initializer_list<SummaryRow> rows) {
    for (const SummaryRow& r : rows) {
        rt::ReportControl label = rt::caption(r.label).at(r.labelAt.x, r.labelAt.y, r.labelBox);
        b.add(r.labelBox > 0 ? std::move(label).right() : std::move(label));
        b.amount(rt::field(*r.value, "n$-21.2").at(r.valueAt.x, r.valueAt.y).right(), r.role);
    }
}

void addLaserStub(FormBuilder& b, const StubShape& s) {
    b.band(s.band, s.height);
    b.add(rt::field(CompanyName, "s50").at(0, 0, 4385, 240).center().face(kNarrow, 12).bold().hide()
              .named(use(s.band, "Company")));
    b.add(rt::field(APCP.AccountString, "s40").at(4292, 0));
    const int cellY = s.full ? 240 : 250;
    const int textY = s.full ? 260 : 271;
    b.add(rt::box().at(10, cellY, 2135, 198).border(6));
    b.add(rt::box().at(10, cellY, 1188, 198).border(6).filled(kGrey));
    b.add(rt::caption("Check Date").at(104, textY));
    b.add(rt::field(APCP.CheckDate, "d1").at(1365, textY).right());
    b.add(rt::box().at(2208, cellY, 3292, 198).border(6));
    b.add(rt::box().at(2208, cellY, 1188, 198).border(6).filled(kGrey));
    b.add(rt::caption("Check Number").at(2302, textY));
    b.add(rt::field(APCP.CheckNumber, "s15").at(3479, textY));
    b.add(rt::box().at(10, 479, 7900, 200).filled(kGrey));
    struct Heading {
        const char* text;
        int x, width;
    };
    const Heading headings[] = {{"Invoice #", 42, 1594},
                                {"Date", 1750, 615},
                                {"Description", 2448, 2063},
                                {"Gross", 4594, 833},
                                {s.full ? "Not Paid" : "Disc/Bkchg", 5417, 854},
                                {s.full ? "Disc / Ret" : "Retained", 6260, 792},
                                {"Net Amount", 7094, 802}};
    for (const Heading& h : headings) b.add(rt::caption(h.text).at(h.x, 500, h.width, 208).center());
    b.add(rt::box().at(10, 479, 7896, s.full ? 2521 : 2490).border(5));
    for (int x : {1729, 2375, 4594, 5417, 6240, 7073}) b.add(rt::line(5).at(x, 667, 0, s.full ? 2150 : 1050));
    for (int n = 1; n <= s.lines; ++n) {
        const int y = laserStubLineY(n);
        b.add(stubField(StubColumn::Invoice, n, "s30").at(104, y, 1542));
        b.add(stubField(StubColumn::Date, n, n == 1 ? "d1" : "d1b").at(1750, y).right());
        b.add(stubField(StubColumn::Description, n, "s40").at(2438, y, s.full && n == 1 ? 2100 : 2104));
        const int x[] = {3802, 4625, 5448, 6281};
        for (int k = 0; k < 4; ++k)
            b.amount(stubField(kAmountColumns[k], n, "n$-21.2B").at(x[k], y).right(), lineCurrency(s, n, false));
    }
    const int barY = s.full ? 2802 : 1719;
    b.add(rt::box().at(10, barY, 7900, 200).filled(kGrey));
    b.add(rt::field(APCP.VendorName, "s50").at(104, barY + 21));
    addTotals(b, barY + 21,
              s.full ? std::array<int, 4>{3802, 4625, 5448, 6281} : std::array<int, 4>{3802, 4604, 5427, 6260});
    if (s.full) return;
    b.add(rt::box().at(10, 1906, 7900, 200).filled(kGrey));
    b.add(rt::caption("Payment Summary for:").at(104, 1927));
    b.add(rt::field(APCP.CostCodeDescription, "s40").at(1542, 1927, 2917));
    b.add(rt::caption("Job:").at(5104, 1927));
    b.add(rt::field(APCP.JobString, "s30").at(5385, 1927, 2031));
    b.add(rt::field(APCP.Expiration1, "s60").at(302, 2115));
    b.add(rt::field(APCP.Expiration2, "s60").at(302, 2271));
    addSummaryRows(b, {
                          {"Original Contract:", &APCP.OriginalBudget, {42, 2427}, {1313, 2427}, 1500, "n$-15.2"},
                          {"Change Orders:", &APCP.ChangeOrders, {42, 2583}, {1313, 2583}, 1500, "n$-15.2"},
                          {"Current Contract:", &APCP.CurrentContract, {42, 2740}, {1313, 2740}, 1500, "n$-15.2"},
                          {"Payments:", &APCP.PaymentSummary, {3365, 2115}, {4417, 2115}, 1323, "n$-17.2"},
                          {"Discount Taken:", &APCP.DiscountTakenSummary, {3365, 2271}, {4417, 2271}, 1323, "n$-17.2"},
                          {"Retained:", &APCP.RetainageSummary, {3365, 2427}, {4417, 2427}, 1323, "n$-17.2"},
                          {"Backcharged:", &APCP.BackchargeSummary, {3365, 2583}, {4417, 2583}, 1323, "n$-17.2"},
                          {"Total:", &APCP.TotalSummary, {3365, 2740}, {4417, 2740}, 1323, "n$-17.2"},
                      });
    b.add(rt::line(6).at(1656, 2740, 1281, 0));
    b.add(rt::line(6).at(4740, 2740, 1313, 0));
    b.add(rt::field(APCP.Remainder, "s9").at(6708, 2583).right());
    b.amount(rt::field(APCP.RemainderAmount, "n$-21.2").at(5875, 2740).right(), "n$-17.2");
}

void addBlankStub(FormBuilder& b, const StubShape& s) {
    b.band(s.band, s.height);
    b.add(rt::field(APCP.AccountString, "s40").at(3771, -125));
    b.add(rt::field(APCP.CheckDate, "d1").at(6250, -125));
    // The full stub's number goes with the company's setting; the summary stub's stays.
    b.number(rt::field(APCP.CheckNumber, "s15").at(6813, -125).right(), s.full);
    struct Heading {
        const char* text;
        int x;
    };
    const Heading headings[] = {{"INVOICE NO.", 0},
                                {"DATE", 1125},
                                {"DESCRIPTION", 1927},
                                {"GROSS", 4021},
                                {s.full ? "NOT PAID" : "DISC/BKCHG", s.full ? 5021 : 4813},
                                {s.full ? "DISC / RET" : "RETAINED", 6042},
                                {"NET AMT.", 7333}};
    for (const Heading& h : headings) b.add(rt::caption(h.text).at(h.x, 94));
    const int x[] = {2948, 4083, 5146, 6396};
    for (int n = 1; n <= s.lines; ++n) {
        const int y = blankStubLineY(n);
        b.add(stubField(StubColumn::Invoice, n, "s30").at(0, y, 990));
        b.add(stubField(StubColumn::Date, n, n == 1 ? "d1" : "d1b").at(885, y).right());
        b.add(stubField(StubColumn::Description, n, "s40").at(1542, y, 2177));
        for (int k = 0; k < 4; ++k)
            b.amount(stubField(kAmountColumns[k], n, "n$-21.2B").at(x[k], y).right(), lineCurrency(s, n, true));
    }
    const int totalsY = s.full ? 2760 : 1448;
    b.add(s.full ? rt::line(6).at(0, 2729, 8000, 0) : rt::line(6).at(3677, 1437, 4323, 0));
    b.add(rt::field(APCP.VendorName, "s50").at(0, totalsY));
    addTotals(b, totalsY, {2948, 4083, 5146, 6396});
    if (s.full) return;
    b.add(rt::caption("PAYMENT SUMMARY FOR:").at(0, 1771));
    b.add(rt::field(APCP.CostCodeDescription, "s40").at(1927, 1771, 2917));
    b.add(rt::caption("JOB:").at(5000, 1771));
    b.add(rt::field(APCP.JobString, "s30").at(5417, 1771, 2031));
    b.add(rt::field(APCP.Expiration1, "s60").at(198, 1938));
    b.add(rt::field(APCP.Expiration2, "s60").at(198, 2104));
    addSummaryRows(b, {
                          {"ORIGINAL CONTRACT:", &APCP.OriginalBudget, {10, 2302}, {1208, 2302}, 0, "n$-15.2"},
                          {"CHANGE ORDERS:", &APCP.ChangeOrders, {208, 2469}, {1208, 2469}, 0, "n$-15.2"},
                          {"CURRENT CONTRACT:", &APCP.CurrentContract, {0, 2677}, {1208, 2677}, 0, "n$-15.2"},
                          {"PAYMENTS:", &APCP.PaymentSummary, {3792, 1969}, {4323, 1969}, 0, "n$-17.2"},
                          {"DISC. TAKEN:", &APCP.DiscountTakenSummary, {3688, 2135}, {4323, 2135}, 0, "n$-17.2"},
                          {"RETAINED:", &APCP.RetainageSummary, {3854, 2302}, {4323, 2302}, 0, "n$-17.2"},
                          {"BACKCHARGED:", &APCP.BackchargeSummary, {3490, 2469}, {4323, 2469}, 0, "n$-17.2"},
                          {"TOTAL:", &APCP.TotalSummary, {4115, 2677}, {4323, 2677}, 0, "n$-17.2"},
                      });
    b.add(rt::line(6).at(1542, 2667, 1281, 0));
    b.add(rt::line(6).at(4635, 2667, 1313, 0));
    b.add(rt::field(APCP.Remainder, "s9").at(6604, 2469).right());
    b.amount(rt::field(APCP.RemainderAmount, "n$-21.2").at(5771, 2677).right(), "n$-17.2");
}

// SPACE, PAGEBREAK and SEPARATOR.
void addSpacers(FormBuilder& b) {
    b.band("SPACE", 0);
    b.add(rt::caption(std::string(14, ' ')).at(0, 0));
    rt::ReportBand& pageBreak = b.band("PAGEBREAK", 0);
    pageBreak.pageBreakAfter = true;
    b.add(rt::caption(".      ").at(0, 0).size(4));
    b.band("SEPARATOR", 500);
    b.add(rt::caption("     ").at(0, 0, 3646, 208));
}

rt::ReportLayout letterSheet(int areaHeight) {
    rt::ReportLayout layout;
    layout.paper = rt::kLetter;
    layout.area = {250, 194, 8000, areaHeight};
    layout.font = {"Arial", 10, rt::kRegular, rt::kBlack};
    return layout;
}

}  // namespace

CheckFormLayout laserLayout() {
    CheckFormLayout form;
    form.report = letterSheet(11000);
    FormBuilder b(form);
    addLaserStub(b, kFullStub);
    addLaserStub(b, kSummaryStub);
    const VoidText void9039{"VOID**VOID**VOID**", 48, {594, 1625}, 6469, 698};
    const VoidText void9085{"VOID**VOID**VOID**", 48, {688, 594}, 6469, 677};
    const VoidText void9099{"VOID**VOID**VOID**VOID**", 36, {687, 1073}, 0, 0};
    addCheckFace(b, kCheck9039, 3333, false, kCheck9039.words, &kMagnetic9039);
    addVoidFace(b, kCheck9039, 3333, void9039, {302, 2896}, 2500, true, &kVoidMagnetic9039);
    addVoucher(b, kVoucher9039, 3333, kVoucher9039.company, kVoucher9039.linesY);
    addCheckFace(b, kCheck9039L, 3333, true, kCheck9039L.words, nullptr);
    addCheckFace(b, kCheck9085, 3333, false, kCheck9085.words, &kMagnetic9085);
    addVoidFace(b, kCheck9085, 3323, void9085, {302, 2406}, 4417, true, &kVoidMagnetic9085);
    addVoucher(b, kVoucher9085, 3323, kVoucher9085.company, kVoucher9085.linesY);
    addCheckFace(b, kCheck9099, 3240, false, kCheck9099.words, &kMagnetic9099);
    addVoidFace(b, kCheck9099, 3240, void9099, {260, 3062}, 4417, false, &kVoidMagnetic9099);
    addVoucher(b, kVoucher9099, 2865, kVoucher9099.company, kVoucher9099.linesY);
    addSpacers(b);
    return form;
}

CheckFormLayout laserBlankLayout() {
    CheckFormLayout form;
    form.report = letterSheet(10500);
    FormBuilder b(form);
    addBlankStub(b, kFullStub);
    addBlankStub(b, kSummaryStub);
    const VoidText void9039{"VOID**VOID**VOID**", 48, {594, 1625}, 6469, 698};
    const VoidText void9085{"VOID**VOID**VOID**", 48, {688, 594}, 6469, 677};
    const VoidText void9099{"VOID**VOID**VOID**VOID**", 36, {688, 875}, 0, 0};
    addCheckFace(b, kCheck9039, 3333, false, kCheck9039.words, nullptr);
    addVoidFace(b, kCheck9039, 3333, void9039, {302, 2896}, 2500, true, nullptr);
    addVoucher(b, kVoucher9039, 3333, kVoucher9099.company, kVoucher9099.linesY);
    addCheckFace(b, kCheck9085, 3333, true, {688, 917}, nullptr);
    addVoidFace(b, kCheck9085, 3333, void9085, {302, 2406}, 4417, true, nullptr);
    addVoucher(b, kVoucher9085, 3333, kVoucher9085.company, kVoucher9085.linesY);
    addCheckFace(b, kCheck9099, 3240, true, kCheck9099.words, nullptr);
    addVoidFace(b, kCheck9099, 3240, void9099, {260, 3062}, 4417, true, nullptr);
    addVoucher(b, kVoucher9099, 2865, kVoucher9099.company, kVoucher9099.linesY);
    addSpacers(b);
    rt::ReportBand& separator = b.band("SEPARATOR9099", 50);
    separator.width = 8000;
    b.add(rt::caption("     ").at(10, 10).size(4));
    return form;
}

}  // namespace vlmap::checkforms
