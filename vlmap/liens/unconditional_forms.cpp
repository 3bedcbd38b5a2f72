// The four unconditional waiver forms: the vendor states that the payment
// was received. A progress is a short release with the waiver's date and the
// payee; A final releases labor, services, equipment and material and the
// bonds; the B forms follow the statutory wording with its NOTICE.

#include <string>

#include "runtime/text.h"
#include "suite/data/globals.h"
#include "suite/data/jc_files.h"
#include "suite/data/payment_files.h"
#include "suite/data/system_files.h"
#include "suite/data/vendor_files.h"
#include "vlmap/frame/place_names.h"
#include "vlmap/liens/services.h"
#include "vlmap/liens/waiver_form.h"
#include "vlmap/liens/waiver_layout.h"
#include "vlmap/liens/waiver_texts.h"

namespace vlmap {

namespace {

using namespace waiverlayout;

constexpr const char* kBy = "By:___________________________________";


// ---- A progress ----------------------------------------------------------

Controls progressA(const WaiverValues& v) {
    // The engine builds the controls once, before any waiver is read, and fills the values again
    // for each page. The layout must therefore not branch on what v holds: at this point its texts
    // are blank.
    Controls c;
    c.push_back(rt::caption("UNCONDITIONAL WAIVER AND RELEASE UPON PAYMENT").at(229, 0).size(12).bold());
    c.push_back(rt::field(v.date, "D01").at(5135, 0));
    c.push_back(rt::caption("To:").at(0, 594));
    // Needs the form's payee switch: without it the engine leaves this text blank. It may name a
    // co-payee too, while the signature below carries the vendor's name alone.
    c.push_back(rt::field(v.payee, "s200").at(271, 594));
    c.push_back(Paragraph(v.paragraph[0], {0, 1167, 5990, 521}));
    c.push_back(rt::field(SYS.COMPANYNAME, "s40").at(427, 1813));
    // The three numbers are the tops of the three address lines, all at the left edge of the
    // company name. AddressLines puts filled lines first, so a missing street leaves its gap at
    // the bottom and not in the middle.
    AddLines(c, v.company, 427, {1979, 2146, 2302});
    c.push_back(rt::caption("For job located at:").at(0, 2760));
    c.push_back(rt::field(JCH.JobName, "s50").at(427, 3021));
    AddLines(c, v.job, 427, {3188, 3354, 3521});
    c.push_back(Paragraph(v.paragraph[1], {0, 3948, 6000, 1302}));
    c.push_back(rt::caption("Dated this _________ day of ____________________,  ______________").at(0, 5552, 5698, 240));
    c.push_back(rt::field(APV.VendorName, "s50").at(0, 5844));
    c.push_back(rt::caption(kBy).at(0, 6135));
    c.push_back(rt::caption("**Lien Waivers need to be returned before next payment will be processed.").at(0, 6531));
    c.push_back(Paragraph(v.paragraph[2], {0, 7000, 5990, 1042}));
    return c;
}

// Fills three of the four paragraphs, the ones progressA places; the engine has emptied all four
// beforehand, so the last stays blank.
void progressAParagraphs(WaiverValues& v) {
    // The amount is spliced in as text, so it takes its currency form from AmountText and not from
    // a control's picture. That is why this form lists no currency control.
    v.paragraph[0] = "The undersigned has been paid and has received a payment in the sum of " + AmountText(APLW.Amount) +
                     " for labor, services, equipment or material furnished to";
    v.paragraph[1] = std::string(waivertext::kProTantoRelease) + DateText(APLW.CutoffDate, "d01") +
                     " only and does not cover any " +
                     "retentions retained before or after release date or items furnished after this date.";
    v.paragraph[2] = std::string(waivertext::kCivilCodeNote);
}

// ---- A final -------------------------------------------------------------

Controls finalA(const WaiverValues& v) {
    // Places no address lines, which is why its caller switches them off; the company's address is
    // part of the release sentence instead.
    Controls c;
    c.push_back(rt::caption("FINAL AND UNCONDITIONAL RELEASE OF LABOR, SERVICES,").at(510, 0).size(12).bold());
    c.push_back(rt::caption("EQUIPMENT AND/OR MATERIAL").at(1688, 208).size(12).bold());
    c.push_back(rt::caption("Date:").at(0, 729));
    c.push_back(rt::field(v.date, "D01").at(417, 729));
    c.push_back(rt::field(APV.VendorName, "s50").at(0, 1042).size(14).styled(rt::kBold | rt::kUnderline));
    c.push_back(rt::caption("(Material Vendor or Equipment Supplier)").at(0, 1281));
    c.push_back(Paragraph(v.paragraph[0], {0, 1667, 6000, 1771}));
    c.push_back(Paragraph(v.paragraph[1], {0, 3948, 6000, 1302}));
    c.push_back(rt::field(APV.VendorName, "s50").at(10, 5323).size(14).styled(rt::kBold | rt::kUnderline));
    c.push_back(rt::caption("(Material Vendor or Equipment Supplier of subcontractor)").at(0, 5552));
    c.push_back(rt::caption(kBy).at(0, 6115).bold());
    c.push_back(rt::caption("Title:___________________________________").at(0, 6479, 3167, 240).bold());
    c.push_back(rt::caption("Dated:___________________________________").at(0, 6844, 3167, 240).bold());
    return c;
}

// Appends `more` to the text without its trailing blanks.
void append(std::string& text, std::string_view more) {
    // Cutting the blanks first lets each piece bring its own leading blank or comma without
    // doubling the space. Trailing blanks of `more` stay until the next call cuts them: "as: "
    // followed by " located in" gives "as: located in".
    text = rt::CLIP(text);
    text += more;
}

// The release of the job's place, the company and its address, up to the
// cutoff date, in six steps.
std::string finalARelease() {
    const std::string job = Trimmed(JCH.JobName.str());
    const std::string city = Trimmed(JCH.City.str());
    // Whether a state was entered is decided by the code in the job's row, while the text prints
    // the name PlaceName answers for that code.
    const bool state = !rt::CLIP(JCH.State.str()).empty();
    const std::string stateName = Trimmed(PlaceName(JCH.State.str()).value_or(""));
    std::string text = "Acknowledges receipt of payment in the amount of IN FULL for labor, services, equipment and/or "
                       "material furnished to the property known and described as: " +
                       job;
    // The place is worded by what is filled: city "Mesa" alone gives " located in Mesa", with a
    // state ", " and its name follow, a state alone follows "located in" directly, and with
    // neither the phrase is left out.
    if (!city.empty() || state) {
        append(text, " located in");
        if (!city.empty()) {
            append(text, " " + city);
            if (state) append(text, ", " + stateName);
        } else {
            append(text, " " + stateName);
        }
    }
    // The name is the signed-on company's, while the address that follows is read from the SYS
    // record, so ReadCompanyRecord must have filled that buffer.
    append(text, " and does hereby release " + SignedOnCompany());
    // Blank parts are passed over with their comma: street "12 Main St", no second street, city
    // "Mesa", no state and ZIP "85201" add ", 12 Main St, Mesa, 85201".
    for (const std::string& part :
         {SYS.ADDRESS1.str(), SYS.ADDRESS2.str(), SYS.City.str(), SYS.State.str(), SYS.ZipCode.str()})
        if (!rt::CLIP(part).empty()) append(text, ", " + rt::CLIP(part));
    append(text,
           " pro tanto any mechanic's lien, stop notice, claims and/or demands for or on account of labor, "
           "services, equipment and/or materials furnished by the undersigned up to and including " +
               DateText(APLW.CutoffDate, "d8"));
    append(text, " purchased by " + SignedOnCompany() + " for use in, or on the " + job + " property.");
    return text;
}

// Only two paragraphs are set, the two boxes finalA places. Both read the job's buffer, which the
// engine has loaded for the current waiver.
void finalAParagraphs(WaiverValues& v) {
    v.paragraph[0] = finalARelease();
    v.paragraph[1] = std::string(waivertext::kBondingRelease) + rt::CLIP(JCH.JobName.str()) + " project.";
}

// ---- B progress and B final ------------------------------------------------

// What differs between the two B layouts.
struct BPlaces {
    // Chooses more than the heading: where the first paragraph stands, whether the amount is in
    // the opening sentence or on its own line near the foot, and the width of the company caption.
    bool final;
    // Shared by the company's lines and the job site's, so both blocks stay in one column.
    int companyLeft, companyWidth;
    // The boxes of the second and third paragraphs; the first and fourth are placed in formB
    // itself.
    rt::ReportBox second, third;
    // Tops of the lines below the paragraphs, except vendorX, which is the left edge of the
    // vendor's name on the company line.
    int dateY, companyY, vendorX, byY, titleY, fourthY, citationY;
};
// The values follow the order of the fields above, so a field added or moved there must be added
// or moved in both constants.
constexpr BPlaces kProgressB{false, 1021, 3979, {10, 4042, 5990, 604}, {10, 4615, 5990, 708},
                             5458, 5833, 917, 6188, 6542, 7042, 7948};
// The second paragraph starts at 3323, where the progress form has its first, because the final
// form's first paragraph stands above the company name. It ends at 3323 + 833 = 4156, before the
// third at 4208.
constexpr BPlaces kFinalB{true, 1042, 3906, {10, 3323, 5990, 833}, {10, 4208, 5990, 802},
                          5146, 5521, 844, 5875, 6229, 7083, 7990};

Controls formB(const WaiverValues& v, const BPlaces& p) {
    Controls c;
    AddProjectHeading(c, p.final ? "UNCONDITIONAL WAIVER AND RELEASE ON FINAL PAYMENT"
                                 : "UNCONDITIONAL WAIVER AND RELEASE ON PROGRESS PAYMENT");
    // The final form opens with a whole sentence from the first paragraph. The progress form
    // builds its opening from two captions around an amount field and keeps the first paragraph
    // for the release text further down.
    if (p.final) {
        c.push_back(Paragraph(v.paragraph[0], {10, 1146, 5990, 333}));
    } else {
        c.push_back(rt::caption("The undersigned has been paid and received Progress Payment in the sum of ")
                        .at(10, 1156)
                        .size(10));
        // The name ties the control to the form's currency list: the engine looks it up by kAmount
        // to replace the picture. Without the name the company's currency format would not reach
        // this field.
        c.push_back(rt::field(APLW.Amount, kAmountPicture).at(3938, 1156).named(kAmount));
        c.push_back(rt::caption("for all labor, services, equipment or material furnished to the job site or to:")
                        .at(21, 1323, 4250, 198));
    }
    c.push_back(rt::field(SYS.COMPANYNAME, "s40").at(p.companyLeft, 1594, p.companyWidth, 188).bold().center());
    AddLines(c, v.company, p.companyLeft, {1760, 1927, 2083}, p.companyWidth, true);
    AddJobSite(c, v, {2500, 2708, {2708, 2875, 3042}, p.companyLeft, p.companyWidth});
    // Ends at 3323 + 719 = 4042, exactly where kProgressB starts the second paragraph, so a taller
    // box here means moving that one too.
    if (!p.final) c.push_back(Paragraph(v.paragraph[0], {10, 3323, 5990, 719}));
    c.push_back(Paragraph(v.paragraph[1], p.second));
    c.push_back(Paragraph(v.paragraph[2], p.third));
    c.push_back(rt::caption(kDateLine).at(0, p.dateY, 3896, 240));
    c.push_back(rt::caption("COMPANY: ").at(0, p.companyY, p.final ? 0 : 771, p.final ? 0 : 240));
    c.push_back(rt::field(APV.VendorName, "s50").at(p.vendorX, p.companyY));
    c.push_back(rt::caption(kByLine).at(0, p.byY, 4094, 240));
    c.push_back(rt::caption(kTitleLine).at(0, p.titleY, 4042, 240));
    if (p.final) {
        c.push_back(rt::caption("FINAL PAYMENT AMOUNT:").at(0, 6656).size(12).bold());
        // Bears the same name as the progress form's amount, which is no clash since a layout
        // holds one or the other. Its picture is repeated in formBOf and the two must stay equal.
        c.push_back(rt::field(APLW.Amount, "n$15.2").at(2281, 6656).size(12).bold().named(kAmount));
    }
    c.push_back(Paragraph(v.paragraph[3], {10, p.fourthY, 5990, 792}));
    c.push_back(rt::caption("Added by Laws 1992, Ch. 353, \u00a7 7.").at(21, p.citationY).size(8));
    return c;
}

// The cutoff date is spliced as its picture gives it, untrimmed: a one-digit
// month keeps its leading blank ("through  6/25/2026").
void progressBParagraphs(WaiverValues& v) {
    // Sets all four at once, and their order is their place on the page: the release under the job
    // site, the extent of the payment, the warranty, the notice.
    v.paragraph = {std::string(waivertext::kStatutoryRelease) + std::string(waivertext::kStatutoryReleaseExtent),
                   "This release covers a progress payment for all labor, services, equipment or materials furnished "
                   "to the job site or to " +
                       SignedOnCompany() + " through " + rt::FORMAT(APLW.CutoffDate, "D2") +
                       " only and does not cover any " +
                       "retention pending, modifications and changes or items furnished after that date.",
                   waivertext::Warranty("progress payment", "subject", true),
                   std::string(waivertext::kUnconditionalNotice)};
}

// The order differs from the progress form: the opening sentence comes first, which moves the
// statutory release to second place, where it ends with the disputed amount.
void finalBParagraphs(WaiverValues& v) {
    v.paragraph = {"The undersigned has been paid in full for all labor, services, equipment or material furnished "
                   "to the job site or to:",
                   std::string(waivertext::kStatutoryRelease) + std::string(waivertext::kDisputedClaimsExtent) +
                       AmountText(APLW.DISPUTED) + ".",
                   waivertext::Warranty("final payment", "subject", false),
                   std::string(waivertext::kUnconditionalNotice)};
}

// `places` is captured by reference and used when the run builds its band, so it must outlive the
// form. The two constants at namespace scope do; a local BPlaces returned in a form would not.
WaiverForm formBOf(const char* procedure, const BPlaces& places) {
    // The payee and the waiver's date stay switched off, as formB reads neither, and the address
    // lines stay on by default.
    return WaiverForm{.procedure = procedure, .offsetX = places.final ? 10 : 0, .offsetY = places.final ? 10 : 0,
                      .controls = [&places](const WaiverValues& v) { return formB(v, places); },
                      .paragraphs = places.final ? finalBParagraphs : progressBParagraphs,
                      .currency = {{kAmount, places.final ? "n$15.2" : kAmountPicture}}};
}

}  // namespace

}  // namespace vlmap

// The switches must match what the layout prints: progressA shows the payee and the date, and also
// the address lines, which are on unless a form says otherwise.
void PrintUnconditionalA() {
    vlmap::PrintWaiverForm({.procedure = "PrintUnconditionalA", .points = 12, .payee = true, .waiverDate = true,
                            .controls = vlmap::progressA, .paragraphs = vlmap::progressAParagraphs});
}
// finalA prints the vendor's own name from the APV buffer, so no payee is asked for.
void PrintUnconditionalFinalA() {
    vlmap::PrintWaiverForm({.procedure = "PrintUnconditionalFinalA", .points = 12, .waiverDate = true,
                            .addresses = false, .controls = vlmap::finalA, .paragraphs = vlmap::finalAParagraphs});
}
void PrintUnconditionalB() { vlmap::PrintWaiverForm(vlmap::formBOf("PrintUnconditionalB", vlmap::kProgressB)); }
void PrintUnconditionalFinalB() {
    vlmap::PrintWaiverForm(vlmap::formBOf("PrintUnconditionalFinalB", vlmap::kFinalB));
}
