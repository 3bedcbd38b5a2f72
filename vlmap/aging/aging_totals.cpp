// The AGING ANALYSIS block's figures, and the run's block of a format of
// totals alone added up by the store: the invoices' amounts and their posted
// payments come back as sums per due date, not as rows.

#include "vlmap/aging/aging_totals.h"

#include <cstdint>
#include <string>
#include <vector>

#include "suite/data/invoice_files.h"
#include "suite/data/local_view_manager.h"
#include "suite/data/payment_files.h"
#include "suite/data/relate.h"
#include "suite/data/report_files.h"
#include "suite/data/vendor_files.h"
#include "vlmap/frame/formats/report_globals.h"
#include "vlmap/frame/row_reads.h"

namespace vlmap {

namespace {

// The fill's joins of the invoices: their vendors and, but for sums of the
// invoices' own amounts, their payments.
enum class Payments { None, Posted, All };
void joinInvoices(rt::View& v, Payments payments) {
    v.join(APV, APV.key("KEYVENDORID"), {"API:VendorID"});
    if (payments != Payments::None)
        v.join(APIP, APIP.key("KEYINVOICEID"), {"API:InvoiceID"},
               payments == Payments::Posted ? rt::View::Join::Inner : rt::View::Join::Outer);
}

// The sums of the selected invoices (or of their posted payments) that
// also meet `more`, per group of `by`.
std::vector<rt::View::Group> selectedSums(Payments payments, const std::string& more,
                                          const std::vector<std::string>& fields, const std::vector<std::string>& by) {
    rt::View view(API);
    joinInvoices(view, payments);
    view.filter("(" + AgingFilter + ")" + (payments == Payments::Posted ? " and APIP:FPPosted<>0" : "") + more);
    return GroupSums(view, fields, by);
}

// The discounts of the invoices whose discount has not expired by `today`,
// as AgeInvoice counts each, less the discount to be posted that the sums
// count for every invoice.
rt::Decimal liveDiscounts(AgingLead lead, rt::Date today, bool retentionInAging, bool subtractDiscounts) {
    suite::data::LocalViewManager rows;
    rows.Init(Relate.APINV, [](rt::View& v) { joinInvoices(v, Payments::All); });
    rows.AddSortOrder(AgingViewKey(lead));
    rows.SetFilter("(" + AgingFilter + ") and API:DiscountExpires>=" + std::to_string(today));
    RequireRead(rows.TryReset());
    rt::Decimal more;
    PayablesRow entry;
    auto close = [&] {
        if (entry.PQINVOICEID != 0)
            more += AgeInvoice(entry, today, retentionInAging, subtractDiscounts).discount - entry.PQDISCOUNTTOBEPOSTED;
    };
    while (RowRead(rows.TryNext())) {
        if (API.InvoiceID != entry.PQINVOICEID) {
            close();
            entry = PayableOf();
        }
        if (APIP.FPPosted == 0 || APIP.InvoiceID != API.InvoiceID) continue;
        entry.PQAPIPAMOUNT += APIP.AmountPaid;
        entry.PQAPIPDISCOUNT += APIP.Discount;
    }
    close();
    rows.Kill();
    return more;
}

}  // namespace

void AgingTotals::add(const InvoiceAge& age) {
    gross += age.open;
    retainage += age.retainage;
    paid += age.paid;
    discount += age.discount;
    open[static_cast<std::size_t>(age.bucket)] += age.aged;
    paidAged[0] += age.paidCurrent;
    net += age.netDue;
}

void AgingTotals::carry(const AgingTotals& vendor) {
    gross += vendor.gross;
    discount += vendor.discount;
    retainage += vendor.retainage;
    paid += vendor.paid;
    net += vendor.net;
    for (std::size_t b = 0; b < open.size(); ++b) open[b] += vendor.open[b];
    paidAged[0] += vendor.paidAged[0];
}

bool AgingTotalsAddUp() {
    const bool paidDateLimit = APL.DateLimitType == "P" && APL.SelectedDates == 1;
    return !paidDateLimit && !VENDORUDLIMITS && !JOBUDLIMITS && ManagerLimitEmployee == 0;
}

AgingRunTotals SumAgingTotals(AgingLead lead, rt::Date today, bool retentionInAging, bool subtractDiscounts) {
    AgingRunTotals run;
    AgingTotals& t = run.totals;
    // Each invoice's own amounts, by due date.
    enum { Approved, RetentionBilled, Retention, Payments, DiscountTaken, Pending, RetentionToBePosted, ToBePosted };
    rt::Decimal discounts;
    for (const rt::View::Group& g :
         selectedSums(Payments::None, "",
                      {"API:ApprovedAmount", "API:RetentionBillingsApplied", "API:Retention", "API:Payments",
                       "API:DiscountTaken", "API:PendingPayments", "API:RetentionToBePosted", "API:DiscountToBePosted"},
                      {"API:DueDate"})) {
        const std::vector<rt::Decimal>& s = g.sums;
        run.any = true;
        t.gross += s[Approved] - s[RetentionBilled];
        t.retainage += s[Retention] - s[RetentionBilled];
        t.open[static_cast<std::size_t>(AgingBucket(rt::Date(g.by[0]), today))] +=
            s[Approved] - (retentionInAging ? s[RetentionBilled] : s[Retention]);
        t.paidAged[0] += s[Payments] + s[DiscountTaken] + (retentionInAging ? s[RetentionBilled] : rt::Decimal());
        run.selected += s[Pending] + s[RetentionToBePosted];
        discounts += s[ToBePosted];
    }
    if (!run.any) return run;
    // The retention to be posted of an invoice open with a retention billing
    // still to post ("U") is not selected for payment.
    for (const rt::View::Group& g :
         selectedSums(Payments::None, " and API:PayStatusFlag='U'", {"API:RetentionToBePosted"}, {}))
        run.selected -= g.sums[0];
    // The posted payments, by their invoice's due date.
    for (const rt::View::Group& g : selectedSums(Payments::Posted, "",
                                                 {"APIP:AmountPaid", "APIP:Discount", "APIP:RetentionPaid"},
                                                 {"API:DueDate"})) {
        const rt::Decimal paidOff = g.sums[0] + g.sums[1];
        t.gross -= paidOff;
        t.open[static_cast<std::size_t>(AgingBucket(rt::Date(g.by[0]), today))] -= paidOff;
        t.paid += paidOff + g.sums[2];
    }
    t.discount = discounts + liveDiscounts(lead, today, retentionInAging, subtractDiscounts);
    t.net = t.gross.value() - t.retainage.value() - (subtractDiscounts ? t.discount.value() : rt::Decimal());
    return run;
}

}  // namespace vlmap
