// Print1096: the 1096 transmittal on preprinted stock, one form for the
// 1099-MISC forms and one for the 1099-INT forms of the print run, as
// WHICH1096 names them, from the totals and counts the forms' runs left.

#include <string>
#include <vector>

#include "runtime/report/report.h"
#include "suite/data/access.h"
#include "suite/data/globals.h"
#include "suite/data/report_files.h"
#include "suite/data/system_files.h"
#include "suite/data/vendor_files.h"
#include "vlmap/frame/company_record.h"
#include "vlmap/frame/road/format_report.h"
#include "vlmap/tax1099/form_drawing.h"
#include "vlmap/tax1099/print_1099_forms.h"
#include "vlmap/tax1099/tax1099_state.h"

namespace vlmap::tax1099 {

namespace {

constexpr const char* kFormBand = "DETAILBAND";
// The left edges of the two marks are shared by the band's layout and by Body, which adds the
// nudge to them, so a nudge is always measured from where the band first put the mark.
constexpr int kMiscMarkX = 1146;
constexpr int kIntMarkX = 6950;

// These texts sit in a struct of their own so that it can be the first base of Summary1096. Bases
// are built in the order listed, so the strings exist before FormatReport's constructor is handed
// a band with fields on them. Body fills them later, ahead of the first print.
struct SummaryTexts {
    std::string companyName, address1, address2, payerThree, contact, phone, email, fax, payerID;
    rt::Text<1> finalReturn;
};

rt::ReportBand formBand(const SummaryTexts& t) {
    return {.name = kFormBand,
            .width = 7500,
            .height = 8000,
            .controls = {
                rt::field(t.companyName, "s40").at(437, 781),
                rt::field(t.address1, "s50").at(437, 1281),
                rt::field(t.address2, "s50").at(437, 1458),
                rt::field(t.payerThree, "s50").at(437, 1792),
                rt::field(t.contact, "s50").at(437, 2125),
                rt::field(t.phone, "s14").at(3115, 2125),
                rt::field(t.email, "s50").at(427, 2458),
                rt::field(t.fax, "s14").at(3115, 2458),
                rt::field(t.payerID, "s12").at(427, 2792),
                rt::field(COUNT1099, "n5").at(3062, 2792).right(),
                rt::caption("0.00").at(4604, 2792),
                rt::field(TOTAL1099, "n21.2b").at(5021, 2792).right(),
                rt::field(t.finalReturn, "s1").at(6948, 2990),
                rt::field(INTPRINTED, "s1").at(kIntMarkX, 3583).named("IntMark"),
                rt::field(MISCPRINTED, "s1").at(kMiscMarkX, 4250).named("MiscMark"),
            }};
}

// The spacers above a form by the 1096's "Print Height": "Higher" 1 ...
// "Lowest" 4, none for "Highest" or any other text.
int spacersAbove(std::string_view height) {
    constexpr std::string_view kHeights[] = {"Higher", "Normal", "Lower", "Lowest"};
    const std::string text = rt::CLIP(height);
    // The place in the list gives the count: "Lower" is found at i = 2 and returns 3, which at 107
    // a spacer moves the form down by 321.
    for (int i = 0; i < 4; ++i)
        if (text == kHeights[i]) return i + 1;
    return 0;
}

class Summary1096 : private SummaryTexts, public FormatReport {
public:
    Summary1096()
        : FormatReport(FormRunSettings("Print1096", "\\1096.pdf", {500, 250, 7500, 10260}, std::nullopt, &APV), {},
                       WithSpacers({formBand(*this)}, 107)) {
        Files().Add(Access.APLIMITS);
        Files().Add(Access.SYSTEMS);
        Files().Add(Access.APVENDOR);
    }

private:
    // The limits record is read first because the Limits1099 values below depend on it, and the
    // company record is read before SYS is used. The forms are printed only once all texts are
    // set.
    void Body() override {
        ReadFormSettings();
        rt::Report& report = ThisReport();
        // Each nudge step shifts both marks sideways by 100: a nudge of 2 puts MiscMark at 1346
        // and IntMark at 7150. The heights repeat those in formBand, as setPosition takes both
        // coordinates; change them together.
        if (const std::int32_t nudge = Limits1099::nudge(); nudge != 0) {
            report.setPosition("MiscMark", kMiscMarkX + nudge * 100, 4250);
            report.setPosition("IntMark", kIntMarkX + nudge * 100, 3583);
        }
        finalReturn = Limits1099::finalReturn() ? "X" : "";
        contact = Limits1099::contactName().str();
        email = Limits1099::contactEmail().str();
        ReadCompanyRecord();
        companyName = SYS.COMPANYNAME.str();
        address1 = SYS.ADDRESS1.str();
        address2 = SYS.ADDRESS2.str();
        const std::string city = rt::CLIP(SYS.City.str());
        // "Reno", "NV" and "89501" give "Reno, NV 89501". An empty city drops its comma too,
        // leaving "NV 89501".
        payerThree = (city.empty() ? "" : city + ", ") + rt::CLIP(SYS.State.str()) + " " + rt::CLIP(SYS.ZipCode.str());
        phone = SYS.PHONE.str();
        fax = SYS.FAX.str();
        payerID = SYS.FEDTAXID.str();
        const int spacers = spacersAbove(Limits1099::height1096().str());
        // Prints one form. The count, total and marks are globals the band's fields show, so they
        // are set before the band is printed, and both marks are set each time so that the first
        // form's X does not stay on the second.
        auto summary = [&](std::uint16_t count, const rt::Dec<15, 2>& total, bool misc) {
            for (int i = 0; i < spacers; ++i) report.print(kSpaceBand);
            COUNT1099 = count;
            TOTAL1099 = total.value();
            MISCPRINTED = misc ? "X" : "";
            INTPRINTED = misc ? "" : "X";
            report.print(kFormBand);
        };
        // 'B' prints the MISC form, a page break and the INT form; 'M' or 'I' prints its one form
        // with no break. Any other value prints nothing.
        if (WHICH1096 == 'B' || WHICH1096 == 'M') summary(MISCCOUNT, MISCTOTAL, true);
        if (WHICH1096 == 'B') report.print(kPageBreakBand);
        if (WHICH1096 == 'B' || WHICH1096 == 'I') summary(INTCOUNT, INTTOTAL, false);
    }
};

}  // namespace

}  // namespace vlmap::tax1099

void Print1096() { vlmap::tax1099::Summary1096().Run(); }
