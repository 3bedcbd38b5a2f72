// The four conditional waiver forms: a release that takes effect once the
// vendor's check is paid, on a progress payment (through the cutoff date) or
// a final one (less the disputed claims), each in variants A and B. B prints
// the vendor's name after "COMPANY:" where A leaves a line to fill in.

#include <string>

#include "runtime/text.h"
#include "suite/data/globals.h"
#include "suite/data/jc_files.h"
#include "suite/data/payment_files.h"
#include "suite/data/system_files.h"
#include "suite/data/vendor_files.h"
#include "vlmap/liens/services.h"
#include "vlmap/liens/waiver_form.h"
#include "vlmap/liens/waiver_layout.h"
#include "vlmap/liens/waiver_texts.h"

namespace vlmap {

namespace {

using namespace waiverlayout;

// What differs between the four layouts, in thousandths of an inch.
struct ConditionalPlaces {
    bool final, b;
    int offsetX, offsetY;    // the band's own offset
    const char* companyPicture;
    int amountX;
    JobSite site;
    int disputedX;           // final forms
    rt::ReportBox third, fourth;
    int dateY, companyY, vendorX, byY, titleY;
};

// A progress, B progress, A final, B final.
constexpr ConditionalPlaces kProgressA{false, false, -10, 0, "s50", 917, {2885, 3094, {3094, 3260, 3427}, 1010, 4021},
                                       0, {0, 4479, 5990, 521}, {0, 5000, 5990, 792}, 5906, 6281, 0, 6635, 6990};
constexpr ConditionalPlaces kProgressB{false, true, -10, 0, "s40", 927, {2885, 3094, {3094, 3260, 3427}, 1021, 4115},
                                       0, {10, 4510, 5990, 594}, {10, 5198, 5990, 792}, 6208, 6583, 969, 6938, 7292};
constexpr ConditionalPlaces kFinalA{true, false, -10, 0, "s40", 917, {2885, 3094, {3094, 3260, 3427}, 1000, 4146},
                                    2063, {10, 4510, 5990, 385}, {10, 4896, 5990, 792}, 5906, 6281, 0, 6635, 6990};
constexpr ConditionalPlaces kFinalB{true, true, 10, 10, "s40", 917, {2885, 3094, {3094, 3260, 3427}, 1031, 4010},
                                    2083, {10, 4510, 5990, 385}, {10, 4896, 5990, 792}, 5906, 6281, 865, 6635, 6990};

Controls conditional(const WaiverValues& v, const ConditionalPlaces& p) {
    Controls c;
    AddProjectHeading(c, p.final ? "CONDITIONAL WAIVER AND RELEASE ON FINAL PAYMENT"
                                 : "CONDITIONAL WAIVER AND RELEASE ON PROGRESS PAYMENT");
    c.push_back(rt::caption("On receipt by the undersigned of a check from").at(-10, 1156).size(10));
    c.push_back(rt::field(SYS.COMPANYNAME, p.companyPicture).at(2625, 1156).bold());
    c.push_back(rt::caption("In the sum of:").at(406, 1438, 896, 198));
    c.push_back(rt::field(APLW.Amount, kAmountPicture).at(p.amountX, 1438).named(kAmount));
    c.push_back(rt::caption("Payable to:").at(406, 1667));
    c.push_back(rt::field(v.payee, "s200").at(1313, 1667));
    c.push_back(Paragraph(v.paragraph[0], {10, 1958, 5990, 781}));
    AddJobSite(c, v, p.site);
    c.push_back(Paragraph(v.paragraph[1], {10, 3729, 5990, 333}));
    if (p.final) {
        c.push_back(rt::caption(p.b ? "Except for disputed claims in the amount of: "
                                    : "Except for disputed claims in the amount of:")
                        .at(10, 4219));
        c.push_back(rt::field(APLW.DISPUTED, kAmountPicture).at(p.disputedX, 4219).named(kDisputed));
    } else {
        c.push_back(rt::caption("Through the date of:").at(10, 4198));
        c.push_back(rt::field(APLW.CutoffDate, "d1b").at(1219, 4198));
    }
    c.push_back(Paragraph(v.paragraph[2], p.third));
    c.push_back(Paragraph(v.paragraph[3], p.fourth));
    c.push_back(rt::caption(kDateLine).at(10, p.dateY, 3896, 240));
    if (p.b) {
        c.push_back(rt::caption("COMPANY:").at(10, p.companyY));
        c.push_back(rt::field(APV.VendorName, "s50").at(p.vendorX, p.companyY));
    } else {
        c.push_back(rt::caption("COMPANY:   __________________________________").at(10, p.companyY, 3875, 240));
    }
    c.push_back(rt::caption(kByLine).at(0, p.byY, 4094, 240));
    c.push_back(rt::caption(kTitleLine).at(10, p.titleY, 4042, 240));
    return c;
}


void progressParagraphs(WaiverValues& v) {
    v.paragraph = {std::string(waivertext::kReleaseOnEndorsement),
                   std::string(waivertext::kProgressExtent) + SignedOnCompany(),
                   std::string(waivertext::kRetentionLimit) + "  " + std::string(waivertext::kVerifyPayment),
                   waivertext::Warranty("progress payment", "above referenced", true)};
}

void finalParagraphs(WaiverValues& v) {
    v.paragraph = {std::string(waivertext::kReleaseOnEndorsement),
                   std::string(waivertext::kFinalExtent) + SignedOnCompany(), std::string(waivertext::kVerifyPayment),
                   waivertext::Warranty("final payment", "above referenced", true)};
}

WaiverForm conditionalForm(const char* procedure, const ConditionalPlaces& places) {
    WaiverForm form{.procedure = procedure, .offsetX = places.offsetX, .offsetY = places.offsetY, .payee = true,
                    .controls = [&places](const WaiverValues& v) { return conditional(v, places); },
                    .paragraphs = places.final ? finalParagraphs : progressParagraphs,
                    .currency = {{kAmount, kAmountPicture}}};
    if (places.final) form.currency.push_back({kDisputed, kAmountPicture});
    return form;
}

}  // namespace

}  // namespace vlmap

void PrintConditionalA() { vlmap::PrintWaiverForm(vlmap::conditionalForm("PrintConditionalA", vlmap::kProgressA)); }
void PrintConditionalB() { vlmap::PrintWaiverForm(vlmap::conditionalForm("PrintConditionalB", vlmap::kProgressB)); }
void PrintConditionalFinalA() {
    vlmap::PrintWaiverForm(vlmap::conditionalForm("PrintConditionalFinalA", vlmap::kFinalA));
}
void PrintConditionalFinalB() {
    vlmap::PrintWaiverForm(vlmap::conditionalForm("PrintConditionalFinalB", vlmap::kFinalB));
}
