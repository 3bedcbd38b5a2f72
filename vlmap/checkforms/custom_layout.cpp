// The bands of the custom check layouts.

#include "vlmap/checkforms/custom_layout.h"

#include <array>
#include <span>

#include "suite/data/check_files.h"
#include "vlmap/checkforms/form_builder.h"
#include "vlmap/checkforms/stub_fields.h"

namespace vlmap::checkforms {

namespace {

constexpr const char* kVoucherCaption = "Non-Negotiable Electronic Funds Transfer Voucher For:";

// Where a face prints the payee block, the date and the amount.
struct FacePlaces {
    int payeeX, payeeY, payeeWidth;
    const char* payeePicture;
    std::array<int, 4> addressY;
    int dateX, dateY, amountX, amountY;
};

void addPayeeBlock(FormBuilder& b, const FacePlaces& f, bool voucher) {
    b.add(rt::field(APCP.VendorPrintName, voucher ? "s40" : f.payeePicture).at(f.payeeX, f.payeeY, f.payeeWidth));
    const rt::Text<40>* lines[] = {&APCP.Address1, &APCP.Address2, &APCP.Address3, &APCP.Address4};
    for (int i = 0; i < 4; ++i)
        b.add(rt::field(*lines[i], voucher && i < 3 ? "s40" : "s50").at(f.payeeX, f.addressY[i]));
    b.add(rt::field(APCP.CheckDate, "d1").at(f.dateX, f.dateY));
    b.add(rt::field(APCP.TotalNetAmount, "n$-21.2").at(f.amountX, f.amountY).right());
}

void addNumber(FormBuilder& b, int x, int y, bool hidden) {
    b.number(rt::field(APCP.CheckNumber, "s15").at(x, y).right(), hidden);
}

const StubColumn kAmounts[] = {StubColumn::Gross, StubColumn::DiscBkchg, StubColumn::Retained, StubColumn::Net};

void addTotals(FormBuilder& b, int y, const std::array<int, 4>& x, const char* picture) {
    const rt::Dec<15, 2>* totals[] = {&APCP.TotalGross, &APCP.TotalDiscountBackcharge, &APCP.TotalRetained,
                                      &APCP.TotalNetAmount};
    for (int k = 0; k < 4; ++k) b.add(rt::field(*totals[k], picture).at(x[k], y).right());
}

struct Labelled {
    const char* label;
    int labelX;
    const rt::Dec<15, 2>* value;
    int valueX, y;
};

void addLabelled(FormBuilder& b, std::initializer_list<Labelled> rows) {
    for (const Labelled& r : rows) {
        b.add(rt::caption(r.label).at(r.labelX, r.y));
        b.add(rt::field(*r.value, "n$-21.2").at(r.valueX, r.y).right());
    }
}

// ---- PrintAPCkCustom -----------------------------------------------------------

const FacePlaces kCustomFace{688, 1656, 0, "s50", {1833, 2010, 2177, 2344}, 4938, 1104, 5708, 1104};

void addCustomStub(FormBuilder& b, bool full) {
    rt::ReportBand& band = b.band(full ? "STUB" : "STUBS", 3083);
    if (!full) band.x = band.y = 10;
    b.add(rt::field(APCP.CheckDate, "d1").at(6250, -125));
    b.number(rt::field(APCP.CheckNumber, "s10").at(7167, -125).decimal(12), full);
    const char* headings[] = {"INVOICE#", "DATE", "DESCRIPTION", "GROSS"};
    const int headingX[] = {0, 1125, 2531, 4021};
    for (int i = 0; i < 4; ++i) b.add(rt::caption(headings[i]).at(headingX[i], 94));
    b.add(rt::caption(full ? "NOT PAID" : "DISC/BKCHG").at(full ? 5021 : 4813, 94));
    b.add(rt::caption(full ? "DISCOUNT" : "RETAINED").at(full ? 6031 : 6042, 94));
    b.add(rt::caption("NET AMT.").at(7333, 94));
    const int x[] = {2948, 4083, 5146, 6396};
    for (int n = 1; n <= (full ? 15 : 7); ++n) {
        const int y = blankStubLineY(n);
        b.add(stubField(StubColumn::Invoice, n, "s30").at(0, y, 927, 208));
        b.add(stubField(StubColumn::Date, n, n == 1 ? "d1" : "d1b").at(885, y).right());
        b.add(stubField(StubColumn::Description, n, "s25").at(1542, y).right());
        for (int k = 0; k < 4; ++k) b.add(stubField(kAmounts[k], n, "n$-21.2B").at(x[k], y).right());
    }
    b.add(rt::line().at(0, 2729, 8000, 0));
    b.add(rt::field(APCP.VendorName, "s45").at(0, 2760, 3281));
    addTotals(b, 2760, {2948, 4083, 5146, 6396}, "n$-21.2");
    if (full) return;
    b.add(rt::caption("PAYMENT SUMMARY FOR:").at(0, 1615));
    b.add(rt::field(APCP.CostCodeDescription, "s40").at(1938, 1615, 2917));
    b.add(rt::caption("JOB:").at(5000, 1615));
    b.add(rt::field(APCP.JobString, "s30").at(5417, 1615, 2031, 208));
    addLabelled(b, {
                       {"PAYMENTS:", 3792, &APCP.PaymentSummary, 4313, 1813},
                       {"DISC. TAKEN:", 3688, &APCP.DiscountTakenSummary, 4313, 1979},
                       {"ORIGINAL CONTRACT:", 10, &APCP.OriginalBudget, 1208, 2146},
                       {"RETAINED:", 3854, &APCP.RetainageSummary, 4313, 2146},
                       {"CHANGE ORDERS:", 260, &APCP.ChangeOrders, 1208, 2313},
                       {"BACKCHARGED:", 3490, &APCP.BackchargeSummary, 4313, 2313},
                       {"CURRENT CONTRACT:", 0, &APCP.CurrentContract, 1208, 2521},
                       {"TOTAL:", 4115, &APCP.TotalSummary, 4313, 2521},
                   });
    b.add(rt::field(APCP.Remainder, "s9").at(6604, 2313).right());
    b.add(rt::line().at(1542, 2500, 1281, 0));
    b.add(rt::line().at(4635, 2500, 1313, 0));
    b.add(rt::field(APCP.RemainderAmount, "n$-21.2").at(5760, 2521).right());
}

// ---- PrintAPCkCustomQX ---------------------------------------------------------

const FacePlaces kQXFace{958, 1875, 4094, "s80", {2052, 2229, 2396, 2563}, 5281, 1875, 5740, 1875};

void addQXStub(FormBuilder& b, bool full) {
    b.band(full ? "STUBARIAL" : "STUBSARIAL", 4833, {"Arial Narrow", 10, rt::kRegular, rt::kBlack});
    struct Block {
        int first, last, invoiceX, grossX;
        std::array<int, 10> y;
    };
    const Block fullBlocks[] = {{1, 10, 292, 969, {771, 927, 1083, 1240, 1396, 1552, 1708, 1865, 2021, 2177}},
                                {11, 17, 3052, 3740, {771, 927, 1083, 1240, 1396, 1552, 1708}}};
    const Block summaryBlock{1, 9, 292, 979, {750, 906, 1063, 1219, 1375, 1531, 1688, 1844, 2000}};
    for (const Block& k : full ? std::span<const Block>(fullBlocks) : std::span<const Block>(&summaryBlock, 1))
        for (int n = k.first; n <= k.last; ++n) {
            const int y = k.y[n - k.first];
            b.add(stubField(StubColumn::Invoice, n, "s30").at(k.invoiceX, y, 865, 188));
            b.add(stubField(StubColumn::Gross, n, "n$-21.2B").at(k.grossX, y).right());
        }
    addTotals(b, 2563, {375, 2313, 4625, 6604}, "n$-21.2b");
    if (full) return;
    b.add(rt::caption("PAYMENT SUMMARY FOR:").at(2677, 750));
    b.add(rt::field(APCP.CostCodeDescription, "s40").at(4198, 750, 2917));
    b.add(rt::caption("JOB:").at(2677, 906));
    b.add(rt::field(APCP.JobString, "s30").at(2990, 906, 2031, 208));
    b.add(rt::field(APCP.Expiration1, "s60").at(2667, 1063));
    b.add(rt::field(APCP.Expiration2, "s60").at(2667, 1219));
    addLabelled(b, {
                       {"PAYMENTS:", 6021, &APCP.PaymentSummary, 6385, 1219},
                       {"DISC. TAKEN:", 5927, &APCP.DiscountTakenSummary, 6385, 1375},
                       {"ORIGINAL CONTRACT:", 2688, &APCP.OriginalBudget, 3677, 1531},
                       {"RETAINED:", 6063, &APCP.RetainageSummary, 6385, 1531},
                       {"CHANGE ORDERS:", 2896, &APCP.ChangeOrders, 3677, 1688},
                       {"BACKCHARGED:", 5771, &APCP.BackchargeSummary, 6385, 1688},
                       {"CURRENT CONTRACT:", 2656, &APCP.CurrentContract, 3677, 2000},
                       {"TOTAL:", 6271, &APCP.TotalSummary, 6385, 2000},
                   });
    b.add(rt::line(6).at(4167, 1917, 833, 0));
    b.add(rt::line(6).at(6865, 1917, 833, 0));
}

// The never-printed SPACE band both layouts carry.
void addSpace(FormBuilder& b) {
    b.band("SPACE", 500);
    b.add(rt::caption("     ").at(0, 0, 3646, 208));
}

}  // namespace

CheckFormLayout customLayout() {
    CheckFormLayout form;
    form.report.paper = {8500, 7000};
    form.report.area = {250, 354, 8000, 7000};
    form.report.font = {"Arial", 10, rt::kRegular, rt::kBlack};
    FormBuilder b(form);
    addCustomStub(b, false);
    addCustomStub(b, true);
    b.band("VOIDCHECK", 3333);
    addNumber(b, 5896, 240, false);
    b.add(rt::caption("VOID**VOID**VOID**").at(688, 510).size(48));
    addPayeeBlock(b, kCustomFace, false);
    addSpace(b);
    b.band("CHECK", 3333);
    addNumber(b, 5896, 240, true);
    b.add(rt::field(APCP.AmountInWords, "s120").at(688, 813, 7396, 260));
    addPayeeBlock(b, kCustomFace, false);
    b.band("EFTCHECK", 3333);
    addCompanyBlock(b, 0, 63, 271, {260, 396, 531, 667});
    addNumber(b, 5896, 240, false);
    b.add(rt::caption(kVoucherCaption).at(688, 813).size(12));
    addPayeeBlock(b, kCustomFace, true);
    b.add(rt::caption("**** Non-Negotiable ****").at(4979, 2167).size(18).bold());
    return form;
}

CheckFormLayout customQXLayout() {
    CheckFormLayout form;
    form.report.paper = {8500, 8500};
    form.report.area = {250, 10, 8000, 8500};
    form.report.font = {"Courier", 10, rt::kRegular, rt::kBlack};
    FormBuilder b(form);
    const rt::ReportFont face{"Arial Narrow", 12, rt::kRegular, rt::kBlack};
    addSpace(b);
    addQXStub(b, true);
    addQXStub(b, false);
    b.band("CHECKARIAL", 3333, face);
    addNumber(b, 6167, 656, true);
    b.add(rt::field(APCP.AmountInWords, "s120").at(625, 1448, 7396, 260));
    addPayeeBlock(b, kQXFace, false);
    b.band("VOIDCHECKARIAL", 3333, face);
    addNumber(b, 6167, 646, true);
    b.add(rt::caption("VOID**VOID**VOID**VOID**").at(490, 1229).size(36));
    addPayeeBlock(b, kQXFace, false);
    b.band("EFTCHECK", 3333, face);
    addCompanyBlock(b, 0, 63, 271, {260, 396, 531, 667});
    addNumber(b, 6167, 656, true);
    b.add(rt::caption(kVoucherCaption).at(625, 1448).face("Arial", 12));
    addPayeeBlock(b, kQXFace, true);
    b.add(rt::caption("**** Non-Negotiable ****").at(4979, 2219).size(18).bold());
    return form;
}

}  // namespace vlmap::checkforms
