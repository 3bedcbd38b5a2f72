// PrintAPCheckContinuation: the "Stub Continuation Sheet" of the checks
// whose stub lines did not fit their stub. Per check a new page headed with
// the check's kind and number, the vendor's name and address and the check
// date, then the lines; the report always shows in the previewer and its
// pages always go to the user's "\Brintell\Continuation.pdf", with the first
// page of each check in ContinuationPageQueue for the split that follows.

#include <string>
#include <vector>

#include "runtime/files.h"
#include "runtime/report/report.h"
#include "runtime/text.h"
#include "suite/data/access.h"
#include "suite/data/globals.h"
#include "suite/data/relate.h"
#include "suite/data/system_files.h"
#include "suite/data/vendor_files.h"
#include "vlmap/checkforms/services.h"
#include "vlmap/checkrun/check_pdf_files.h"
#include "vlmap/checkrun/print_procedures.h"
#include "vlmap/checkrun/run_globals.h"
#include "vlmap/frame/road/pdf_request.h"
#include "vlmap/frame/road/report_road.h"

namespace vlmap {

namespace {

// The values the page header shows: those of the check whose lines print.
struct SheetHeading {
    // The layout's header fields refer to these members, so head() changes the printed heading by
    // assigning here.
    rt::Text<100> heading;
    rt::Text<50> vendorName;
    rt::Text<50> lineOne;
    rt::Text<50> lineTwo;
    rt::Text<50> lineThree;
};

rt::ReportLayout sheetLayout(const SheetHeading& h) {
    rt::ReportLayout layout;
    layout.title = "PrintAPCheckContinuation";
    layout.font = {"Arial Narrow", 10, rt::kRegular, rt::kBlack};
    // The parts of the page meet without overlap: the header starts at 500 and its rule lies at
    // 500 + 958 = 1458, the lines start at 1500, and the footer's 10250 is 1500 + 8750, the end of
    // the line area.
    layout.area = {500, 1500, 7500, 8750};
    auto titleAt = [](const char* text, int x) { return rt::caption(text).at(x, 802); };
    layout.header = rt::ReportBand{
        .name = "HEADER",
        .x = 500,
        .y = 500,
        .width = 7500,
        .controls = {rt::field(h.heading, "s100").at(0, 0).size(14).bold().named("HEADINGSTRING"),
                     rt::field(h.vendorName, "s50").at(3802, 0).named("APV:VENDORNAME"),
                     rt::field(CHECKDATE, "d1").at(6927, 0).named("CHECKDATE"),
                     rt::field(h.lineOne, "s50").at(3802, 156).named("LINEONE"),
                     rt::field(h.lineTwo, "s50").at(3802, 312).named("LINETWO"),
                     rt::field(h.lineThree, "s50").at(3802, 469).named("LINETHREE"),
                     titleAt("Invoice#", 0), titleAt("Date", 1146), titleAt("Description", 1604),
                     titleAt("Gross", 4375), titleAt("Not Paid", 5135), titleAt("Discount", 6000),
                     titleAt("Net Amt.", 6906),
                     rt::line(6).at(0, 958, 7500, 0).named("LINE1")}};
    // The fields below read the queue's current entry, so a line must be fetched with get() before
    // its band is printed.
    const ContinuationLine& q = ContinuationQueue;
    layout.bands = {rt::ReportBand{
        .name = "DETAILBAND",
        .controls = {rt::field(q.INVOICENO, "s30").at(0, 0, 990).named("CQ:INVOICENO"),
                     rt::field(q.DATE, "d1").at(990, 0, 560).right().named("CQ:DATE"),
                     rt::field(q.DESCRIPTION, "s40").at(1604, 0).named("CQ:DESCRIPTION"),
                     rt::field(q.GOSS, "n-21_.2B").at(3333, 0, 1000).right().named("CQ:GOSS"),
                     rt::field(q.NOTPAID, "n-21_.2B").at(4219, 0, 900).right().named("CQ:NOTPAID"),
                     rt::field(q.DISCOUNT, "n-21_.2B").at(5083, 0, 880).right().named("CQ:DISCOUNT"),
                     rt::field(q.NETAMOUNT, "n-21_.2B").at(5979, 0, 1500).right().named("CQ:NETAMOUNT")}}};
    layout.footer = rt::ReportBand{
        .name = "FOOTER",
        .x = 500,
        .y = 10250,
        .width = 7500,
        .height = 250,
        .font = {"", 8, {}, {}},
        .controls = {rt::pageNumber("N4").at(3687, 0, 500).right().named("REPORTPAGENO")}};
    return layout;
}

// The vendor's address lines: the street lines that are filled, then the
// city line.
void addressOf(const APVENDORRecord& vendor, SheetHeading& h) {
    const std::string city = rt::CLIP(vendor.City.str());
    const std::string tail = rt::CLIP(vendor.State.str()) + " " + rt::CLIP(vendor.Zip.str());
    // "Reno", "NV" and "89501" give "Reno, NV 89501"; without a city the line is "NV 89501", and
    // with no part filled the clip removes the lone blank.
    const std::string cityLine = city.empty() ? rt::CLIP(tail) : city + ", " + tail;
    std::vector<std::string> lines;
    for (const std::string& street : {rt::CLIP(vendor.Address.str()), rt::CLIP(vendor.Address2.str())})
        if (!street.empty()) lines.push_back(street);
    lines.push_back(cityLine);
    // There are at most two street lines and the city line, so this only adds blank lines and
    // drops nothing. With only Address2 filled, the result is that street, the city line and a
    // blank, and no gap shows between them.
    lines.resize(3);
    h.lineOne = lines[0];
    h.lineTwo = lines[1];
    h.lineThree = lines[2];
}

class ContinuationSheet : public ReportRoad {
public:
    ContinuationSheet()
        : ReportRoad({.procedure = "PrintAPCheckContinuation",
                      .variant = RoadVariant::CheckForm,
                      .emptyNotice = EmptyNotice::DisplayTexts,
                      .drivingLabel = "Systems"},
                     sheetLayout(heading_)),
          view_(SYS) {}

protected:
    void OpenFiles() override {
        Relate.SYSTEMS.Open();
        Access.APVENDOR.Open();
    }
    // Closes in the reverse of the order used to open.
    void CloseFiles() override {
        Access.APVENDOR.Close();
        Relate.SYSTEMS.Close();
    }
    rt::FileBase& DrivingFile() override { return SYS; }
    rt::View& DrivingView() override { return view_; }

