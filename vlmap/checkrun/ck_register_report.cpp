#include "vlmap/checkrun/ck_register_report.h"

#include <charconv>
#include <string>
#include <vector>

#include "runtime/picture.h"
#include "runtime/report/report.h"
#include "runtime/text.h"
#include "suite/data/globals.h"
#include "suite/data/globals_queues.h"
#include "suite/data/invoice_files.h"
#include "suite/data/access.h"
#include "suite/data/report_files.h"
#include "vlmap/checkrun/ck_register_lines.h"
#include "vlmap/frame/road/format_report.h"
#include "vlmap/frame/road/report_road.h"

namespace vlmap::checkrun {

namespace {

constexpr int kGenericShift = 1575;
constexpr const char* kNoDetailText = "No transaction detail available.";

// What the bands show, read each time a band prints.
struct RegisterVars {
    RegisterLine line;
    RegisterLine totals;
    FooterLines limits = FooterLines(kFooterLines);
    rt::Date runDate = 0;
    rt::Time runTime = 0;
};

rt::ReportControl amount(const rt::Decimal& value, int x, const char* use, bool blankWhenZero = true) {
    return rt::field(value, blankWhenZero ? "n-15.2b" : "n-15.2").at(x, 0, 760).right().named(use);
}

rt::ReportLayout registerLayout(RegisterVars& v) {
    rt::ReportLayout layout;
    layout.area = {500, 1500, 7500, 8063};
    layout.font = {"Arial Narrow", 8, rt::kRegular, rt::kBlack};
    auto heading = [](const char* text, int x, int y, const char* use) {
        return rt::caption(text).at(x, y).named(use);
    };
    layout.header = PageHeader(
        "Accounts Payable Check Register", v.runDate, v.runTime,
        {
            rt::caption("Checks to Vendors").at(2948, 698, 1417).center().named("VendorsHeading"),
            rt::caption("Checks to Subcontractors").at(4552, 698, 1490).center().named("SubcontractorsHeading"),
            heading("Check#", 0, 833, "CheckHeading"),
            heading("Date", 813, 833, "DateHeading"),
            heading("Vendor", 1417, 833, "VendorHeading"),
            heading("Invoice#", 2479, 833, "InvoiceHeading"),
            heading("Invoice Amount", 2979, 833, "TradeHeading"),
            heading("Disc. Taken", 3823, 833, "DiscountHeading"),
            heading("Gross", 4802, 823, "GrossHeading"),
            heading("Retention", 5521, 833, "RetentionHeading"),
            heading("Net", 6438, 833, "NetHeading"),
            heading("Check Amount", 6885, 833, "CheckAmountHeading"),
            rt::line().at(10, 979, 2833, 0).named("HeaderRule1"),
            rt::line().at(2937, 979, 1521, 0).named("HeaderRule2"),
            rt::line().at(4552, 979, 1479, 0).named("HeaderRule3"),
            rt::line().at(6125, 979, 1396, 0).named("HeaderRule4"),
        });
    layout.bands.push_back(rt::ReportBand{
        .name = "CHECKDETAIL",
        .height = 167,
        .controls = {rt::field(v.line.checkNo, "s15").at(0, 0, 667),
                     rt::field(v.line.date, "d1").at(677, 0),
                     rt::field(v.line.description, "s50").at(1115, 0, 1281),
                     rt::field(v.line.invoiceNo, "s30").at(2417, 0, 594),
                     amount(v.line.trade, 2677, "CheckTrade"),
                     amount(v.line.discount, 3458, "CheckDiscount"),
                     amount(v.line.gross, 4250, "CheckGross"),
                     amount(v.line.retention, 5010, "CheckRetention"),
                     amount(v.line.net, 5813, "CheckNet"),
                     amount(v.line.checkAmount, 6510, "CheckAmount", false)}});
    layout.bands.push_back(rt::ReportBand{
        .name = "VENDORDETAIL",
        .height = 167,
        .controls = {rt::field(v.line.invoiceNo, "s30").at(2417, 0, 594),
                     amount(v.line.trade, 2677, "VendorTrade"),
                     amount(v.line.discount, 3458, "VendorDiscount"),
                     amount(v.line.gross, 4240, "VendorGross"),
                     amount(v.line.retention, 5010, "VendorRetention"),
                     amount(v.line.net, 5813, "VendorNet")}});
    layout.bands.push_back(rt::ReportBand{
        .name = "TOTALS",
        .height = 208,
        .controls = {rt::line().at(2937, 0, 1521, 0), rt::line().at(4552, 0, 1479, 0).named("TotalsRule2"),
                     rt::line().at(6125, 0, 1396, 0).named("TotalsRule3"),
                     rt::field(v.totals.trade, "n-15.2").at(2677, 21, 760).right(),
                     rt::field(v.totals.discount, "n-15.2").at(3458, 21, 760).right(),
                     rt::field(v.totals.gross, "n-15.2").at(4240, 21, 760).right().named("TotalGross"),
                     rt::field(v.totals.retention, "n-15.2").at(5010, 21, 760).right().named("TotalRetention"),
                     rt::field(v.totals.checkAmount, "n-15.2").at(6510, 21, 760).right().named("TotalCheck")}});
    layout.bands.push_back(rt::ReportBand{
        .name = "NODETAIL",
        .height = 167,
        .controls = {rt::field(v.line.checkNo, "s15").at(0, 0, 667),
                     rt::field(v.line.date, "d1").at(677, 0),
                     rt::field(v.line.description, "s50").at(1115, 0, 1281),
                     rt::field(v.line.checkAmount, "n-15.2").at(2677, 0, 760).right(),
                     rt::caption(kNoDetailText).at(5469, 0).named("NoDetailText"),
                     rt::field(v.line.checkAmount, "n-15.2").at(6510, 0, 760).right().named("NoDetailAmount")}});
    layout.footer = ParameterFooter(v.limits);
    return layout;
}

// Controls the company's generic mode hides, and those it moves left.
constexpr const char* kSubcontractColumns[] = {
    "SubcontractorsHeading", "GrossHeading", "RetentionHeading", "HeaderRule3", "CheckGross",
    "CheckRetention",        "VendorGross",  "VendorRetention",  "TotalGross",  "TotalRetention"};
constexpr const char* kColumnsMovedLeft[] = {"NetHeading",  "CheckAmountHeading", "HeaderRule4", "CheckNet",
                                             "VendorNet",   "CheckAmount",        "TotalsRule3", "TotalCheck",
                                             "NoDetailAmount", "NoDetailText"};

uint32_t wantedFormat() {
    const std::string text = rt::CLIP(rt::LEFT(REPORTFILTER.str(), REPORTFILTER.str().size()));
    uint32_t number = 0;
    std::from_chars(text.data(), text.data() + text.size(), number);
    return number;
}

class CheckRegister : private RegisterVars, public ReportRoad {
public:
    CheckRegister()
        : ReportRoad({.procedure = "PrintAPCkRegister",
                      .pdfName = "\\AP Check Register.pdf",
                      .drivingLabel = "GLLimits",
                      .exports = true},
                     registerLayout(*this)),
          wanted_(wantedFormat()) {
        for (auto* file : {&Access.GLLIMITS, &Access.GLTRANS, &Access.LIMLIST, &Access.APINVPMT, &Access.APINV,
                           &Access.APVENDOR})
            Files().Add(*file);
    }

protected:
    rt::FileBase& DrivingFile() override { return GLL; }
    rt::View& DrivingView() override { return view_; }
    std::int64_t PrimaryRecords() override { return API.RECORDS(); }

