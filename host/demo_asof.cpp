#include "host/demo_asof.h"

#include <cstdint>
#include <cstdio>
#include <exception>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "host/company.h"
#include "host/demo_books.h"
#include "host/demo_report_pdf.h"
#include "runtime/date.h"
#include "runtime/files.h"
#include "runtime/store/errors.h"
#include "runtime/text.h"
#include "suite/books/books.h"
#include "suite/data/globals.h"
#include "suite/data/report_files.h"
#include "vlmap/aging/aging_fm.h"
#include "vlmap/aging/asof_formats.h"
#include "vlmap/frame/formats/family_fields.h"

namespace host {

namespace {

constexpr const char* kBrowse = "Accounts Payable Open AS OF Listing";
constexpr const char* kAged = "Open at last period";

// The shipped user-designed aging: the lines of every posted invoice still
// owing something, under their vendor and invoice, a total per vendor.
constexpr const char* kAgingLayout = R"(VLMFORM 1
; The demo company's aging by vendor, line by line.
TYPE "PrintAPAgingFM"
NAME "Aging by vendor"
FILTER "API:Posted = 1 AND API:ApprovedAmount - API:Payments - API:DiscountTaken <> 0"
ORDER "+APV:VendorName,+APV:VendorID,+API:DueDate,+API:InvoiceID,+APD:DetailID"
BAND PAGEHEADER HEIGHT 700
  FIELD 0 0 5000 250 "CompanyName" SIZE 14 STYLE BOLD
  LABEL 0 280 5000 200 "Open invoices by vendor"
  LABEL 300 480 1500 200 "Invoice" STYLE BOLD
  LABEL 1900 480 1000 200 "Due" STYLE BOLD
  LABEL 3000 480 1000 200 "Job" STYLE BOLD
  LABEL 4000 480 1500 200 "Line" ALIGN RIGHT STYLE BOLD
  LABEL 5600 480 1500 200 "Open" ALIGN RIGHT STYLE BOLD
BAND GROUPHEADER HEIGHT 220 BREAK "APV:VendorID"
  FIELD 0 0 700 200 "APV:VendorID" PICTURE "@n_6"
  FIELD 800 0 4000 200 "APV:VendorName" STYLE BOLD
BAND GROUPHEADER HEIGHT 200 BREAK "API:InvoiceID"
  FIELD 300 0 1500 200 "API:InvoiceNo"
  FIELD 1900 0 1000 200 "API:DueDate" PICTURE "@d1"
  FIELD 5600 0 1500 200 "API:ApprovedAmount - API:Payments - API:DiscountTaken" PICTURE "@n-14.2" ALIGN RIGHT
BAND DETAIL HEIGHT 200
  FIELD 3000 0 1000 200 "APD:JobID"
  FIELD 4000 0 1500 200 "APD:Amount" PICTURE "@n-14.2" ALIGN RIGHT
BAND GROUPFOOTER HEIGHT 300 BREAK "APV:VendorID"
  LINE 4000 20 1500 0 WIDTH 6
  LABEL 2000 60 1900 200 "Lines of the vendor"
  TOTAL 4000 60 1500 200 SUM "APD:Amount" RESET GROUP PICTURE "@n-14.2" ALIGN RIGHT
)";

// An invoice whose lines are billed to jobs 1001 and 1002, dated and posted
// five days before the cut-off period ends.
bool postTwoJobInvoice(uint16_t cutOff) {
    const rt::Date date = demoPeriods()[cutOff - 1].end - 5;
    try {
        books::postInvoices(93, {{.vendor = 1007,
                                  .number = "AS-2JOBS",
                                  .date = date,
                                  .due = date + 30,
                                  .amount = "1850.00",
                                  .job = "1001",
                                  .costCode = "0100M",
                                  .description = "Materials for two jobs",
                                  .lines = {{.amount = "1200.00", .job = "1001", .costCode = "0100M"},
                                            {.amount = "650.00", .job = "1002", .costCode = "0100M"}}}});
    } catch (const std::exception& e) {
        std::fprintf(stderr, "the open-as-of demo's invoice could not be posted: %s\n", e.what());
        return false;
    }
    return true;
}

// The formats, cut off at `cutOff`: the aged listing landscape and shaded,
// and the vendor summary.
bool addFormats(uint16_t cutOff) {
    if (!openAll({&APL})) return false;
    bool added = true;
    auto add = [&added, cutOff](const char* title, const std::function<void()>& shape) {
        APL.CLEAR();
        vlmap::SetAsOfDefaults();
        APL.ReportTitle = title;
        vlmap::AsOfFields::cutOffPeriod() = rt::Decimal(cutOff);
        shape();
        if (APL.ADD() != 0) {
            std::fprintf(stderr, "the format %s could not be added: %s\n", title, rt::ERROR().c_str());
            added = false;
        }
    };
    add(kAged, [] {
        APL.ReportFormat = "St";
        vlmap::AsOfFields::printAging() = 1;
        APL.Orientation = "L";
        APL.ColorBars = 1;
    });
    add("Vendor summary", [] { APL.ReportFormat = "Su"; });
    APL.CLEAR();
    closeAll({&APL});
    return added;
}

// The export's trade, subcontract and report totals, as the lines read.
void printTotals(const std::string& exported) {
    std::ifstream in(rt::mapPath(exported));
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::size_t at = line.find_first_not_of('\t');
        if (at == std::string::npos) continue;
        const std::string text = line.substr(at);
        if (text.starts_with("Trade:") || text.starts_with("Subcontract:") || text.starts_with("Report Totals:")) {
            std::string shown = text;
            for (char& c : shown)
                if (c == '\t') c = ' ';
            std::printf("  %s\n", shown.c_str());
        }
    }
}

}  // namespace

int runAsOfDemo(const std::vector<std::string>& commandLine) {
    const uint16_t cutOff = uint16_t(demoPeriod(rt::TODAY()) - 1);
    if (!postTwoJobInvoice(cutOff) || !addFormats(cutOff)) return 1;
    const std::string folder = rt::CLIP(DATAPATH().str());
    const std::string pdf = folder + "/As-Of Aging Report.pdf";
    const std::string exported = folder + "/As-Of Aging Report.txt";
    std::printf("\nThe open-as-of formats are cut off at period %u, the month before the check run's\n",
                unsigned(cutOff));
    const std::string script = std::string("window \"") + kBrowse + "\"\nchoose ?Browse:1 \"" + kAged +
                               "\"\npress ?Print\nwindow \"Generating Report\"\nwindow \"Print Preview\"\n"
                               "press ?Extra:2\npress ?Extra:3\npress ?Close\nfile \"" + pdf +
                               "\"\nanswer 2 \"View PDF?\"\nwindow \"Generating PDF\"\nfile \"" + exported +
                               "\"\nwindow \"" + kBrowse + "\"\npress ?Close\n";
    if (const int code = RunReportPdf("BrowseAPAsOfLimits", script, pdf, "open-as-of aging listing", commandLine))
        return code;
    printTotals(exported);
    return RunLayoutToSpool("Aging by vendor.vlmform", kAgingLayout, PrintAPAgingFM, "PrintAPAgingFM",
                            "user-designed aging report", commandLine);
}

}  // namespace host
