/*
 * Prints the year's 1099 forms for the tagged vendors in one run driven by Body. Body reads the
 * settings and the company record, has vendorsToPrint build the queue, then lets fillForm put one
 * vendor at a time into the FormTexts members that the report's fields are bound to, and prints
 * the bands over them. Derived classes supply the bands, the sample amounts and the blank-paper
 * layout. The company record must be read before the payer lines and the queue are made, since
 * both use it. The count in totals_ also tells the upper form of a sheet from the lower one.
 */
#include "vlmap/tax1099/laser_forms.h"

#include <algorithm>

#include "runtime/report/report.h"
#include "runtime/window/user_port.h"
#include "suite/data/access.h"
#include "suite/data/globals.h"
#include "suite/data/globals_queues.h"
#include "suite/data/report_files.h"
#include "suite/data/system_files.h"
#include "vlmap/frame/company_record.h"
#include "vlmap/tax1099/form_boxes.h"
#include "vlmap/tax1099/form_drawing.h"
#include "vlmap/tax1099/recipient_lines.h"
#include "vlmap/tax1099/tax1099_state.h"

namespace vlmap::tax1099 {

namespace {

constexpr int kWithheldBox = 4;  // federal income tax withheld, on both forms
constexpr const char* kSampleID = "99-9999999";

// A string of nothing but spaces returns early, because substr at npos would throw.
std::string trimmed(std::string_view s) {
    const auto first = s.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string() : rt::CLIP(s.substr(first));
}

bool blank(std::string_view s) { return trimmed(s).empty(); }

}  // namespace

// Punctuation stays and counts among the last four characters, so 12-3456789 becomes XX-XXX6789.
// The result also loses its leading spaces.
std::string MaskedRecipientID(std::string_view id) {
    std::string masked = trimmed(id);
    // Written as i + 4 < size because size - 4 would wrap around for a number shorter than four
    // characters; such a number comes back as it is.
    for (std::size_t i = 0; i + 4 < masked.size(); ++i)
        if (masked[i] >= '0' && masked[i] <= '9') masked[i] = 'X';
    return masked;
}

// The order of the table is the mapping: the index plus 3 is the number of spacers, so "Normal" at
// index 2 gives 5. The match is exact, upper and lower case included.
int SpacersAbove(std::string_view height) {
    constexpr std::string_view kHeights[] = {"Highest", "Higher", "Normal", "Lower", "Lowest"};
    const std::string text = rt::CLIP(height);
    for (int i = 0; i < 5; ++i)
        if (text == kHeights[i]) return 3 + i;
    return 0;
}

// The fields hold on to the texts of t, which are filled later for each vendor, so t has to
// outlive the report. The positions given here are those of a form with both a dba line and a
// second address line; printPreprinted moves the two named fields.
std::vector<rt::ReportControl> PreprintedParties(const FormTexts& t) {
    return {
        rt::field(t.companyName, "s40").at(865, 354),
        rt::field(t.payerOne, "s50").at(865, 521),
        rt::field(t.payerTwo, "s50").at(865, 687),
        rt::field(t.payerThree, "s50").at(865, 854),
        rt::field(t.phone, "s14").at(865, 1021),
        rt::field(t.payerID, "s12").at(865, 1875),
        rt::field(t.recipientID, "s15").at(2521, 1875),
        rt::field(t.vendorName, "s50").at(865, 2208).named("VendorName"),
        rt::field(t.vendorDBA, "s50").at(865, 2385),
        rt::field(t.address, "s50").at(865, 2698).named("Address"),
        rt::field(t.address2, "s50").at(865, 2865),
        rt::field(t.recipientThree, "s50").at(865, 3198),
    };
}

namespace {

// A box the vendor's whole year goes into.
bool choiceBox(int box) { return (box >= 1 && box <= 8) || (box >= 10 && box <= 14); }

}  // namespace

// FormTexts is the first base and so is constructed before FormatReport. That is what lets
// bands(*this) bind fields to the texts here; with the bases the other way round the fields would
// be bound to strings not yet constructed.
LaserForms::LaserForms(const char* procedure, std::uint8_t form, FormTotals totals, LoadTexts load,
                       FormBands bands)
    : FormatReport(FormRunSettings(procedure, "\\1099.pdf", {0, 0, 8500, 11000}, EmptyNotice::None, nullptr),
                   {}, WithSpacers(bands(*this), kSpaceHeight)),
      form_(form),
      totals_(totals),
      load_(load) {
    Files().Add(Access.APLIMITS);
    Files().Add(Access.SYSTEMS);
    Files().Add(Access.APVENDOR);
    Files().Add(Access.APHIST);
}

void LaserForms::Body() {
    // Comes first because the spacing, the state and the print order below are taken from the
    // settings it reads.
    ReadFormSettings();
    if (const std::int32_t spacing = Spacing(); spacing != 0)
        ThisReport().setBandHeight(kDetailBand, kDetailHeight + spacing * 20);
    // Both texts are set before BeforeForms, which may change the report according to whether they
    // are filled.
    state = APL.ReportFormat.str();
    stateNumber = APL.NameFrom.str();
    BeforeForms();
    ReadCompanyRecord();
    payerLines();
    std::vector<std::string> refusals;
    const std::vector<QueuedVendor> queue = vendorsToPrint(refusals);
    // One refused vendor stops the whole run before anything is printed, and the message lists
    // each refusal on its own line.
    if (!refusals.empty()) {
        std::string text = "The 1099 forms cannot be printed:";
        for (const std::string& refusal : refusals) text += "|" + refusal;
        rt::MESSAGE(text, "1099 Forms", rt::Icon::Exclamation);
        return;
    }
    if (queue.empty()) return;
    if (!ModAlignment) loadMessage(queue.size());
    totals_.count = 0;
    for (const QueuedVendor& queued : queue) {
        SetPercent(static_cast<int>(totals_.count * 100 / queue.size()));
        // A vendor dropped here is not counted, so the next form takes its place on the sheet and
        // no half is left empty.
        if (!fillForm(queued)) continue;
        // Raised before printing, so the first form has count 1, and printPreprinted takes an odd
        // count as the upper form.
        ++totals_.count;
        if (Limits1099::blankPaper()) {
            PrintBlankPaper();
            // Needed on this branch only, since printPreprinted adds its form to the totals
            // itself.
            addToTotals();
        } else {
            printPreprinted();
        }
    }
}

// What to load, with a single OK button: blank paper, or one sheet of the
// stock per two forms.
void LaserForms::loadMessage(std::size_t n) const {
    const std::string vendors = std::to_string(n) + (n == 1 ? " vendor." : " vendors.");
    if (Limits1099::blankPaper()) {
        rt::MESSAGE(load_.blankPaper + vendors + "|Please load the printer with blank paper for this operation",
                    "Load Blank Paper");
        return;
    }
    // Rounds up, so 5 vendors need 3 sheets and 4 need 2.
    const std::size_t sheets = (n + 1) / 2;
    rt::MESSAGE(load_.preprinted + vendors + "|" + load_.perSheet + ", this will require " + std::to_string(sheets) +
                    (sheets == 1 ? " form." : " forms."),
                load_.stockTitle);
}

// The payer's address lines close up over blank address lines.
void LaserForms::payerLines() {
    if (ModAlignment) {
        companyName = "Company Name";
        payerOne = "Company Address 1";
        payerTwo = "Company Address 2";
        payerThree = "Company City, ST  99999-9999";
        phone = "(999) 999-9999";
        payerID = kSampleID;
        return;
    }
    companyName = SYS.COMPANYNAME.str();
    phone = SYS.PHONE.str();
    payerID = SYS.FEDTAXID.str();
    const std::string cityLine = rt::CLIP(SYS.City.str()) + ", " + rt::CLIP(SYS.State.str()) + " " +
                                 rt::CLIP(SYS.ZipCode.str());
    std::vector<std::string> lines;
    for (std::string_view address : {SYS.ADDRESS1.str(), SYS.ADDRESS2.str()})
        if (!blank(address)) lines.emplace_back(address);
    lines.push_back(cityLine);
    // Pads with empty lines after the city line. With a blank second address the lines are
    // address, city, empty, so the three reads below are always in range.
    lines.resize(3);
    payerOne = lines[0];
    payerTwo = lines[1];
    payerThree = lines[2];
}

// The tagged vendors of this form with history for the year not under the
// minimum; two empty rows for the samples. A year that its form's box cannot
// hold is refused with the vendor and the box, as the e-file refuses it.
std::vector<QueuedVendor> LaserForms::vendorsToPrint(std::vector<std::string>& refusals) const {
    if (ModAlignment) return {QueuedVendor{}, QueuedVendor{}};
    const rt::Decimal minimum = SYS.Minimum1099.value();
    std::vector<QueuedVendor> queue;
    // The queue is read by position from 1 until a read fails.
    for (std::size_t i = 1; TAGQUE.get(i); ++i) {
        APV.CLEAR();
        APV.VendorID = TAGQUE.TAGQUE;
        if (APV.GET(APV.key("KEYVENDORID")) != 0 || APV.Print1099 != form_) continue;
        APH.CLEAR();
        APH.VendorID = APV.VendorID;
        APH.Year = static_cast<std::uint16_t>(ModYear);
        if (APH.GET(APH.key("KEYVENDORYEAR")) != 0) continue;
        // A minimum of zero switches the test off. An amount equal to the minimum passes: with
        // 600.00 set, 600.00 is printed and 599.99 is not.
        if (!minimum.isZero() && APH.Amount.value() < minimum) continue;
        const int box = APV.Print1099Box;
        // An empty text means the year fits. The question is put only for a vendor whose whole
        // year goes into one box; otherwise the stored box amounts are printed as they are.
        if (std::string refusal = choiceBox(box) ? YearTooWideForBox(APV.record(), box, APH.Amount.value()) : "";
            !refusal.empty())
            refusals.push_back(std::move(refusal));
        queue.push_back({APV.VendorID, APV.VendorName.str()});
    }
    // "N" sorts by vendor number and anything else by the stored name, not by the form of it that
    // PrintedName gives. Stable sorting keeps vendors of equal name in the order they were tagged.
    if (rt::CLIP(APL.InvoicePrintOrder.str()) == "N")
        std::stable_sort(queue.begin(), queue.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
    else
        std::stable_sort(queue.begin(), queue.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    return queue;
}

// The form of one queued vendor in the texts; false when the vendor gets
// none (gone, or its history gone or under the minimum since the queue was
// filled).
bool LaserForms::fillForm(const QueuedVendor& queued) {
    APV.CLEAR();
    APV.VendorID = queued.id;
    const bool read = APV.GET(APV.key("KEYVENDORID")) == 0;
    if (ModAlignment) {
        boxes = APHISTRecord{};
        recipientID = kSampleID;
        vendorName = "Vendor Name";
        vendorDBA = "Vendor DBA Name";
        address = "Vendor Address 1";
        address2 = "Vendor Address 2";
        recipientThree = "Vendor City, ST  99999-9999";
        SampleForm();
    } else {
        if (!read) return false;
        APH.CLEAR();
        APH.VendorID = queued.id;
        APH.Year = static_cast<std::uint16_t>(ModYear);
        if (APH.GET(APH.key("KEYVENDORYEAR")) != 0) return false;
        const rt::Decimal minimum = SYS.Minimum1099.value();
        if (!minimum.isZero() && APH.Amount.value() < minimum) return false;
        // A copy, so putting the year's amount into its box below leaves the history record's
        // buffer as it was read.
        boxes = APH.record();
        const int box = APV.Print1099Box;
        if (choiceBox(box)) BoxOf(boxes, box) = APH.Amount.value();
        recipientID = Limits1099::maskRecipientID() == 1 && !blank(APV.FederalID.str())
                          ? MaskedRecipientID(APV.FederalID.str())
                          : APV.FederalID.str();
        const std::string name = PrintedName(APV.VendorName.str());
        // With the DBA flag set, DBAName takes the name line and the printed name moves to the
        // line below, after "dba ".
        vendorName = APV.DBA ? APV.DBAName.str() : name;
        vendorDBA = APV.DBA ? "dba " + name : std::string();
        address = APV.Address.str();
        address2 = APV.Address2.str();
        recipientThree = rt::CLIP(APV.City.str()) + ", " + rt::CLIP(APV.State.str()) + " " + rt::CLIP(APV.Zip.str());
    }
    // The blank-paper form has two lines between the name and the city. When the dba line takes
    // the first, both address lines share the second: "12 Main St" and "Suite 4" become "12 Main
    // St Suite 4".
    if (!vendorDBA.empty()) {
        recipientOne = vendorDBA;
        recipientTwo = rt::CLIP(address) + " " + rt::CLIP(address2);
    } else {
        recipientOne = address;
        recipientTwo = address2;
    }
    return true;
}

// Upper form: spacers by the print height, the form, eight spacers. Lower
// form: two spacers, the form, a new page.
void LaserForms::printPreprinted() {
    rt::Report& report = ThisReport();
    // Without a dba line the name drops to that line's place at 2385, and without a second address
    // line the street drops to 2865, so the blank line falls above the text. Both are set again
    // for each form because the report keeps the last position.
    report.setPosition("VendorName", 865, vendorDBA.empty() ? 2385 : 2208);
    report.setPosition("Address", 865, blank(address2) ? 2865 : 2698);
    const bool upper = totals_.count % 2 == 1;
    for (int i = upper ? SpacersAbove(PrintHeight()) : 2; i > 0; --i) report.print(kSpaceBand);
    report.print(kDetailBand);
    addToTotals();
    if (upper)
        for (int i = 0; i < 8; ++i) report.print(kSpaceBand);
    else
        report.print(kPageBreakBand);
}

// Works from the boxes as printed, after fillForm has put the year into its box, so it must run
// once per form and after fillForm.
void LaserForms::addToTotals() {
    // Federal income tax withheld (box 4 of both forms) is no amount reported.
    for (int box = 1; box <= 14; ++box)
        if (box != kWithheldBox) totals_.total += BoxOf(boxes, box).value();
    totals_.printed = "X";
}

}  // namespace vlmap::tax1099
