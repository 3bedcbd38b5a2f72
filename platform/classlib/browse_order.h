#pragma once
// What a browse reads in each of its sort orders: the order's terms, its
// ranges, its filter, its locator and the variables that make it read again.

#include <string>
#include <string_view>
#include <vector>

#include "runtime/store/file.h"
#include "runtime/store/filter.h"
#include "runtime/window/use.h"

namespace cl {

class LocatorClass;

// One term of an order: a field, its direction, and whether texts compare
// as their upper-case forms.
struct OrderTerm {
    std::string field;  // "APV:VendorName"
    bool descending = false;
    bool noCase = false;

    friend bool operator==(const OrderTerm&, const OrderTerm&) = default;
};

// The terms of an order text ("+UPPER(APV:VendorName),-APV:VendorID"), in the
// form the store's views read it. Throws std::invalid_argument for an item
// that names no field and for more terms than a view takes.
std::vector<OrderTerm> parseOrder(std::string_view text);
// Throws std::invalid_argument for an order of more terms than a view takes,
// so an order is refused when it is set, not on a later page.
void refuseLongOrder(std::size_t terms);

// The components of a key of `file`, as terms.
std::vector<OrderTerm> keyTerms(const rt::FileBase& file, rt::KeyRef key);

// A range: rows whose field lies between two values, read when the range is
// applied. `prime` is the buffer's field that a new record takes the value
// of (none when the range gives no single value to take).
struct BrowseRange {
    std::string field;
    rt::FilterReader low, high;
    rt::Use prime;
    rt::FilterValue lowNow, highNow;  // as applied last
};

struct BrowseSortOrder {
    rt::KeyRef key;
    std::string order;     // terms after the key's
    std::string replaced;  // an order put in place of the key and `order` (a header sort)
    std::vector<BrowseRange> ranges;
    std::string filter;
    LocatorClass* locator = nullptr;
    LocatorClass* replacedLocator = nullptr;  // the locator of the replaced order
    LocatorClass* movedLocator = nullptr;     // a locator SetLocatorFromSort moved …
    std::string movedFrom;                    // … from this field
    std::vector<rt::Use> resets;
    std::vector<std::string> resetValues;  // as the list was read last

    // The terms in force.
    std::vector<OrderTerm> terms(const rt::FileBase& primary) const;
    // The value of an equal range on `field`, when one fixes it.
    const rt::FilterValue* fixedValue(std::string_view field) const;
};

}  // namespace cl
