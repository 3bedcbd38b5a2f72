// PrintAPSubStatDetail: the "Detailed Subcontractor Status Report" (or, for
// material cost lines, the "Detailed Material Code Status Report"): per job
// or per subcontractor, each selected cost line with its vendor's address
// and insurance, its change orders by status, every invoice and payment,
// and billed and paid totals with balances per cost line, job,
// subcontractor and report; optionally each job's accrual, and at the end
// the differential of the contracts the tolerance left out.

#include <algorithm>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "runtime/picture.h"
#include "runtime/report/report.h"
#include "runtime/text.h"
#include "suite/data/access.h"
#include "suite/data/globals.h"
#include "suite/data/invoice_files.h"
#include "suite/data/jc_files.h"
#include "suite/data/vendor_files.h"
#include "vlmap/frame/formats/family_fields.h"
#include "vlmap/frame/road/format_report.h"
#include "vlmap/subcontracts/status_detail_layout.h"
#include "vlmap/subcontracts/status_server.h"
#include "vlmap/frame/row_reads.h"

namespace vlmap {

namespace {

using Fields = SubcontractFields;

std::string clip(const std::string& text) { return rt::CLIP(text); }

// The entries of `queue` the tolerance left in, by name when the format
// orders by name, else by number.
template <class Row, class Name, class Number>
std::vector<Row> printOrder(rt::Queue<Row>& queue, Name Row::*name, Number Row::*number) {
    // A successful get(i), counted from 1, loads the entry into the queue itself, so pushing
    // `queue` copies the current row. Only these copies are sorted.
    std::vector<Row> rows;
    for (std::size_t i = 1; queue.get(i); ++i)
        if (queue.UNCOMPLETED == 1) rows.push_back(queue);
    const bool byName = Fields::order() == "A";
    // Stable, so entries with equal names keep their queue order.
    std::stable_sort(rows.begin(), rows.end(),
                     [&](const Row& a, const Row& b) { return byName ? a.*name < b.*name : a.*number < b.*number; });
    return rows;
}

// The order lines_ is sorted in. linesOf searches by subcontractor and job alone, which works only
// while those two stay the leading keys; the cost code then orders the lines inside each pair.
bool lineOrder(const StatusLineRow& a, const StatusLineRow& b) {
    return std::tie(a.SUBCONTRACTOR, a.JOBID, a.COSTCODE) < std::tie(b.SUBCONTRACTOR, b.JOBID, b.COSTCODE);
}

// Fills the DetailValues fields and prints band by band: Body gathers the rows, jobPass or
// vendorPass walks them, and costLine prints one line with its change orders and entries.
// DetailValues is the first base because the FormatReport constructor receives bands that refer to
// its fields, and bases are built in the order listed. The bands read the fields as they print, so
// each field must be set before the PrintBand call that shows it.
class StatusDetail : private DetailValues, public FormatReport {
public:
    StatusDetail()
        : FormatReport({.road = {.procedure = "PrintAPSubStatDetail", .variant = RoadVariant::SilentPdf,
                                 .exports = true},
                        .format = APLimitsFormat(),
                        .title = kDetailTitle,
                        .counted = &API,
                        .parameters = ParameterLines::Own,
                        .rowBand = false,
                        // The job's or subcontractor's number and name open its export.
                        .sectionLine = {{5, [this] { return sectionNumber_; }}, {6, [this] { return sectionName_; }}},
                        .page = [this](rt::ReportLayout& layout) { DetailPage(layout, *this); }},
                       {}, DetailBands(*this)) {
        for (cl::FileManager* file : {&Access.APINV, &Access.APINVPMT, &Access.APDETAIL, &Access.APDETPMT,
                                      &Access.APVENDOR, &Access.EXPIRE, &Access.JCCOST, &Access.JCHEADER,
                                      &Access.JCMANAGER, &Access.JCCOD, &Access.JCCOH, &Access.JCLIMITS,
                                      &Access.LIMLIST})
            Files().Add(*file);
    }

private:
    std::vector<std::string> MoreParameterLines() override {
        return {SubcontractLimits.begin(), SubcontractLimits.end()};
    }
    // The export's headings open each job or subcontractor.
    bool HeadingsPerSection() const override { return true; }

