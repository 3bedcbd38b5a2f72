#include "host/demo_cash_projection.h"

#include <cstdio>
#include <string>

#include "host/company.h"
#include "host/demo_report_pdf.h"
#include "runtime/store/errors.h"
#include "runtime/text.h"
#include "suite/data/globals.h"
#include "suite/data/report_files.h"
#include "suite/data/vendor_files.h"
#include "vlmap/aging/aging_formats.h"
#include "vlmap/aging/cash_projection.h"
#include "vlmap/frame/formats/family_fields.h"

namespace host {

namespace {

struct Floated {
    std::uint32_t vendor;
    std::uint8_t days;
};
constexpr Floated kFloatDays[] = {{1007, 5}, {1014, 10}, {1021, 21}};

// A co-payee format with the projection; `lockedBy` another user's, locked.
void addFormat(const char* title, const char* lockedBy = nullptr) {
    APL.CLEAR();
    vlmap::SetAgingDefaults();
    APL.ReportTitle = title;
    if (lockedBy) {
        APL.UserID = lockedBy;
        APL.Locked = 1;
    }
    APL.ReportFormat = "Co";
    APL.Orientation = "L";
    APL.ColorBars = 1;
    vlmap::AgingFields::insurance() = 1;
    vlmap::AgingFields::cashProjection() = 1;
    if (APL.ADD() != 0) std::fprintf(stderr, "the aging format %s could not be added: %s\n", title, rt::ERROR().c_str());
}

}  // namespace

void seedDemoCashProjection() {
    if (!openAll({&APV, &APL})) return;
    for (const Floated& f : kFloatDays) {
        APV.CLEAR();
        APV.VendorID = f.vendor;
        if (APV.GET(APV.key("KEYVENDORID")) != 0) continue;
        APV.FloatDays = f.days;
        if (APV.PUT() != 0) std::fprintf(stderr, "vendor %u's float days: %s\n", f.vendor, rt::ERROR().c_str());
    }
    addFormat("Cash and co-payees");
    addFormat("Locked by Pat", "PAT");
    APL.CLEAR();  // no format left in the buffer for the procedures run next
    closeAll({&APL, &APV});
}

int runCashProjectionDemo(const std::vector<std::string>& commandLine) {
    const std::string pdf = rt::CLIP(DATAPATH().str()) + "/Cash Projection.pdf";
    // The co-payee report answers as its stand-in until it is built; the
    // projection's progress shows before its report.
    std::string script = "lookup PrintAPCoPay cancel\n" + PrintToPdfLines(vlmap::kAgingReport, pdf);
    const std::string print = "press ?Print\n";
    script.insert(script.find(print) + print.size(), "window \"Creating Cash Projections\"\n");
    script.insert(script.find(print), "choose ?Browse:1 \"Cash and co-payees\"\n");
    if (const int code = RunReportPdf("BrowseAPAgingLimits", script, pdf, "cash projection", commandLine))
        return code;
    const std::vector<vlmap::CashRow> rows = vlmap::CashProjectionQueue();
    if (rows.size() == vlmap::kCashRows) {
        const vlmap::CashRow& last = rows.back();
        std::printf("  running totals of row 82 (by due date, by discount date, by float):\n    %s  %s  %s\n",
                    last.FIELD3.value().toText().c_str(), last.FIELD5.value().toText().c_str(),
                    last.FIELD7.value().toText().c_str());
    }
    return 0;
}

}  // namespace host
