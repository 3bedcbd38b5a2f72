#include "vlmap/checkrun/ck_register_report.h"

#include <array>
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
#include "suite/misc/report_footer.h"
#include "vlmap/checkrun/ck_register_lines.h"
#include "vlmap/frame/road/report_road.h"

namespace vlmap::checkrun {

namespace {

constexpr int kGenericShift = 1575;
constexpr const char* kNoDetailText = "No transaction detail available.";

// What the bands show, read each time a band prints.
struct RegisterVars {
    RegisterLine line;
    RegisterLine totals;
    std::array<rt::Text<100>, 12> limits;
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
    layout.header = rt::ReportBand{
        .name = "HEADER", .x = 500, .y = 500, .width = 7500, .height = 1031,
        .controls = {
            rt::field([] { return COMPANYNAME().str(); }).at(0, 0, 6500).size(20),
            rt::caption("Accounts Payable Check Register").at(0, 313, 6500).size(20),
            rt::caption("Run:").at(6719, 10),
            rt::field(v.runDate, "d1").at(6948, 21).size(10),
            rt::field(v.runTime, "t3").at(6917, 208).size(10),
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
        }};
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
    std::vector<rt::ReportControl> footer;
    constexpr int kLimitX[] = {0, 2448, 4948};
    constexpr int kLimitY[] = {0, 156, 313, 469};
    for (int i = 0; i < 12; ++i) footer.push_back(rt::field(v.limits[i], "s100").at(kLimitX[i / 4], kLimitY[i % 4], 2400));
    footer.push_back(rt::caption("Page:").at(3333, 656).size(10));
    footer.push_back(rt::pageNumber().at(3854, 656).size(10));
    footer.push_back(rt::field([] { return REPORTFOOTERMESSAGE().str(); }).at(4552, 667, 2927).right());
    layout.footer = rt::ReportBand{.name = "FOOTER", .x = 500, .y = 9625, .width = 7500, .height = 1125,
                                   .controls = std::move(footer)};
    return layout;
}

// Controls the company's generic mode hides, and those it moves left.
constexpr const char* kSubcontractColumns[] = {
    "SubcontractorsHeading", "GrossHeading", "RetentionHeading", "HeaderRule3", "CheckGross",
    "CheckRetention",        "VendorGross",  "VendorRetention",  "TotalGross",  "TotalRetention"};
constexpr const char* kColumnsMovedLeft[] = {"NetHeading",  "CheckAmountHeading", "HeaderRule4", "CheckNet",
                                             "VendorNet",   "CheckAmount",        "TotalsRule3", "TotalCheck",
                                             "NoDetailAmount", "NoDetailText"};

std::string exportAmount(const rt::Decimal& value) { return rt::CLIP(rt::LEFT(rt::FORMAT(value, "@n-18.2"), 18)); }
std::string exportDate(rt::Date date) { return rt::CLIP(rt::FORMAT(date, "@d1b")); }

void addExport(const std::vector<std::string>& columns) {
    std::string text;
    for (std::size_t i = 0; i < columns.size(); ++i) text += (i ? "\t" : "") + columns[i];
    RXQUEUE.RXLINE = text;
    RXQUEUE.add();
}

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
        RPTLIMITQ.free();
        RPTLIMITQ.RPTLIMITSTR = "GLLimits";
        RPTLIMITQ.add();
        BUILDAPLIMITFOOTER();
        if (const std::string vendors = RegisterVendorLine(format_); !vendors.empty()) {
            RPTLIMITQ.RPTLIMITSTR = vendors;
            RPTLIMITQ.add();
        }
        for (std::size_t i = 0; i < limits.size(); ++i)
            limits[i] = RPTLIMITQ.get(i + 1) ? RPTLIMITQ.RPTLIMITSTR.str() : std::string();
    }

    bool generic() const { return GENERIC() != 0; }

    // The amount columns of a line, the subcontract ones only without generic mode.
    std::vector<std::string> amounts(const RegisterLine& l) const {
        std::vector<std::string> cols{exportAmount(l.trade), exportAmount(l.discount)};
        if (!generic()) {
            cols.push_back(exportAmount(l.gross));
            cols.push_back(exportAmount(l.retention));
        }
        return cols;
    }

    void addHeadingLines() {
        addExport({rt::CLIP(COMPANYNAME().str())});
        addExport({"Accounts Payable Check Register"});
        addExport({""});
        // The group names stand above Invoice Amount and Gross.
        std::vector<std::string> groups{"", "", "", "", "Checks to Vendors", ""};
        if (!generic()) groups.push_back("Checks to Subcontractors");
        addExport(groups);
        std::vector<std::string> columns{"Check #", "Date", "Vendor", "Invoice #", "Invoice Amount", "Disc. Taken"};
        if (!generic()) columns.insert(columns.end(), {"Gross", "Retention"});
        columns.insert(columns.end(), {"Net", "Check Amount"});
        addExport(columns);
    }

    void printLine(const RegisterLine& l) {
        std::vector<std::string> cols;
        const char* band = "TOTALS";
        switch (l.band) {
            case RegisterBand::CheckDetail:
                band = "CHECKDETAIL";
                cols = {l.checkNo, exportDate(l.date), l.description, l.invoiceNo};
                for (std::string& a : amounts(l)) cols.push_back(a);
                cols.insert(cols.end(), {exportAmount(l.net), exportAmount(l.checkAmount)});
                break;
            case RegisterBand::VendorDetail:
                band = "VENDORDETAIL";
                cols = {"", "", "", l.invoiceNo};
                for (std::string& a : amounts(l)) cols.push_back(a);
                cols.push_back(exportAmount(l.net));
                break;
            case RegisterBand::NoDetail:
                band = "NODETAIL";
                cols = {l.checkNo, exportDate(l.date), l.description, "", exportAmount(l.checkAmount)};
                if (!generic()) cols.insert(cols.end(), {"", ""});
                cols.insert(cols.end(), {"No transaction detail available", "", exportAmount(l.checkAmount)});
                break;
            case RegisterBand::Totals:
                cols = {"", "", "", ""};
                for (std::string& a : amounts(l)) cols.push_back(a);
                cols.insert(cols.end(), {"", exportAmount(l.checkAmount)});
                break;
        }
        (l.band == RegisterBand::Totals ? totals : line) = l;
        shadeBand(band);
        ThisReport().print(band);
        addExport(cols);
    }

    // Readability bars: three bands coloured, three plain.
    void shadeBand(const char* band) {
        if (format_.ColorBars == 0 || format_.BarColor <= 0) return;
        barCounter_ = barCounter_ % 6 + 1;
        ThisReport().setBackground(band, barCounter_ <= 3 ? format_.BarColor : rt::kNoColour);
    }

    uint32_t wanted_;
    GLLIMITSRecord format_{};
    int barCounter_ = 0;
    rt::View view_{GLL};
};

}  // namespace

}  // namespace vlmap::checkrun

void PrintAPCkRegister() { vlmap::checkrun::CheckRegister().Run(); }