    void Body() override {
        materials_ = Fields::materials() == 1;
        rt::Report& report = ThisReport();
        // Starts hidden; accrue() brings the rule back when the accrual option is on.
        report.hide(kAccrualRule);
        vendorTotalsCaption = "Totals for this Subcontractor";
        if (materials_) useMaterials(report);
        tolerance = Fields::tolerance().value();
        SelectCostLines(SubcontractManagerID);
        // The tolerance shares invoices_ with the pass that follows. Only this call sets the
        // differential.
        if (Fields::uncompletedOnly() == 1) differential = ApplyTolerance(tolerance, invoices_);
        // Copied out only after the tolerance has worked on the queues, so both passes see the
        // rows as it left them.
        lines_.clear();
        for (std::size_t i = 1; CCQ.get(i); ++i) lines_.push_back(CCQ);
        std::sort(lines_.begin(), lines_.end(), lineOrder);
        for (std::size_t i = 1; COQ.get(i); ++i) orders_.push_back(COQ);
        // With the acceptance date as last key, changeOrders can print each status group by date
        // without sorting again.
        std::stable_sort(orders_.begin(), orders_.end(), [](const StatusOrderRow& a, const StatusOrderRow& b) {
            return std::tie(a.JOBID, a.COSTCODE, a.STATUS, a.ACCEPTDATE) <
                   std::tie(b.JOBID, b.COSTCODE, b.STATUS, b.ACCEPTDATE);
        });
        if (PerVendor()) vendorPass();
        else jobPass();
        if (anyLine_) {
            reportTotals.close();
            PrintBand("ENDOFREPORT");
        }
        if (!differential.billed.isZero() || !differential.paid.isZero()) PrintBand("DIFFERENTIAL");
        AddExportLine({""});
        AddExportLine({kStatusCodes});
    }

    // Materials mode: its title and captions, the columns it leaves out and
    // the headings it moves right.
    void useMaterials(rt::Report& report) {
        title = kMaterialsTitle;
        vendorTotalsCaption = "Totals for this Vendor";
        for (const std::string& use : materials.hidden) report.hide(use);
        for (const std::string& use : materials.moved) {
            const rt::ReportBox& at = report.control(use).box;
            report.setPosition(use, at.x + kMaterialsShift, at.y);
        }
        for (const std::string& use : materials.shortened) {
            // The box is copied because the position changes before the width is worked out. The
            // left edge moves right and the width shrinks by the same amount, so the right edge
            // stays: a line at 2198 that is 5219 wide still ends at 7417.
            const rt::ReportBox at = report.control(use).box;
            report.setPosition(use, at.x + kMaterialsShift, at.y);
            report.setWidth(use, at.width - kMaterialsShift);
        }
    }

    // ---- the two print orders ----------------------------------------------

    void jobPass() {
        const std::vector<StatusJobRow> jobs = printOrder(JBQ, &StatusJobRow::JOBNAME, &StatusJobRow::JOBID);
        subtotalCaption = "Sub Totals";
        for (std::size_t j = 0; j < jobs.size(); ++j) {
            // The division truncates: three jobs report 0, 33 and 66. With no jobs the loop body
            // does not run, so the divisor is not 0.
            SetPercent(static_cast<int>(j * 100 / jobs.size()));
            const std::string job = jobs[j].JOBID.str();
            readJob(job);
            pageHeader = "Job " + clip(job) + " - " + clip(JCH.JobName.str());
            accrue(job);
            jobTotals = {};
            const std::vector<JobInvoice>& invoices = invoices_.of(job);
            bool printed = false;
            for (const StatusLineRow& row : linesOf(0, job)) {
                // The export heading waits for the job's first cost line, so a job without one
                // gets none; exportedJob_ keeps it from repeating at the later lines.
                if (job != exportedJob_) {
                    exportedJob_ = job;
                    headingLines(job, JCH.JobName.str());
                }
                costLine(row, invoices);
                printed = true;
            }
            if (!printed) continue;
            jobTotals.close();
            PrintBand("JOBTOTALS");
            pageBreak();
        }
    }