    void TakeRecord() override {
        if (GLL.LimitID != wanted_) return;
        format_ = GLL.record();
        bars_.Start(format_.ColorBars ? format_.BarColor : 0);
        runDate = REPORTRUNDATE;
        runTime = REPORTRUNTIME;
        rt::Report& report = ThisReport();
        if (format_.Orientation == "L") report.turnLandscape();
        addHeadingLines();
        if (GENERIC() != 0) dropSubcontractColumns(report);
        buildParameterLines();
        std::vector<RegisterCheck> checks = SelectRegisterChecks(format_);
        OrderRegisterChecks(checks);
        ReadRegisterLines(checks, [this](const RegisterLine& l) { printLine(l); });
    }

private:
    void dropSubcontractColumns(rt::Report& report) {
        for (const char* use : kSubcontractColumns) report.hide(use);
        for (const char* use : kColumnsMovedLeft) {
            const rt::ReportBox& at = report.control(use).box;
            report.setPosition(use, at.x - kGenericShift, at.y);
        }
    }

    // The format's description, with the register's vendor line, in the footer.
    void buildParameterLines() {
        std::vector<std::string> more;
        if (std::string vendors = RegisterVendorLine(format_); !vendors.empty()) more.push_back(std::move(vendors));
        FillParameterLines("GLLimits", more, limits);
    }

