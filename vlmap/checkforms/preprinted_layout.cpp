// The bands of a preprinted stock: STUBSARIAL, STUBARIAL, CHECKARIAL,
// VOIDCHECKARIAL and EFTCHECK.

#include "vlmap/checkforms/preprinted_layout.h"

#include <string>

#include "runtime/decimal.h"
#include "suite/data/check_files.h"
#include "vlmap/checkforms/form_builder.h"
#include "vlmap/checkforms/form_globals.h"
#include "vlmap/checkforms/stub_fields.h"

namespace vlmap::checkforms {

namespace {

const rt::ReportFont kStubFont{"Arial Narrow", 10, rt::kRegular, rt::kBlack};
const rt::ReportFont kFaceFont{"Arial Narrow", 12, rt::kRegular, rt::kBlack};
constexpr const char* kVoid = "VOID**VOID**VOID**VOID**";
constexpr const char* kVoucherCaption = "Non-Negotiable Electronic Funds Transfer Voucher For:";

// The amount-paid total of a stock whose amount-paid column nothing fills.
const rt::Decimal kNoAmount{};

rt::ReportControl aligned(rt::ReportControl c, bool left) {
    return left ? std::move(c).left() : std::move(c).right();
}

void addAddresses(FormBuilder& b, int x, const std::array<int, 4>& y, const std::array<const char*, 4>& pictures) {
    const rt::Text<40>* lines[] = {&APCP.Address1, &APCP.Address2, &APCP.Address3, &APCP.Address4};
    for (int i = 0; i < 4; ++i) b.add(rt::field(*lines[i], pictures[i]).at(x, y[i]));
}

void addCheckFace(FormBuilder& b, const PreprintedStock& s) {
    const CheckFace& f = s.check;
    b.band("CHECKARIAL", s.checkHeight, kFaceFont);
    b.number(aligned(rt::field(APCP.CheckNumber, "s15").at(f.number.x, f.number.y), f.numberLeft),
             s.hides == HiddenNumbers::CheckAndVoucher);
    b.add(rt::field(APCP.CheckDate, f.datePicture).at(f.date.x, f.date.y));
    b.amount(rt::field(APCP.TotalNetAmount, f.amountPicture).at(f.amount.x, f.amount.y).right(),
             s.currency.checkAmount);
    b.add(rt::field(APCP.AmountInWords, f.wordsPicture).at(f.words.x, f.words.y, 7396, 260));
    b.add(rt::field(APCP.VendorPrintName, f.payeePicture).at(f.payee.x, f.payee.y, f.payeeWidth, 260));
    addAddresses(b, f.addressX, f.addressY, {f.addressPicture, f.addressPicture, f.addressPicture, f.addressPicture});
    b.add(rt::field(APCP.AccountStringCheckFace, f.accountPicture).at(f.account.x, f.account.y, f.accountWidth));
}

void addVoidFace(FormBuilder& b, const PreprintedStock& s) {
    const CheckFace& f = s.check;
    const VoidFace& v = s.voidFace;
    b.band("VOIDCHECKARIAL", s.voidHeight, kFaceFont);
    b.add(rt::caption(kVoid).at(v.voidText.x, v.voidText.y).size(36));
    b.number(aligned(rt::field(APCP.CheckNumber, "s15").at(v.number.x, v.number.y), f.numberLeft),
             s.hides == HiddenNumbers::FullStubAndVoid);
    b.add(rt::field(APCP.CheckDate, v.datePicture).at(v.date.x, v.date.y));
    b.amount(rt::field(APCP.TotalNetAmount, v.amountPicture).at(v.amount.x, v.amount.y).right(),
             s.currency.voidAmount);
    b.add(rt::field(APCP.VendorPrintName, v.payeePicture).at(f.payee.x, f.payee.y, v.payeeWidth, 260));
    addAddresses(b, f.addressX, f.addressY, {"s50", "s50", "s50", "s50"});
    const At account = v.account.x >= 0 ? v.account : f.account;
    b.add(rt::field(APCP.AccountStringCheckFace, f.accountPicture).at(account.x, account.y, f.accountWidth));
}

void addVoucherFace(FormBuilder& b, const PreprintedStock& s) {
    const VoucherFace& v = s.voucher;
    b.band("EFTCHECK", s.voucherHeight, kFaceFont);
    addCompanyBlock(b, 0, 63, 271, {260, 396, 531, 667});
    b.number(rt::field(APCP.CheckNumber, "s15").at(v.number.x, v.number.y).right(),
             s.hides == HiddenNumbers::CheckAndVoucher);
    b.add(rt::field(APCP.CheckDate, "d1").at(v.date.x, v.date.y));
    b.add(rt::caption(kVoucherCaption).at(v.caption.x, v.caption.y).face("Arial", 12));
    b.amount(rt::field(APCP.TotalNetAmount, v.amountPicture).at(v.amount.x, v.amount.y).right(),
             s.currency.voucherAmount);
    b.add(rt::field(APCP.VendorPrintName, v.payeePicture).at(v.payee.x, v.payee.y));
    addAddresses(b, v.addressX, v.addressY, v.addressPictures);
    b.add(rt::field(APCP.AccountStringCheckFace, v.accountPicture).at(v.account.x, v.account.y, v.accountWidth, 240));
    b.add(rt::caption("**** Non-Negotiable ****").at(4979, 2167).size(18).bold());
}

void addHeadings(FormBuilder& b, const Headings& h, bool full) {
    if (!h.present) return;
    const int y = full ? h.fullY : h.summaryY;
    auto at = [y](At p) { return p.y ? p.y : y; };
    const At invoice = full ? h.invoiceFull : h.invoiceSummary;
    b.add(rt::caption(full ? h.invoiceFullText : "INVOICE#").at(invoice.x, at(invoice)));
    if (full)
        b.add(rt::caption("DATE").at(h.dateFull.x, at(h.dateFull)));
    else
        b.add(rt::caption("DATE").at(h.dateSummaryX, y));
    b.add(rt::caption("DESCRIPTION").at(h.description, y));
    b.add(rt::caption("GROSS").at(h.gross, y));
    b.add(rt::caption(full ? "NOT PAID" : "DISC/BKCHG").at(h.notPaid[full ? 0 : 1], y));
    b.add(rt::caption(full ? "DISC / RET" : "RETAINED").at(h.discRet[full ? 0 : 1], y));
    b.add(rt::caption(full ? "NET AMT." : h.summaryNetText).at(h.net[full ? 0 : 1], y));
}

void addStubHead(FormBuilder& b, const PreprintedStock& s, bool full) {
    const StubHead& h = s.head;
    rt::ReportControl account = rt::field(APCP.AccountString, "s40").at(h.account.x, h.account.y);
    if (full && h.accountUnderlined) account = std::move(account).styled(rt::kUnderline);
    b.add(std::move(account));
    if (h.date.x >= 0)
        b.add(h.runDate ? rt::field(CHECKDATE, "d1").at(h.date.x, h.date.y)
                        : rt::field(APCP.CheckDate, "d1").at(h.date.x, h.date.y));
    if (h.number.x >= 0)
        b.number(rt::field(APCP.CheckNumber, "s15").at(h.number.x, h.number.y),
                 s.hides == HiddenNumbers::BothStubs || (full && s.hides == HiddenNumbers::FullStubAndVoid));
}

void addStubLines(FormBuilder& b, const PreprintedStock& s, const StubColumns& c, const StubLines& l) {
    const StubColumn amounts[] = {StubColumn::Gross, StubColumn::DiscBkchg, StubColumn::Retained, StubColumn::Net};
    for (int n = 1; n <= l.count; ++n) {
        const int y = lineY(n, l.count, l.first, l.last);
        rt::ReportControl invoice = stubField(StubColumn::Invoice, n, "s30");
        b.add(s.xRow ? std::move(invoice).at(c.invoice, y, 844, 188) : std::move(invoice).at(c.invoice, y));
        b.add(stubField(StubColumn::Date, n, n == 1 ? "d1" : "d1b").at(c.date, y).right());
        if (c.description >= 0) b.add(stubField(StubColumn::Description, n, c.descriptionPicture).at(c.description, y));
        for (int k = 0; k < 4; ++k)
            if (c.amounts[k] >= 0)
                b.amount(stubField(amounts[k], n, n == 1 ? l.firstPicture : l.otherPicture).at(c.amounts[k], y).right(),
                         n == 1 ? s.currency.firstLine : s.currency.otherLines);
    }
}

void addStubFoot(FormBuilder& b, const PreprintedStock& s, const StubColumns& c, const StubFoot& f, bool full) {
    const Totals& t = f.totals;
    const rt::Dec<15, 2>* totals[] = {&APCP.TotalGross, &APCP.TotalDiscountBackcharge, &APCP.TotalRetained,
                                      &APCP.TotalNetAmount};
    const CurrencyRoles& r = s.currency;
    const char* roles[] = {r.totalsGrossNet, r.totalsDiscRetained, r.totalsDiscRetained,
                           full && *r.fullTotalNet ? r.fullTotalNet : r.totalsGrossNet};
    for (int k = 0; k < 4; ++k) {
        const Amount& a = t.columns[k];
        if (a.x < 0) continue;
        const int y = k == 0 && t.grossY ? t.grossY : t.y;
        b.amount(rt::field(*totals[k], a.picture).at(a.x, y).right(), roles[k]);
    }
    if (c.amountPaid >= 0)
        b.amount(rt::field(kNoAmount, "n$-21.2").at(c.amountPaid, t.y).right(), r.totalsDiscRetained);
    if (!full && s.totalsCaptionX >= 0) b.add(rt::caption("Totals this Check:").at(s.totalsCaptionX, t.y));
    if (f.rule.x >= 0) b.add(rt::line(6).at(f.rule.x, f.rule.y, f.rule.width, 0));
    if (f.vendorName.x >= 0) b.add(rt::field(APCP.VendorName, "s50").at(f.vendorName.x, f.vendorName.y));
}

rt::ReportControl label(const char* text, At at, int box) {
    return box > 0 ? rt::caption(text).at(at.x, at.y, box).right() : rt::caption(text).at(at.x, at.y);
}

void addSummaryBlock(FormBuilder& b, const PreprintedStock& s) {
    const SummaryBlock& k = s.block;
    const CurrencyRoles& r = s.currency;
    b.add(rt::caption("PAYMENT SUMMARY FOR:").at(k.heading.x, k.heading.y));
    b.add(rt::field(APCP.CostCodeDescription, k.costCodePicture).at(k.costCodeX, k.heading.y));
    b.add(rt::caption("JOB:").at(k.jobLabelX, k.heading.y));
    b.add(rt::field(APCP.JobString, "s30").at(k.jobX, k.heading.y));
    b.add(rt::field(APCP.Expiration1, "s60").at(k.expirationX, k.expirationY[0]));
    b.add(rt::field(APCP.Expiration2, "s60").at(k.expirationX, k.expirationY[1]));
    const char* rightLabels[] = {"PAYMENTS:", "DISC. TAKEN:", "RETAINED:", "BACKCHARGED:", "TOTAL:"};
    const rt::Dec<15, 2>* rightValues[] = {&APCP.PaymentSummary, &APCP.DiscountTakenSummary, &APCP.RetainageSummary,
                                           &APCP.BackchargeSummary, &APCP.TotalSummary};
    for (int i = 0; i < 5; ++i) {
        b.add(label(rightLabels[i], k.rightLabels[i], k.rightLabelBox));
        b.amount(rt::field(*rightValues[i], k.amountPicture).at(k.rightValueX, k.rightLabels[i].y).right(),
                 r.summaryBlock);
    }
    b.add(rt::field(APCP.Remainder, "s9").at(k.remainder.x, k.remainder.y));
    b.amount(rt::field(APCP.RemainderAmount, k.remainderPicture).at(k.remainderAmount.x, k.remainderAmount.y).right(),
             *r.remainderAmount ? r.remainderAmount : r.summaryBlock);
    const char* leftLabels[] = {"ORIGINAL CONTRACT:", "CHANGE ORDERS:", "CURRENT CONTRACT:"};
    const rt::Dec<15, 2>* leftValues[] = {&APCP.OriginalBudget, &APCP.ChangeOrders, &APCP.CurrentContract};
    const char* leftPictures[] = {k.contractPicture, k.changeOrdersPicture, k.contractPicture};
    for (int i = 0; i < 3; ++i) {
        b.add(label(leftLabels[i], k.leftLabels[i], k.leftLabelBox));
        const int y = k.leftValueY[i] ? k.leftValueY[i] : k.leftLabels[i].y;
        b.amount(rt::field(*leftValues[i], leftPictures[i]).at(k.leftValueX, y).right(), r.contracts);
    }
    for (const Rule& rule : {k.changeOrdersRule, k.totalRule}) b.add(rt::line(6).at(rule.x, rule.y, rule.width, 0));
}

void addStub(FormBuilder& b, const PreprintedStock& s, bool full) {
    b.band(full ? "STUBARIAL" : "STUBSARIAL", s.stubHeight, kStubFont);
    if (s.xRow) b.add(rt::caption(std::string(99, 'X')).at(0, 281));
    addStubHead(b, s, full);
    addHeadings(b, s.headings, full);
    const StubColumns& columns = full ? s.fullColumns : s.summaryColumns;
    addStubLines(b, s, columns, full ? s.fullLines : s.summaryLines);
    addStubFoot(b, s, columns, full ? s.fullFoot : s.summaryFoot, full);
    if (!full) addSummaryBlock(b, s);
}

}  // namespace

CheckFormLayout preprintedLayout(const PreprintedStock& stock) {
    CheckFormLayout form;
    form.report.paper = {8500, 7000};
    form.report.area = {250, 10, stock.areaWidth, 7000};
    form.report.font = {"Courier", 10, rt::kRegular, rt::kBlack};
    FormBuilder b(form);
    addStub(b, stock, false);
    addStub(b, stock, true);
    addCheckFace(b, stock);
    addVoidFace(b, stock);
    addVoucherFace(b, stock);
    return form;
}

}  // namespace vlmap::checkforms
