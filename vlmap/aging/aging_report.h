#pragma once
// The base of the five aging reports: a FormatReport over APLIMITS that
// runs the aging frame for the format it prints (due-date preset, selection,
// fill, sort, the limits after the fill) and walks PayablesQueue by vendor,
// and by job with "Separate Reports By Job", printing the furniture every
// aging report shares: the vendor heading and its insurance, the AGING
// ANALYSIS blocks of the vendor, job and grand totals (with the paid row
// when the format includes paid invoices), the amounts selected for payment,
// each with its export lines. A report declares its own invoice lines
// (PrintEntry) and what differs as data (AgingReportSettings).
//
// Totals are exact decimals of 31 digits with 2 places at every level
// (TotalAmount).

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "runtime/date.h"
#include "runtime/decimal.h"
#include "runtime/text.h"
#include "vlmap/aging/aging_frame.h"
#include "vlmap/aging/aging_totals.h"
#include "vlmap/aging/vendor_heading.h"
#include "vlmap/frame/road/format_report.h"

namespace vlmap {

// Where the furniture's bands set their parts, in thousandths of an inch
// (the standard report's places unless a report gives its own).
struct FurnitureLayout {
    VendorHeadingShape vendorHeading{};
    // The AGING ANALYSIS block: its rules, its caption, its title in the
    // vendor, job and grand blocks, the row labels, the age heads and
    // amounts, and the amounts of the right column.
    int ruleX = 1646, ruleLength = 4450, captionX = 3156;
    std::array<int, 3> titleX{104, 104, 104};
    int rowLabelX = 104;
    int paidLabelX = rowLabelX;  // "Paid Invoices:"
    int sectionOpenY = 365;      // the open row of the job and grand blocks
    // How much lower "over 90" stands in the blocks without the paid row.
    int overNinetyDropNoPaid = 0;
    std::array<int, kAgingBuckets> headX{2188, 2813, 3813, 4740, 5760};
    std::array<int, kAgingBuckets> amountX{1500, 2385, 3292, 4198, 5104};
    int rightAmountX = 6323;
    // The labels of the vendor's and the run's amounts selected for payment
    // (their amounts stand at rightAmountX).
    int selectedLabelX = 5292, totalSelectedLabelX = 5406;
};

// The places of an aging report's page, in thousandths of an inch (the
// standard report's unless a report gives its own): the header's band, its
// company name, title, run date and time (without a "Run:" caption), the
// section's job title, the rule across it and the two rows of headings;
// the print area; the footer's band, page number and message.
struct AgingPage {
    rt::ReportBox header{500, 500, 7750, 937};
    int companyY = -10, titleY = 250;
    int runX = 6948, dateY = 62, timeY = 198;
    int jobTitleX = 3958, jobTitleY = 385;
    bool jobTitleLarge = false;  // the job title in 12-point bold
    int ruleY = 854;
    int headingY = 719, aboveY = 615;
    rt::ReportBox area{500, 1360, 7750, 8250};
    int footerX = 500, footerWidth = 7750;
    int pageX = 3333, pageNumberX = 3854;
    int messageX = 4208, messageWidth = 3365;
    // Headings that stand elsewhere than their column ("Heading3" at 1490).
    std::vector<std::pair<std::string, int>> headingX{};
};

struct AgingReportSettings {
    FormatReportSettings format;  // road, title; the format file, REPORTFILTER and APINV counted are set
    bool jobSections = true;       // "Separate Reports By Job" prints a section per job
    bool repairDiscounts = false;  // the fill corrects the invoices' discount taken
    PayablesSort sort = PayablesSort::Aging;
    std::string grandTitle = "Grand Totals this Report:";
    // Each vendor prints: its heading (and insurance), its lines, its totals
    // and its amount selected. False: only the run's totals print.
    bool vendorBlocks = true;
    bool lineJobs = true;  // the lines' jobs are read ("Multiple")
    bool jobNames = false;  // JobQueue holds the jobs met even without job sections
    // The grand totals without the paid row print narrower, further right.
    bool narrowGrandTotals = true;
    // The tabs before and after "Amount Selected for Payment:" and "Total
    // Selected for Payment:" in the export.
    int selectedTabsBefore = 9, selectedTabsAfter = 2;
    bool vendorSeparator = true;  // a blank line (and export row) after each vendor
    FurnitureLayout layout{};
    // Under a paid-date limit the fill already leaves out the invoices
    // without a posted payment in the range (they open no job section).
    bool paidDateAtFill = false;
    AgingPage page{};
};

// The values the furniture's bands print.
struct AgingFurniture {
    AgingTotals shown;  // the block being printed
    rt::Text<30> analysisTitle;
    TotalAmount VTSFP, TSFP;
    VendorHeading heading;
    rt::Text<100> JOBTITLESTRING;
};

class AgingReport : protected AgingFurniture, public FormatReport {
public:
    AgingReport(AgingReportSettings settings, std::vector<ReportColumn> columns = {},
                std::vector<FormatBand> bands = {});

protected:
    enum class Block { Vendor, Job, Grand };

    void Prepare() override;
    // The entry in the PayablesQueue buffer, aged: its lines; none for a
    // report of totals alone.
    virtual void PrintEntry(const InvoiceAge&) {}
    // A new vendor starts, after its heading.
    virtual void StartVendor() {}
    // A totals block of a vendor, a job section or the run: the AGING
    // ANALYSIS block with its export rows.
    virtual void PrintTotals(Block block, const AgingTotals& totals, const std::string& title);
    // After a vendor's totals: its amount selected, the page break asked
    // for, the separator.
    virtual void CloseVendor();
    // The run's total selected for payment, printed when not 0.
    virtual void TotalSelected();

    rt::Date Today() const { return today_; }
    bool FullyPaid() const;
    bool SubtractDiscounts() const;
    // "Ck#1001" for a numeric check number, else the number as it stands.
    static std::string CheckText(const std::string& check);
    // The lower-case age text of a date beside it ("-5 days", "12 days"); blank for 0.
    std::string AgeOf(rt::Date date) const;

    std::vector<std::string> MoreParameterLines() override;
    bool HeadingsPerSection() const override;

private:
    void Body() override;

    void printEntries(std::size_t first, std::size_t last);
    // The run's block and its total selected.
    void printGrandTotals();
    void printJob(const JobRow& job);
    void startVendor();
    void endVendor();

    AgingReportSettings settings_;
    rt::Date today_ = 0;
    AgingTotals vendor_, job_, grand_;
    bool jobHasVendors_ = false;
    // The groups of vendors printed, and those done (one for a run filled whole).
    std::size_t groups_ = 1, groupsDone_ = 0;
};

}  // namespace vlmap
