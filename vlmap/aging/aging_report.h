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
// Totals are exact decimals of 15 digits with 2 places at every level.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/date.h"
#include "runtime/decimal.h"
#include "runtime/text.h"
#include "vlmap/aging/aging_frame.h"
#include "vlmap/aging/vendor_heading.h"
#include "vlmap/frame/road/format_report.h"

namespace vlmap {

// One AGING ANALYSIS block's figures.
struct AgingTotals {
    rt::Dec<15, 2> gross, discount, retainage, paid, net;
    std::array<rt::Dec<15, 2>, kAgingBuckets> open{};
    std::array<rt::Dec<15, 2>, kAgingBuckets> paidAged{};  // [0]: the paid invoices' current column

    // An entry's figures into a vendor's totals.
    void add(const InvoiceAge& age);
    // A vendor's totals carried up into a job's or the run's: the aged paid
    // columns beyond current stay where they are.
    void carry(const AgingTotals& vendor);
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
    // The grand totals without the paid row print narrower, further right.
    bool narrowGrandTotals = true;
    // The tabs before and after "Total Selected for Payment:" in the export.
    int selectedTabsBefore = 9, selectedTabsAfter = 2;
};

// The values the furniture's bands print.
struct AgingFurniture {
    AgingTotals shown;  // the block being printed
    rt::Text<30> analysisTitle;
    rt::Dec<15, 2> VTSFP, TSFP;
    VendorHeading heading;
    rt::Text<100> JOBTITLESTRING;
};

class AgingReport : private AgingFurniture, public FormatReport {
public:
    AgingReport(AgingReportSettings settings, std::vector<ReportColumn> columns = {},
                std::vector<rt::ReportBand> bands = {});

protected:
    // The entry in the PayablesQueue buffer, aged: its lines; none for a
    // report of totals alone.
    virtual void PrintEntry(const InvoiceAge&) {}
    // A new vendor starts, after its heading.
    virtual void StartVendor() {}

    rt::Date Today() const { return today_; }
    bool FullyPaid() const;
    bool SubtractDiscounts() const;
    // "Ck#1001" for a numeric check number, else the number as it stands.
    static std::string CheckText(const std::string& check);
    // The lower-case age text of a date beside it ("-5 days", "12 days"); blank for 0.
    std::string AgeOf(rt::Date date) const;

private:
    void Prepare() override;
    void Body() override;
    std::vector<std::string> MoreParameterLines() override;

    void printEntries(std::size_t first, std::size_t last);
    void printJob(const JobRow& job);
    void vendorHeading();
    void endVendor();
    enum class Block { Vendor, Job, Grand };
    void analysis(Block block, const AgingTotals& totals, const std::string& title);

    AgingReportSettings settings_;
    rt::Date today_ = 0;
    AgingTotals vendor_, job_, grand_;
    bool jobHasVendors_ = false;
};

}  // namespace vlmap