    // The company record drives the report once: every continuation line.
    void TakeRecord() override {
        rt::Report& report = ThisReport();
        checkpdf::makeFolder();
        PDFFILENAME = checkpdf::folder() + "\\Continuation.pdf";
        PDFME = 1;
        // Entries left from an earlier run would make addPage take the same check number as
        // already recorded and keep its old page.
        ContinuationPageQueue.free();
        uint32_t vendor = 0;
        std::string checkNo;
        for (std::size_t at = 1; ContinuationQueue.get(at); ++at) {
            // A check starts at the first line, at a change of vendor, or at a line that carries a
            // check number. For one vendor, lines numbered "1001", blank and "1002" make two
            // checks, the blank one belonging to 1001. A number repeated on a second line would
            // start a new page again.
            const bool begins = at == 1 || ContinuationQueue.VENDOR != vendor ||
                                !rt::CLIP(ContinuationQueue.CHECKNO.str()).empty();
            if (begins) {
                // The page in hand is ended before head() replaces the heading values, so it is
                // finished while they still belong to the previous check.
                if (at > 1) report.endPage();
                vendor = ContinuationQueue.VENDOR;
                // Kept in a local because the following lines of the check can have a blank
                // number, and addPage needs it for each of them.
                checkNo = rt::CLIP(ContinuationQueue.CHECKNO.str());
                head();
            }
            report.print("DETAILBAND");
            // Called after each line, but it records a check only the first time.
            addPage(report, checkNo);
        }
    }

private:
    void head() {
        APV.VendorID = ContinuationQueue.VENDOR;
        // A failed fetch clears the buffer, so name and address come out blank instead of showing
        // the vendor read before.
        if (Access.APVENDOR.TryFetch(APV.key("KEYVENDORID")) != 0) APV.CLEAR();
        heading_.vendorName = APV.VendorName;
        addressOf(APV.record(), heading_);
        heading_.heading = rt::CLIP(ContinuationQueue.TYPE.str()) + " " + rt::CLIP(ContinuationQueue.CHECKNO.str()) +
                           " Stub Continuation Sheet";
        // Remembered with the heading, so the page entry gets the type of the line that began the
        // check.
        type_ = ContinuationQueue.TYPE;
    }

    // The first page of the heading's check, once.
    void addPage(rt::Report& report, const std::string& checkNo) {
        // Looks the check up by number alone and stops at a match, which keeps the first page when
        // the lines run over several. The search loads entries into the queue's buffer, so number,
        // page and type are set after it and before add().
        for (std::size_t p = 1; ContinuationPageQueue.get(p); ++p)
            if (rt::CLIP(ContinuationPageQueue.CHECKNO.str()) == checkNo) return;
        ContinuationPageQueue.CHECKNO = checkNo;
        // The page being filled is not yet counted as written: with two pages written, the check
        // begins on page 3.
        ContinuationPageQueue.PAGENO = report.pagesWritten() + 1;
        ContinuationPageQueue.TYPE = type_;
        ContinuationPageQueue.add();
    }

    SheetHeading heading_;
    rt::Text<7> type_;
    rt::View view_;
};

}  // namespace

}  // namespace vlmap

void PrintAPCheckContinuation() {
    // The caller's setting is put aside, forced on for this report and put back afterwards, so the
    // choice made for the checks themselves is kept.
    const uint8_t previewing = PREVIEWCHECKS;
    PREVIEWCHECKS = 1;
    vlmap::ContinuationSheet().Run();
    PREVIEWCHECKS = previewing;
}
