#include "host/demo_cash_projection.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "host/company.h"
#include "host/demo_report_pdf.h"
#include "runtime/date.h"
#include "runtime/files.h"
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
// Answers its number, 0 when it could not be added.
std::uint32_t addFormat(const char* title, const char* lockedBy = nullptr) {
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
    if (APL.ADD() == 0) return APL.LimitID;
    std::fprintf(stderr, "the aging format %s could not be added: %s\n", title, rt::ERROR().c_str());
    return 0;
}

// The co-payee of step 14's joint check, its invoice's vendor and another
// vendor of the union.
constexpr std::uint32_t kCoPayee = 2104;
constexpr std::uint32_t kUnionVendors[] = {2103, 1014};

// The co-payee's insurance (workers' compensation, liability, a certificate
// and a letter that is not one) and user-defined field 3 "UNION" on two
// vendors, which "Cash and co-payees" asks of the invoices' vendors.
bool addCoPayeeDetails() {
    if (!openAll({&APV, &EXP})) return false;
    bool done = true;
    auto check = [&done](int result, const char* what) {
        if (result == 0) return;
        std::fprintf(stderr, "the co-payee report's %s: %s\n", what, rt::ERROR().c_str());
        done = false;
    };
    const rt::Date today = rt::TODAY();
    APV.CLEAR();
    APV.VendorID = kCoPayee;
    if (APV.GET(APV.key("KEYVENDORID")) == 0) {
        APV.WCompFile = 1;
        APV.WCompCarrier = "State Compensation Fund";
        APV.WCompPolicy = "WC-204417";
        APV.WCompExpire = today + 120;
        APV.WCompCoverage = rt::Decimal::fromText("1000000.00");
        APV.WCompSurcharge = rt::Decimal::fromText("2.50");
        APV.LiabFile = 1;
        APV.LiabCarrier = "Prairie Mutual";
        APV.LiabPolicy = "GL-88120";
        APV.LiabExpire = today - 3;
        APV.LiabCoverage = rt::Decimal::fromText("2000000.00");
        APV.LiabSurcharge = rt::Decimal::fromText("1.00");
        check(APV.PUT(), "insurance");
    }
    struct Expiring {
        std::uint16_t id;
        const char* document;
        std::uint8_t certificate;
    };
    for (const Expiring& e : {Expiring{901, "Auto Liability", 1}, Expiring{902, "Safety Letter", 0}}) {
        EXP.CLEAR();
        EXP.ExpireID = e.id;
        EXP.VendorID = kCoPayee;
        EXP.Document = e.document;
        EXP.Carrier = "Prairie Mutual";
        EXP.PolicyNumber = e.certificate ? "AU-5521" : "";
        EXP.ExpireDate = today + 45;
        EXP.Certificate = e.certificate;
        EXP.Coverage = rt::Decimal::fromText(e.certificate ? "500000.00" : "0");
        check(EXP.ADD(), "expiring document");
    }
    for (const std::uint32_t vendor : kUnionVendors) {
        APV.CLEAR();
        APV.VendorID = vendor;
        if (APV.GET(APV.key("KEYVENDORID")) != 0) continue;
        APV.UD3 = "UNION";
        check(APV.PUT(), "union vendors");
    }
    closeAll({&EXP, &APV});
    return done;
}

// From the report's progress: its preview, `more` presses, the PDF button
// and the file `pdf`, no viewer.
std::string previewToPdf(const std::string& pdf, const std::string& more) {
    return "window \"Generating Report\"\nwindow \"Print Preview\"\npress ?Extra:2\n" + more + "press ?Close\nfile \"" +
           pdf + "\"\nanswer 2 \"View PDF?\"\nwindow \"Generating PDF\"\n";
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
    // Only the invoices of vendors whose field 3 is "UNION".
    if (const std::uint32_t format = addFormat("Cash and co-payees"); format != 0)
        AddFormatCondition(format, "APVendorUD", 3, "UNION");
    addFormat("Locked by Pat", "PAT");
    APL.CLEAR();  // no format left in the buffer for the procedures run next
    closeAll({&APL, &APV});
}

int runCashProjectionDemo(const std::vector<std::string>& commandLine) {
    if (!addCoPayeeDetails()) return 1;
    const std::string folder = rt::CLIP(DATAPATH().str());
    const std::string coPayees = folder + "/Co-Payee Report.pdf";
    const std::string coPayeeExport = folder + "/Co-Payee Report.txt";
    const std::string projection = folder + "/Cash Projection.pdf";
    const std::string browse = vlmap::kAgingReport;
    // The co-payee report first, to its PDF and its export; then the
    // projection's progress and its report.
    const std::string script = "window \"" + browse + "\"\nchoose ?Browse:1 \"Cash and co-payees\"\npress ?Print\n" +
                               previewToPdf(coPayees, "press ?Extra:3\n") + "file \"" + coPayeeExport + "\"\n" +
                               "window \"Creating Cash Projections\"\n" + previewToPdf(projection, "") + "window \"" +
                               browse + "\"\npress ?Close\n";
    if (const int code =
            RunReportPdf("BrowseAPAgingLimits", script, projection, "co-payee report and cash projection", commandLine))
        return code;
    if (!std::filesystem::exists(rt::mapPath(coPayees))) {
        std::fprintf(stderr, "the co-payee report wrote no PDF\n");
        return 1;
    }
    std::ifstream exported(rt::mapPath(coPayeeExport));
    for (std::string line; std::getline(exported, line);)
        if (line.find("Total:") != std::string::npos)
            std::printf("  co-payee report: %s\n", line.substr(line.find_first_not_of('\t')).c_str());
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