    // Walks subcontractor, then job, then cost line. The address block waits for the first cost
    // line, because vendorTexts needs that line's vendor number to fill the texts the block shows.
    void vendorPass() {
        const std::vector<StatusSubRow> vendors =
            printOrder(SBQ, &StatusSubRow::SUBNAME, &StatusSubRow::SUBCONTRACTOR);
        subtotalCaption = "";
        for (std::size_t s = 0; s < vendors.size(); ++s) {
            SetPercent(static_cast<int>(s * 100 / vendors.size()));
            const std::uint32_t vendor = vendors[s].SUBCONTRACTOR;
            vendorTotals = {};
            bool addressDue = true;
            for (const std::string& job : jobsOf(vendor)) {
                accrue(job);
                const std::vector<JobInvoice>& invoices = invoices_.of(job);
                for (const StatusLineRow& row : linesOf(vendor, job)) {
                    // Must come before the page header, the export heading and the address block,
                    // which all use the vendor it reads. costLine skips its own call in this print
                    // order for that reason.
                    vendorTexts(row.VENDORNO);
                    pageHeader = "Vendor " + std::to_string(row.VENDORNO) + " - " + clip(APV.VendorName.str());
                    if (!exportedVendor_ || *exportedVendor_ != vendor) {
                        exportedVendor_ = vendor;
                        headingLines(std::to_string(vendor), APV.VendorName.str());
                    }
                    if (addressDue) {
                        addressDue = false;
                        PrintBand("SUBADDRESSINFO");
                    }
                    readJob(job);
                    jobCostCode = "Job:" + clip(job) + " " + clip(JCH.JobName.str()) + "   Cost Code:" +
                                  clip(row.COSTCODE.str()) + " " + clip(row.DESCRIPTION.str());
                    costLine(row, invoices);
                }
            }
            if (addressDue) continue;  // no cost line printed
            PrintBand("LINE");
            vendorTotals.close();
            PrintBand("SUBCONTOTALS");
            pageBreak();
        }
    }

    // The cost lines of `vendor` (0 per job) and `job`, in order.
    std::vector<StatusLineRow> linesOf(std::uint32_t vendor, const std::string& job) const {
        // The search compares only subcontractor and job, so the key's cost code is left unset and
        // has no effect. For a pair that lines_ does not hold, both ends coincide and the result
        // is empty.
        StatusLineRow key;
        key.SUBCONTRACTOR = vendor;
        key.JOBID = job;
        auto sameJob = [](const StatusLineRow& a, const StatusLineRow& b) {
            return std::tie(a.SUBCONTRACTOR, a.JOBID) < std::tie(b.SUBCONTRACTOR, b.JOBID);
        };
        const auto [first, last] = std::equal_range(lines_.begin(), lines_.end(), key, sameJob);
        return {first, last};
    }

    // The jobs of `vendor`, by job.
    std::vector<std::string> jobsOf(std::uint32_t vendor) const {
        std::vector<std::string> jobs;
        for (std::size_t i = 1; JBQ.get(i); ++i)
            if (JBQ.SUBCONTRACTOR == vendor) jobs.push_back(JBQ.JOBID.str());
        std::sort(jobs.begin(), jobs.end(), [](const std::string& a, const std::string& b) {
            return rt::Text<10>(a) < rt::Text<10>(b);
        });
        return jobs;
    }

    // ---- a cost line -------------------------------------------------------

    void costLine(const StatusLineRow& row, const std::vector<JobInvoice>& invoices) {
        anyLine_ = true;
        line = row;
        if (!PerVendor()) vendorTexts(row.VENDORNO);
        lineTotals = {};
        // All four totals are fed in either print order, but jobTotals is printed only per job and
        // vendorTotals only per subcontractor.
        for (StatusTotals* t : {&lineTotals, &jobTotals, &vendorTotals, &reportTotals}) t->addContract(line);
        PrintBand(PerVendor() ? "COSTCODEALT" : "COSTCODE");
        changeOrders();
        entries(invoices);
        // Closed after entries(), which adds to it; the wider totals stay open for further lines
        // and are closed by the passes and Body.
        lineTotals.close();
        PrintBand("SUBTOTALS");
        PrintBand("SPACE");
    }

    // The line's change orders in three groups, approved, internal and
    // pending, each with its total, printed and exported alike; the other
    // changes when not 0 and the current contract.
    void changeOrders() {
        const std::pair<const char*, const char*> groups[] = {{"A", "APPROVED"}, {"I", "INTERNAL"}, {"P", "PENDING"}};
        for (const auto& [status, band] : groups) {
            bool any = false;
            // A row belongs to the group when job, cost code and status all match. The group's
            // total band shows the amount held in `line`, not a sum made here, and prints only if
            // at least one order matched.
            for (const StatusOrderRow& o : orders_) {
                if (o.JOBID != line.JOBID || o.COSTCODE != line.COSTCODE || o.STATUS.str() != status) continue;
                any = true;
                order = o;
                PrintBand("CHANGEORDERS");
            }
            if (any) PrintBand(band);
        }
        if (!line.OTHER.value().isZero()) PrintBand("OTHER");
        PrintBand("CURRENTBUDGETLINE");
    }

