#include "vlmap/reports/tax_rows.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

#include "runtime/store/filter_text.h"
#include "runtime/store/unmapped_reads.h"
#include "runtime/store/view.h"
#include "runtime/text.h"
#include "suite/data/invoice_files.h"
#include "suite/data/report_files.h"
#include "suite/data/vendor_files.h"
#include "vlmap/frame/formats/family_fields.h"
#include "vlmap/frame/formats/format_lists.h"
#include "vlmap/reports/tax_formats.h"
#include "vlmap/frame/row_reads.h"

namespace vlmap::reports {

namespace {

std::string number(std::int64_t n) { return std::to_string(n); }
std::string literal(const std::string& text) { return rt::filterText(rt::CLIP(text)); }

// The format's paid dates and vendors as a filter over the invoice's own
// fields, each value a literal; empty for none.
std::string limitsFilter() {
    std::string f;
    if (APL.SelectedDates)
        f += " AND API:PaidDate >= " + number(APL.DateFrom) + " AND API:PaidDate <= " + number(APL.DateTo);
    if (APL.SelectedVendors == 1)
        f += " AND API:VendorID >= " + number(APL.VendorFrom) + " AND API:VendorID <= " + number(APL.VendorTo);
    else if (APL.SelectedVendors == 2) {
        std::vector<std::int64_t> vendors;
        for (std::uint32_t v : ListNumbers("APLimits", APL.LimitID, "VendorID")) vendors.push_back(v);
        f += " AND " + rt::inListText("API:VendorID", vendors);
    }
    return f;
}

// With a job limit, the tax of each paid invoice's lines of the format's
// jobs, added up by the store per invoice: only the sums are read.
using JobTaxes = std::unordered_map<std::uint32_t, rt::Decimal>;
JobTaxes jobTaxes(const std::string& limits) {
    const std::string jobs =
        APL.SelectedJobs == 1
            ? "APD:JobID >= " + literal(APL.JobFrom.str()) + " AND APD:JobID <= " + literal(APL.JobTo.str())
            : "APD:JobID NOT= '' AND " + rt::inListText("APD:JobID", ListTexts("APLimits", APL.LimitID, "JobID"));
    rt::View lines(API);
    lines.join(APD, APD.key("KEYINVOICEID"), {"API:InvoiceID"}, rt::View::Join::Inner)
        .filter("API:PayStatusFlag = 'P'" + limits + " AND " + jobs);
    JobTaxes taxes;
    for (const rt::View::Group& g : GroupSums(lines, {"APD:TaxAmount"}, {"APD:InvoiceID"}))
        taxes.emplace(std::uint32_t(g.by[0]), g.sums[0]);
    return taxes;
}

// How many invoices are paid, counted in the index alone: room for that many
// rows lets the list grow without moving the rows read before (the room
// left over is never touched, so it takes no memory). The room is capped at
// a million rows, so that a company's whole history of paid invoices never
// asks for one block the size of all of them at once; a longer list grows
// past it as any list does.
constexpr std::size_t kRoomForRows = 1'000'000;

std::size_t paidInvoices() {
    rt::View paid(API);
    paid.filter("API:PayStatusFlag = 'P'");
    if (paid.OPEN() != 0) return 0;
    const std::int64_t count = paid.RECORDS();
    paid.CLOSE();
    return std::size_t(count);
}

}  // namespace

std::vector<TaxRow> SelectTaxRows() {
    // A pass over the whole company's invoices, each found through an
    // index: through the page cache it takes a fifth of the time it takes
    // from the mapped file, and leaves no mapped pages in memory.
    const rt::UnmappedReads unmapped;
    std::vector<TaxRow> rows;
    const std::string state = TaxReportFields::state().str();
    const std::string limits = limitsFilter();
    const bool byJobs = APL.SelectedJobs != 0;
    const JobTaxes taxes = byJobs ? jobTaxes(limits) : JobTaxes{};
    // Paid invoices with their vendors (blank when not on file); without a
    // job limit the invoice's own tax must not be 0.
    rt::View paid(API);
    paid.join(APV, APV.key("KEYVENDORID"), {"API:VendorID"})
        .filter((byJobs ? "API:PayStatusFlag = 'P'" : "API:PayStatusFlag = 'P' AND API:Tax NOT= 0") + limits)
        .project({"API:InvoiceID", "API:VendorID", "API:InvoiceNo", "API:PaidDate", "API:Description",
                  "API:ApprovedAmount", "API:Tax", "APV:VendorName", "APV:State"});
    RequireRead(paid.OPEN());
    RequireRead(paid.SET());
    rows.reserve(std::min(paidInvoices(), kRoomForRows));
    while (RowRead(paid.NEXT())) {
        if (state != kAllStates && APV.State != state) continue;
        rt::Decimal tax = API.Tax.value();
        if (byJobs) {
            const auto at = taxes.find(API.InvoiceID);
            if (at == taxes.end()) continue;
            tax = at->second;
        }
        if (tax.isZero()) continue;
        TaxRow& row = rows.emplace_back();
        row.vendor = API.VendorID;
        row.paid = API.PaidDate;
        row.name = APV.VendorName.str();
        row.invoiceNo = API.InvoiceNo.str();
        row.description = API.Description.str();
        row.amount = API.ApprovedAmount.value();
        row.tax = tax;
        row.state = APV.State.str();
    }
    paid.CLOSE();
    return rows;
}

std::vector<const TaxRow*> OrderTaxRows(const std::vector<TaxRow>& rows) {
    std::vector<const TaxRow*> order;
    order.reserve(rows.size());
    for (const TaxRow& row : rows) order.push_back(&row);
    if (APL.PrintOrder != "d" && APL.PrintOrder != "v") return order;
    const bool byName = APL.PrintOrder == "v";
    std::stable_sort(order.begin(), order.end(), [byName](const TaxRow* a, const TaxRow* b) {
        if (a->state != b->state) return a->state < b->state;
        if (byName && a->name != b->name) return a->name < b->name;
        return a->paid < b->paid;
    });
    return order;
}

}  // namespace vlmap::reports
