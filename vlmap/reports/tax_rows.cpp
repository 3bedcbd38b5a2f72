#include "vlmap/reports/tax_rows.h"

#include <algorithm>

#include "runtime/store/view.h"
#include "suite/data/invoice_files.h"
#include "suite/data/report_files.h"
#include "suite/data/vendor_files.h"
#include "vlmap/frame/formats/family_fields.h"
#include "vlmap/frame/formats/format_lists.h"
#include "vlmap/reports/tax_formats.h"

namespace vlmap::reports {

namespace {

// The tax of the invoice in the buffer: its own, or its lines' of the
// format's jobs.
rt::Decimal taxOf() {
    if (APL.SelectedJobs == 0) return API.Tax.value();
    rt::Decimal tax;
    APD.CLEAR();
    APD.InvoiceID = API.InvoiceID;
    const rt::KeyRef key = APD.key("KEYINVOICEID");
    if (APD.SET(key, key) != 0) return tax;
    while (APD.NEXT() == 0 && APD.InvoiceID == API.InvoiceID) {
        const bool in = APL.SelectedJobs == 1 ? !(APD.JobID < APL.JobFrom) && !(APL.JobTo < APD.JobID)
                                              : !APD.JobID.empty() && ListHoldsText("APLimits", APL.LimitID, "JobID", APD.JobID.str());
        if (in) tax += APD.TaxAmount;
    }
    return tax;
}

}  // namespace

std::vector<TaxRow> SelectTaxRows() {
    std::vector<TaxRow> rows;
    const std::string state = TaxReportFields::state().str();
    // Paid invoices with their vendors (blank when not on file); without a
    // job limit the invoice's own tax must not be 0.
    rt::View paid(API);
    paid.join(APV, APV.key("KEYVENDORID"), {"API:VendorID"})
        .filter(APL.SelectedJobs == 0 ? "API:PayStatusFlag = 'P' AND API:Tax NOT= 0" : "API:PayStatusFlag = 'P'")
        .project({"API:InvoiceID", "API:VendorID", "API:InvoiceNo", "API:PaidDate", "API:Description",
                  "API:ApprovedAmount", "API:Tax", "APV:VendorName", "APV:State"});
    if (paid.OPEN() != 0 || paid.SET() != 0) return rows;
    while (paid.NEXT() == 0) {
        if (APL.SelectedDates && (API.PaidDate < APL.DateFrom || API.PaidDate > APL.DateTo)) continue;
        if (APL.SelectedVendors == 1 && (API.VendorID < APL.VendorFrom || API.VendorID > APL.VendorTo)) continue;
        if (APL.SelectedVendors == 2 && !ListHoldsNumber("APLimits", APL.LimitID, "VendorID", API.VendorID)) continue;
        if (state != kAllStates && APV.State != state) continue;
        const rt::Decimal tax = taxOf();
        if (tax.isZero()) continue;
        rows.push_back({API.VendorID, APV.VendorName.str(), std::string(rt::cutChars(API.InvoiceNo.str(), 20)),
                        API.PaidDate, API.Description.str(), API.ApprovedAmount.value(), tax, APV.State.str()});
    }
    paid.CLOSE();
    return rows;
}

void OrderTaxRows(std::vector<TaxRow>& rows) {
    if (APL.PrintOrder != "d" && APL.PrintOrder != "v") return;
    const bool byName = APL.PrintOrder == "v";
    std::stable_sort(rows.begin(), rows.end(), [byName](const TaxRow& a, const TaxRow& b) {
        if (a.state != b.state) return a.state < b.state;
        if (byName && a.name != b.name) return a.name < b.name;
        return a.paid < b.paid;
    });
}

}  // namespace vlmap::reports
