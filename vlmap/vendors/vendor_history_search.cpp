// The invoice and purchase-order history searches.

#include "vlmap/vendors/vendor_history_search.h"

#include <functional>

#include "runtime/text.h"

namespace vlmap {

namespace {

constexpr std::string_view kInvoiceTexts[] = {"Invoice #", "Description", "Check #"};
constexpr std::string_view kInvoiceDates[] = {"Invoice Date", "Paid Date"};
constexpr std::string_view kInvoiceAmounts[] = {"Amount", "Amount Paid", "Amount Remaining"};
constexpr std::string_view kOrderTexts[] = {"PO Number", "Job ID"};
constexpr std::string_view kOrderDates[] = {"Issue Date"};
constexpr std::string_view kOrderAmounts[] = {"Original Amount", "Reconciled Amount", "Remaining Amount"};

template <std::size_t A, std::size_t B, std::size_t C>
SearchInput inputOf(std::string_view column, const std::string_view (&texts)[A], const std::string_view (&dates)[B],
                    const std::string_view (&amounts)[C]) {
    const std::string clipped = rt::CLIP(std::string(column));
    for (std::string_view name : texts)
        if (clipped == name) return SearchInput::Text;
    for (std::string_view name : dates)
        if (clipped == name) return SearchInput::Date;
    for (std::string_view name : amounts)
        if (clipped == name) return SearchInput::Amount;
    return SearchInput::None;
}

bool startsWith(const std::string& value, const std::string& search) {
    return rt::UPPER(value).starts_with(rt::UPPER(rt::CLIP(search)));
}

bool contains(const std::string& value, const std::string& search) {
    return rt::UPPER(rt::CLIP(value)).find(rt::UPPER(rt::CLIP(search))) != std::string::npos;
}

// The walk: the rows after `start`, then from the top, `start` last.
int walk(int count, int start, const std::function<bool(int)>& matches) {
    for (int i = 1; i <= count; ++i) {
        int row = start + i;
        if (row > count) row -= count;
        if (matches(row - 1)) return row;
    }
    return 0;
}

}  // namespace

SearchInput invoiceSearchInput(std::string_view column) {
    return inputOf(column, kInvoiceTexts, kInvoiceDates, kInvoiceAmounts);
}

SearchInput purchaseOrderSearchInput(std::string_view column) {
    return inputOf(column, kOrderTexts, kOrderDates, kOrderAmounts);
}

int findInvoice(const std::vector<InvoiceRow>& rows, std::string_view column, const SearchValue& value, int start) {
    const std::string name = rt::CLIP(std::string(column));
    const bool blankText = rt::CLIP(value.text).empty();
    const rt::Decimal wanted = value.amount.abs();
    std::function<bool(const InvoiceRow&)> test;
    if (name == "Invoice #" && !blankText) test = [&](const InvoiceRow& r) { return startsWith(r.invoiceNo, value.text); };
    if (name == "Check #" && !blankText) test = [&](const InvoiceRow& r) { return startsWith(r.checkNo, value.text); };
    if (name == "Description" && !blankText)
        test = [&](const InvoiceRow& r) { return contains(r.description, value.text); };
    if (value.date != 0) {
        if (name == "Invoice Date") test = [&](const InvoiceRow& r) { return r.invoiceDate == value.date; };
        if (name == "Paid Date") test = [&](const InvoiceRow& r) { return r.paidDate == value.date; };
    }
    if (!value.amount.isZero()) {
        if (name == "Amount") test = [&](const InvoiceRow& r) { return r.amount == wanted; };
        if (name == "Amount Paid") test = [&](const InvoiceRow& r) { return r.paid == wanted; };
        if (name == "Amount Remaining") test = [&](const InvoiceRow& r) { return r.remaining == wanted; };
    }
    if (!test) return 0;
    return walk(int(rows.size()), start, [&](int k) { return test(rows[std::size_t(k)]); });
}

int findPurchaseOrder(const std::vector<PurchaseOrderRow>& rows, std::string_view column, const SearchValue& value,
                      int start) {
    const std::string name = rt::CLIP(std::string(column));
    const rt::Decimal wanted = value.amount.abs();
    std::function<bool(const PurchaseOrderRow&)> test;
    if (name == "PO Number") test = [&](const PurchaseOrderRow& r) { return startsWith(r.poNumber, value.text); };
    if (name == "Job ID") test = [&](const PurchaseOrderRow& r) { return startsWith(r.job, value.text); };
    if (name == "Issue Date") test = [&](const PurchaseOrderRow& r) { return r.issueDate == value.date; };
    if (name == "Original Amount") test = [&](const PurchaseOrderRow& r) { return r.original.abs() == wanted; };
    if (name == "Reconciled Amount") test = [&](const PurchaseOrderRow& r) { return r.reconciled.abs() == wanted; };
    if (name == "Remaining Amount") test = [&](const PurchaseOrderRow& r) { return r.remaining.abs() == wanted; };
    if (!test) return 0;
    return walk(int(rows.size()), start, [&](int k) { return test(rows[std::size_t(k)]); });
}

}  // namespace vlmap
