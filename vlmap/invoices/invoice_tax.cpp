/*
 * Spreads an invoice's taxes over its lines and brings the header amounts into line with the
 * result. ApportionTax and ApportionGSTPST copy the stored lines into TaxLine values, pass them
 * with the header totals to SpreadSalesTax or SpreadGSTPST, then write back the changed lines and
 * set the header buffer. The spreading works on plain values and touches no record. Lines and rows
 * are matched by position alone, so writeLines has to meet the rows in the order readLines did.
 */
#include "vlmap/invoices/invoice_tax.h"

#include <algorithm>
#include <string>

#include "runtime/store/errors.h"
#include "runtime/store/transaction.h"
#include "runtime/text.h"
#include "runtime/window/user_port.h"
#include "suite/data/access.h"
#include "suite/data/invoice_files.h"
#include "suite/data/po_files.h"
#include "vlmap/batches/services.h"
#include "vlmap/frame/procedure_files.h"

namespace vlmap {

namespace {

struct ProvinceRate {
    const char* province;
    const char* rate;  // a fraction; empty: no PST
};

// The provinces' PST rates.
constexpr ProvinceRate kPSTRates[] = {
    {"BC", "0.07"}, {"MB", "0.08"},    {"NB", "0.08"}, {"NL", "0.08"}, {"ON", "0.08"}, {"PE", "0.09"}, {"QC", "0.09975"},
    {"NS", "0.10"}, {"SK", "0.10"},    {"AB", ""},     {"NT", ""},     {"NU", ""},     {"YT", ""},
};

rt::Decimal cents(const rt::Decimal& v) { return v.rounded(2); }

void failed(const std::string& step) { rt::MESSAGE(rt::CLIP(rt::ERROR()) + step); }

void noTaxableLines(bool poLines) {
    rt::MESSAGE(poLines ? "No Taxable Line Items Exist,|Tax will be reset to 0."
                        : "No Taxable Line Items Exist,|Tax will be reset to zero.",
                "No Taxable Line Items", rt::Icon::Information);
}

// The sales tax leaves a line's second tax alone; GST and PST clear both.
void clearTax(TaxLine& line, bool both) {
    line.tax = rt::Decimal();
    if (both) line.pst = rt::Decimal();
    line.total = line.amount;
}

rt::Decimal sumOfAmounts(const std::vector<TaxLine>& lines) {
    rt::Decimal sum;
    for (const TaxLine& line : lines) sum += line.amount;
    return sum;
}

// Spreads `total` over the lines `takes` picks; answers the shares in line order (0 for the others).
template <class Takes>
std::vector<rt::Decimal> sharesOf(const std::vector<TaxLine>& lines, const rt::Decimal& total, Takes takes) {
    // Only the amounts of the picked lines are packed here, so the rounding remainder goes to the
    // last picked line, even when other lines follow it.
    std::vector<rt::Decimal> bases;
    for (const TaxLine& line : lines)
        if (takes(line)) bases.push_back(line.amount);
    const std::vector<rt::Decimal> spread = SpreadOver(total, bases);
    std::vector<rt::Decimal> shares(lines.size());
    std::size_t next = 0;
    // `next` walks the packed shares while `i` walks all the lines. `takes` must answer the same
    // in both loops, or the shares would land on the wrong lines.
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (takes(lines[i])) shares[i] = spread[next++];
    return shares;
}

// Code 1 takes both taxes, 2 the GST alone and 3 the PST alone; a line with any other code takes
// neither.
bool takesGST(const TaxLine& line) { return line.bills && (line.taxable == 1 || line.taxable == 2); }
bool takesPST(const TaxLine& line) { return line.bills && (line.taxable == 1 || line.taxable == 3); }

// No tax to spread: every line loses its tax (`both`: its second tax too).
bool spreadNothing(std::vector<TaxLine>& lines, TaxTotals& totals, bool poLines, bool both) {
    for (TaxLine& line : lines) clearTax(line, both);
    // Order lines give the pre-tax amount anew; for invoice lines the header's amount stands. The
    // answer is true because no tax was lost, so the user gets no message.
    if (poLines) totals.preTax = sumOfAmounts(lines);
    totals.approved = totals.preTax;
    return true;
}

// The invoice's pre-tax amount; a line that takes no share loses a tax it
// holds. Answers whether any line takes a share.
template <class Takes>
bool firstPass(std::vector<TaxLine>& lines, TaxTotals& totals, Takes takes, bool both) {
    totals.preTax = sumOfAmounts(lines);
    bool any = false;
    for (TaxLine& line : lines) {
        // A line that holds no tax is left as it is, so writeLines finds no change and does not
        // store it again.
        if (takes(line)) any = true;
        else if (!line.tax.isZero() || (both && !line.pst.isZero())) clearTax(line, both);
    }
    return any;
}

// ---- The lines as stored --------------------------------------------------

TaxLine fromInvoiceLine() {
    // The values follow the field order of TaxLine. An invoice line bills whatever its quantity,
    // and its second tax is kept in PayAmount.
    return {APDB.Amount, APDB.Taxable, true, APDB.TaxAmount, APDB.PayAmount, APDB.TotalAmount};
}

TaxLine fromOrderLine() {
    // An order line counts only with a quantity on this invoice. It has no field for a second tax,
    // hence the zero.
    return {POD.PreTaxThisInvoice, POD.Taxable, !POD.QtyThisInvoice.value().isZero(), POD.TaxThisInvoice,
            rt::Decimal(), POD.TotalThisInvoice};
}

template <class Each>
void readOrderLines(Each each) {
    // Taken from the APIB buffer, which must hold the invoice;
    const uint32_t order = APIB.POID;
    POD.CLEAR();
    POD.POID = order;
    ReadRowsWhile(POD, POD.key("KEYPOID"), [&] { return POD.POID == order; }, each);
}

std::vector<TaxLine> readLines(bool poLines) {
    std::vector<TaxLine> lines;
    if (poLines)
        readOrderLines([&] {
            lines.push_back(fromOrderLine());
            return true;
        });
    else
        ReadInvoiceRows(APDB, APIB.InvoiceID, [&] {
            lines.push_back(fromInvoiceLine());
            return true;
        });
    return lines;
}

// Writes back the lines whose tax or total changed, in the order read.
void writeLines(bool poLines, const std::vector<TaxLine>& lines) {
    std::size_t i = 0;
    auto write = [&] {
        if (i >= lines.size()) return false;
        // The index moves on for unchanged rows too, otherwise every later row would get its
        // neighbour's tax.
        const TaxLine& line = lines[i++];
        if (poLines) {
            if (fromOrderLine().tax == line.tax && POD.TotalThisInvoice.value() == line.total) return true;
            POD.TaxThisInvoice = line.tax;
            POD.TotalThisInvoice = line.total;
            if (POD.PUT() != 0) failed(" Saving PODetail");
        } else {
            const TaxLine stored = fromInvoiceLine();
            if (stored.tax == line.tax && stored.pst == line.pst && stored.total == line.total) return true;
            APDB.TaxAmount = line.tax;
            APDB.PayAmount = line.pst;
            APDB.TotalAmount = line.total;
            // A failed write is reported and the remaining rows are still written.
            if (APDB.PUT() != 0) failed(" Saving APDetB");
        }
        return true;
    };
    if (poLines) readOrderLines(write);
    else ReadInvoiceRows(APDB, APIB.InvoiceID, write);
}

TaxTotals invoiceTotals(const rt::Decimal& invoiceTotal) {
    return {APIB.PreTaxAmount, APIB.Tax, APIB.VATaxAmount, APIB.PSTAmount, APIB.ApprovedAmount, APIB.NotApproved,
            invoiceTotal};
}

// `notApproved` is only an input to the sums and is not set back. The amounts go to the APIB
// buffer; storing the record is left to the caller.
void setInvoiceTotals(const TaxTotals& totals, rt::Dec<15, 2>& invoiceTotal) {
    APIB.PreTaxAmount = totals.preTax;
    APIB.Tax = totals.tax;
    APIB.VATaxAmount = totals.gst;
    APIB.PSTAmount = totals.pst;
    APIB.ApprovedAmount = totals.approved;
    invoiceTotal = totals.invoiceTotal;
}

}  // namespace

std::optional<rt::Decimal> PSTRate(std::string_view province) {
    // The match is exact, so "bc" finds nothing. A listed province with an empty rate gives no
    // rate, just as an unlisted one does.
    for (const ProvinceRate& row : kPSTRates)
        if (province == row.province && *row.rate) return rt::Decimal::fromText(row.rate);
    return std::nullopt;
}

// With no bases the result is empty and nothing of the total is handed out, so callers first make
// sure that a line takes the tax.
std::vector<rt::Decimal> SpreadOver(const rt::Decimal& total, const std::vector<rt::Decimal>& bases) {
    rt::Decimal sum;
    for (const rt::Decimal& base : bases) sum += base;
    std::vector<rt::Decimal> shares;
    rt::Decimal remaining = total;
    for (std::size_t i = 0; i < bases.size(); ++i) {
        // The last line keeps this starting value. A total of 1.00 over three bases of 10.00 gives
        // 0.33, 0.33 and then the remaining 0.34.
        rt::Decimal share = remaining;
        if (i + 1 < bases.size()) share = sum.isZero() ? rt::Decimal() : cents(bases[i] * total / sum);
        remaining -= share;
        shares.push_back(share);
    }
    return shares;
}

// Example: tax 5.00 over lines of 100.00 (code 1), 50.00 (code 2) and 25.00 (code 1). The taxable
// sum is 125.00, so the shares are 4.00 and 1.00 and the line totals 104.00, 50.00 and 26.00.
// Pre-tax becomes 175.00 and approved 180.00.
bool SpreadSalesTax(std::vector<TaxLine>& lines, TaxTotals& totals, bool poLines) {
    auto taxable = [](const TaxLine& line) { return line.bills && line.taxable == 1; };
    if (totals.tax.isZero()) return spreadNothing(lines, totals, poLines, false);
    const bool any = firstPass(lines, totals, taxable, false);
    if (any) {
        const std::vector<rt::Decimal> shares = sharesOf(lines, totals.tax, taxable);
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (taxable(lines[i])) {
                lines[i].tax = shares[i];
                lines[i].total = lines[i].amount + shares[i];
            }
    } else {
        // Must be zero before the sums below, or the header would include a tax that no line
        // carries.
        totals.tax = rt::Decimal();
    }
    totals.approved = totals.tax + totals.preTax;
    totals.invoiceTotal = totals.tax + totals.preTax + totals.notApproved;
    return any;
}

// Example: GST 5.00 and PST 15.00 over lines of 100.00 (code 1) and 50.00 (code 3). The first line
// takes all the GST and 10.00 PST, the second 5.00 PST. Their totals of 115.00 and 55.00 add up to
// the approved 170.00.
bool SpreadGSTPST(std::vector<TaxLine>& lines, TaxTotals& totals, bool poLines) {
    if (totals.gst.isZero() && totals.pst.isZero()) return spreadNothing(lines, totals, poLines, true);
    const bool any = firstPass(lines, totals, [](const TaxLine& line) { return takesGST(line) || takesPST(line); }, true);
    // A tax with no line of its kind to take it is reset alone, so that the
    // lines always add up to the invoice.
    bool spread = true;
    auto reset = [&](rt::Decimal& tax, bool (*takes)(const TaxLine&)) {
        if (tax.isZero() || std::any_of(lines.begin(), lines.end(), takes)) return;
        tax = rt::Decimal();
        spread = false;
    };
    // Both resets come before the shares and the header sums, so a tax that is dropped counts in
    // neither.
    reset(totals.gst, takesGST);
    reset(totals.pst, takesPST);
    if (any) {
        // Both lists have one entry for each line, with 0 where a line does not take that tax, so
        // the shares can be added below without testing the code again.
        const std::vector<rt::Decimal> gst = sharesOf(lines, totals.gst, takesGST);
        const std::vector<rt::Decimal> pst = sharesOf(lines, totals.pst, takesPST);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            TaxLine& line = lines[i];
            if (!takesGST(line) && !takesPST(line)) continue;
            // A purchase-order line has one tax field: it holds both shares.
            line.tax = poLines ? gst[i] + pst[i] : gst[i];
            line.pst = poLines ? rt::Decimal() : pst[i];
            line.total = line.amount + gst[i] + pst[i];
        }
    }
    totals.approved = totals.gst + totals.pst + totals.preTax;
    totals.invoiceTotal = totals.preTax + totals.notApproved + totals.gst + totals.pst;
    return spread;
}