    void entries(const std::vector<JobInvoice>& invoices) {
        bool first = true;
        for (const StatusEntry& e : LineEntries(invoices, line.COSTCODE.str())) {
            if (first) {
                first = false;
                PrintBand("INVOICEHEADER");
            }
            // The totals take the entry as it came; the holding is added only to the copy the band
            // shows. With a GROSS of 1,000 and a WCHOLDING of 50 the row prints 1,050.
            for (StatusTotals* t : {&lineTotals, &jobTotals, &vendorTotals, &reportTotals}) t->addEntry(e);
            entry = e;
            entry.GROSS = e.GROSS + e.WCHOLDING;  // the holding is billed
            if (entry.RECORDTYPE == "Payment") {
                PrintBand("PAYMENTS");
                continue;
            }
            PrintBand("INVOICE");
        }
    }

    // ---- texts ---------------------------------------------------------------

    // The vendor's name, address lines and insurance lines.
    void vendorTexts(std::uint32_t vendor) {
        const bool found = ReadLineVendor(vendor);
        // Reset because this vendor may fill fewer lines than the last one, whose text would
        // otherwise remain.
        vendorLines = {};
        if (found) {
            subNameNumber = clip(APV.VendorName.str()) + " (" + std::to_string(vendor) + ")";
            const std::string city =
                clip(APV.City.str()) + ", " + clip(APV.State.str()) + "  " + clip(APV.Zip.str());
            std::vector<std::string> address;
            // Blank parts are skipped, so the city moves up: with only Address filled, the lines
            // are street, city and an empty third.
            for (const std::string& part : {APV.Address.str(), APV.Address2.str()})
                if (!clip(part).empty()) address.push_back(part);
            address.push_back(city);
            for (std::size_t i = 0; i < address.size(); ++i) vendorLines[i] = address[i];
        } else {
            subNameNumber = materials_ ? "No Vendor Assigned" : "No Subcontractor Assigned";
        }
        phone = APV.Phone.str();
        federalId = APV.FederalID.str();
        wcExpire = APV.WCompExpire;
        insurance = {};
        insuranceDate = {};
        // The next free insurance row. General liability takes row 0 when it has a date; otherwise
        // the first dated document does.
        std::size_t used = 0;
        if (APV.LiabExpire != 0) {
            insurance[used] = "General Liability Expires:";
            insuranceDate[used++] = APV.LiabExpire;
        }
        if (!found) return;
        // With the record cleared and only the vendor set, SET positions at the vendor's first
        // record. NEXT would run on into other vendors, hence the VendorID test. Documents without
        // a date take no row, and the loop ends once the rows are full.
        EXP.CLEAR();
        EXP.VendorID = vendor;
        const rt::KeyRef key = EXP.key("KEYVENDORID");
        RequireRead(EXP.SET(key, key));
        while (used < insurance.size() && RowRead(EXP.NEXT()) && EXP.VendorID == vendor) {
            if (EXP.ExpireDate == 0) continue;
            insurance[used] = clip(EXP.Document.str()) + " Expires:";
            insuranceDate[used++] = EXP.ExpireDate;
        }
    }

    static void readJob(const std::string& job) {
        JCH.CLEAR();
        JCH.JobID = job;
        // A failed read clears the record, so the name comes out empty rather than left over from
        // an earlier job.
        if (JCH.GET(JCH.key("KEYJOBID")) != 0) JCH.CLEAR();
    }

    // The export's headings of a job or a subcontractor, under its number and name.
    void headingLines(const std::string& number, const std::string& name) {
        // Both fields are set before ExportHeadings, because the section line set up in the
        // constructor reads them.
        sectionNumber_ = clip(number);
        sectionName_ = clip(name);
        ExportHeadings();
    }

    void pageBreak() {
        PrintBand("PAGEBREAK");
    }

    // ---- the accrual -------------------------------------------------------

    void accrue(const std::string& job) {
        if (Fields::accrual() != 1) return;
        // The figures must be in place before the band prints. The rule shown here is part of the
        // COSTCODE band, so it appears only in the per-job order.
        accrual = AccrueJob(job, Fields::fieldReportsCurrent() != 0);
        ThisReport().unhide(kAccrualRule);
        PrintBand("ACCRUALJOBHEADER");
    }

    bool materials_ = false;
    bool anyLine_ = false;
    std::vector<StatusLineRow> lines_;
    std::vector<StatusOrderRow> orders_;
    JobInvoiceIndex invoices_;  // each job's, read once
    std::string exportedJob_;
    std::string sectionNumber_, sectionName_;
    // Optional rather than a plain number, so that a first vendor numbered 0 still counts as new.
    std::optional<std::uint32_t> exportedVendor_;
};

}  // namespace

}  // namespace vlmap

// A new object for each call, so its flags, rows and export headings start empty.
void PrintAPSubStatDetail() { vlmap::StatusDetail().Run(); }
