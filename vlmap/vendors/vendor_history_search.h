#pragma once
// The searches of the vendor form's invoice and purchase-order histories:
// from the row after the highlighted one, wrapping round to the top and
// trying the highlighted row last, the first row whose chosen column
// matches. Text columns match by prefix (Description anywhere), ignoring
// case and trailing blanks; dates equal; amounts equal, an invoice's its
// own value against the search amount made positive, a purchase order's
// both made positive. The invoice search matches nothing on a blank text or
// a zero date or amount; the purchase-order search compares whatever the
// value.

#include <string>
#include <string_view>
#include <vector>

#include "runtime/date.h"
#include "runtime/decimal.h"
#include "vlmap/vendors/vendor_form_lists.h"

namespace vlmap {

// Which input a search column takes.
enum class SearchInput { None, Text, Date, Amount };
SearchInput invoiceSearchInput(std::string_view column);
SearchInput purchaseOrderSearchInput(std::string_view column);

struct SearchValue {
    std::string text{};
    rt::Date date = 0;
    rt::Decimal amount{};
};

// The row found (1-based) from the highlighted row `start` (0 none); 0 when
// no row matches.
int findInvoice(const std::vector<InvoiceRow>& rows, std::string_view column, const SearchValue& value, int start);
int findPurchaseOrder(const std::vector<PurchaseOrderRow>& rows, std::string_view column, const SearchValue& value,
                      int start);

}  // namespace vlmap