void ApportionTax(bool poLines, rt::Dec<15, 2>& invoiceTotal) {
    ProcedureFiles files{Access.APDETB, Access.PODETAIL};
    // When the files do not open, the lines, the header and `invoiceTotal` all stay as they were.
    if (!files.Open()) return;
    std::vector<TaxLine> lines = readLines(poLines);
    TaxTotals totals = invoiceTotals(invoiceTotal);
    const bool spread = SpreadSalesTax(lines, totals, poLines);
    writeLines(poLines, lines);
    if (!spread) noTaxableLines(poLines);
    setInvoiceTotals(totals, invoiceTotal);
}

void ApportionGSTPST(bool poLines, rt::Dec<15, 2>& invoiceTotal) {
    ProcedureFiles files{Access.APDETB, Access.PODETAIL};
    if (!files.Open()) return;
    // Started before the lines are read, so that reading and writing fall in the same transaction.
    // If it does not start, the lines are still spread and written, and the commit at the end is
    // skipped.
    const bool inTransaction = rt::LOGOUT(5, {APDB, POD});
    std::vector<TaxLine> lines = readLines(poLines);
    TaxTotals totals = invoiceTotals(invoiceTotal);
    const bool spread = SpreadGSTPST(lines, totals, poLines);
    writeLines(poLines, lines);
    if (!spread) noTaxableLines(poLines);
    setInvoiceTotals(totals, invoiceTotal);
    if (inTransaction && rt::COMMIT() != 0) failed(" Committing Files");
}

}  // namespace vlmap
