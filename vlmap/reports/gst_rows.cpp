/*
 * Reads the payable and the receivable ledger once each and turns the invoices a saved format
 * selects into report lines and province sums. Each pass opens a joined view, drops rows by date
 * and by vendor or customer, builds a GstLine, adds it to the sums and then stores it. Both passes
 * share one Provinces over one GstPstRun, so a province met on either side has a single entry and
 * its net is charged less paid. The selection is read from the APL buffer row by row, so that
 * buffer must hold the format until SelectGstPst returns.
 */
#include "vlmap/reports/gst_rows.h"

#include <algorithm>

#include "runtime/store/unmapped_reads.h"
#include "runtime/store/view.h"
#include "runtime/text.h"
#include "suite/data/invoice_files.h"
#include "suite/data/receivable_files.h"
#include "suite/data/report_files.h"
#include "suite/data/vendor_files.h"
#include "vlmap/frame/formats/family_fields.h"
#include "vlmap/frame/formats/format_lists.h"
#include "vlmap/frame/place_names.h"
#include "vlmap/frame/row_reads.h"

namespace vlmap::reports {

namespace {

constexpr const char* kLists = "APLimits";

// Both ends count as inside: an invoice dated exactly DateFrom or DateTo is kept. With
// SelectedDates zero no date is dropped.
bool outsideDates(rt::Date date) { return APL.SelectedDates && (date < APL.DateFrom || date > APL.DateTo); }

// "Name (number)", the name without trailing blanks, the number plain.
std::string named(const std::string& name, std::uint32_t number) {
    return rt::CLIP(name) + " (" + std::to_string(number) + ")";
}

// Adds lines to the run it was given and owns nothing itself, so the run must outlive it.
class Provinces {
public:
    explicit Provinces(GstPstRun& run) : run_(run) {}

    void payable(const GstLine& line) {
        GstProvince& p = of(line.province);
        p.apAmount += line.amount;
        p.apGst += line.gst;
        p.apPst += line.pst;
        // Tax paid lowers the net and tax charged raises it: 30.00 paid and 100.00 charged in one
        // province leave 70.00 due, whichever is met first. The run's totals move by the same
        // amounts, so they equal the sum of the provinces' nets.
        p.netGst -= line.gst;
        p.netPst -= line.pst;
        run_.totalGst -= line.gst;
        run_.totalPst -= line.pst;
    }
    void receivable(const GstLine& line) {
        GstProvince& p = of(line.province);
        p.arAmount += line.amount;
        p.arGst += line.gst;
        p.arPst += line.pst;
        p.netGst += line.gst;
        p.netPst += line.pst;
        run_.totalGst += line.gst;
        run_.totalPst += line.pst;
    }

private:
    // Finds the entry by exact name or appends a new one; a blank province gets an entry of its
    // own. The reference lasts only until the next append, so callers use it at once and don't
    // keep it.
    GstProvince& of(const std::string& name) {
        auto at = std::find_if(run_.provinces.begin(), run_.provinces.end(),
                               [&name](const GstProvince& p) { return p.name == name; });
        if (at != run_.provinces.end()) return *at;
        run_.provinces.push_back({.name = name});
        return run_.provinces.back();
    }

    GstPstRun& run_;
};

void payables(GstPstRun& run, Provinces& provinces) {
    // The invoices with GST or PST and their vendors (blank when not on file).
    rt::View taxed(API);
    taxed.join(APV, APV.key("KEYVENDORID"), {"API:VendorID"})
        .filter("API:VATaxAmount NOT= 0 OR API:PSTAmount NOT= 0")
        .project({"API:VendorID", "API:InvoiceNo", "API:InvoiceDate", "API:ApprovedAmount", "API:VATaxAmount",
                  "API:PSTAmount", "API:PSTProvince", "APV:VendorName"});
    RequireRead(taxed.OPEN());
    RequireRead(taxed.SET());
    while (RowRead(taxed.NEXT())) {
        if (outsideDates(API.InvoiceDate)) continue;
        // 1 is a range with both ends included, 2 a saved list; any other value lets every vendor
        // through.
        if (APL.SelectedVendors == 1 && (API.VendorID < APL.VendorFrom || API.VendorID > APL.VendorTo)) continue;
        if (APL.SelectedVendors == 2 && !ListHoldsNumber(kLists, APL.LimitID, "VendorID", API.VendorID)) continue;
        const std::string code = rt::CLIP(API.PSTProvince.str());
        GstLine line{.name = named(APV.VendorName.str(), API.VendorID),
                     .invoiceNo = rt::CLIP(rt::cutChars(API.InvoiceNo.str(), 15)),
                     .date = API.InvoiceDate,
                     .amount = API.ApprovedAmount.value(),
                     .gst = API.VATaxAmount.value(),
                     .pst = API.PSTAmount.value(),
                     .province = code.empty() ? code : ProvinceName(code).value_or(code)};
        // Summed before it is stored, because the move below empties the line's strings, the
        // province among them.
        provinces.payable(line);
        run.payables.push_back(std::move(line));
    }
    taxed.CLOSE();
}

void receivables(GstPstRun& run, Provinces& provinces) {
    // The invoices whose tax code carries GST/PST (a code not on file
    // carries none), with their customers (blank when not on file).
    rt::View taxed(ARI);
    taxed.join(ART, ART.key("KeyTaxCode"), {"ARI:TaxCode"})
        .join(ARC, ARC.key("KEYCUSTOMERID"), {"ARI:CustomerID"})
        .filter("ARI:TaxCode NOT= '' AND ART:GSTPST NOT= 0")
        .project({"ARI:CustomerID", "ARI:InvoiceNo", "ARI:InvoiceDate", "ARI:Amount", "ARI:GSTAmount",
                  "ARI:PSTAmount", "ART:Province", "ARC:CustomerName"});
    RequireRead(taxed.OPEN());
    RequireRead(taxed.SET());
    const Selection customers{GstPstFields::customerSelection()};
    while (RowRead(taxed.NEXT())) {
        if (outsideDates(ARI.InvoiceDate)) continue;
        const rt::Decimal customer(ARI.CustomerID);
        if (customers == Selection::Range &&
            (customer < GstPstFields::customerFrom().value() || customer > GstPstFields::customerTo().value()))
            continue;
        if (customers == Selection::List && !ListHoldsNumber(kLists, APL.LimitID, "CustomerID", ARI.CustomerID))
            continue;
        GstLine line{.name = named(ARC.CustomerName.str(), ARI.CustomerID),
                     .invoiceNo = rt::CLIP(ARI.InvoiceNo.str()),
                     .date = ARI.InvoiceDate,
                     .amount = ARI.Amount.value(),
                     .gst = ARI.GSTAmount.value(),
                     .pst = ARI.PSTAmount.value(),
                     .province = ProvinceName(ART.Province.str()).value_or("")};
        provinces.receivable(line);
        run.receivables.push_back(std::move(line));
    }
    taxed.CLOSE();
}

}  // namespace

GstPstRun SelectGstPst() {
    // Passes over the whole company's ledgers: through the page cache, as
    // the sales tax report's pass.
    const rt::UnmappedReads unmapped;
    GstPstRun run;
    Provinces provinces(run);
    // Payables go first because the order of the provinces follows the first line that names each.
    payables(run, provinces);
    receivables(run, provinces);
    return run;
}

}  // namespace vlmap::reports