    bool generic() const { return GENERIC() != 0; }

    // The amount columns of a line, the subcontract ones only without generic mode.
    std::vector<std::string> amounts(const RegisterLine& l) const {
        std::vector<std::string> cols{ExportAmount(l.trade), ExportAmount(l.discount)};
        if (!generic()) {
            cols.push_back(ExportAmount(l.gross));
            cols.push_back(ExportAmount(l.retention));
        }
        return cols;
    }

    void addHeadingLines() {
        AddExportCells({rt::CLIP(COMPANYNAME().str())});
        AddExportCells({"Accounts Payable Check Register"});
        AddExportCells({""});
        // The group names stand above Invoice Amount and Gross.
        std::vector<std::string> groups{"", "", "", "", "Checks to Vendors", ""};
        if (!generic()) groups.push_back("Checks to Subcontractors");
        AddExportCells(groups);
        std::vector<std::string> columns{"Check #", "Date", "Vendor", "Invoice #", "Invoice Amount", "Disc. Taken"};
        if (!generic()) columns.insert(columns.end(), {"Gross", "Retention"});
        columns.insert(columns.end(), {"Net", "Check Amount"});
        AddExportCells(columns);
    }

    void printLine(const RegisterLine& l) {
        std::vector<std::string> cols;
        const char* band = "TOTALS";
        switch (l.band) {
            case RegisterBand::CheckDetail:
                band = "CHECKDETAIL";
                cols = {l.checkNo, ExportDate(l.date), l.description, l.invoiceNo};
                for (std::string& a : amounts(l)) cols.push_back(a);
                cols.insert(cols.end(), {ExportAmount(l.net), ExportAmount(l.checkAmount)});
                break;
            case RegisterBand::VendorDetail:
                band = "VENDORDETAIL";
                cols = {"", "", "", l.invoiceNo};
                for (std::string& a : amounts(l)) cols.push_back(a);
                cols.push_back(ExportAmount(l.net));
                break;
            case RegisterBand::NoDetail:
                band = "NODETAIL";
                cols = {l.checkNo, ExportDate(l.date), l.description, "", ExportAmount(l.checkAmount)};
                if (!generic()) cols.insert(cols.end(), {"", ""});
                cols.insert(cols.end(), {"No transaction detail available", "", ExportAmount(l.checkAmount)});
                break;
            case RegisterBand::Totals:
                cols = {"", "", "", ""};
                for (std::string& a : amounts(l)) cols.push_back(a);
                cols.insert(cols.end(), {"", ExportAmount(l.checkAmount)});
                break;
        }
        (l.band == RegisterBand::Totals ? totals : line) = l;
        bars_.Shade(ThisReport(), band);
        ThisReport().print(band);
        AddExportCells(cols);
    }

    uint32_t wanted_;
    GLLIMITSRecord format_{};
    ReadabilityBars bars_;
    rt::View view_{GLL};
};

}  // namespace

}  // namespace vlmap::checkrun

void PrintAPCkRegister() { vlmap::checkrun::CheckRegister().Run(); }
