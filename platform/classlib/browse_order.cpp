/*
 * Turns order texts and key declarations into the terms a browse sorts by. A sort order's terms
 * are its key's components followed by those parsed from its own text, unless a replacing order
 * stands in for both. The ranges applied last tell which fields are fixed to one value, which the
 * locator uses to pass over leading terms.
 */
#include "classlib/browse_order.h"

#include <stdexcept>

#include "runtime/store/view.h"
#include "runtime/text.h"

namespace cl {

namespace {

std::string trimmed(std::string_view s) {
    std::size_t first = s.find_first_not_of(' ');
    // Text of spaces alone has to leave here, since substr throws when given npos as its start.
    if (first == std::string_view::npos) return {};
    return std::string(s.substr(first, s.find_last_not_of(' ') - first + 1));
}

}  // namespace

std::vector<OrderTerm> parseOrder(std::string_view text) {
    std::vector<OrderTerm> terms;
    std::size_t start = 0;
    // Empty text gives no terms and a comma at the very end is accepted, but an empty item before
    // a comma throws.
    while (start < text.size()) {
        std::size_t comma = text.find(',', start);
        if (comma == std::string_view::npos) comma = text.size();
        std::string item = trimmed(text.substr(start, comma - start));
        start = comma + 1;
        OrderTerm term;
        if (!item.empty() && (item[0] == '+' || item[0] == '-')) {
            term.descending = item[0] == '-';
            item = trimmed(std::string_view(item).substr(1));
        }
        // The wrapper takes 7 characters, so a longer item has something inside: "UPPER(APV:Name)"
        // has 15, and the 8 from position 6 are the field.
        if (item.size() > 7 && rt::UPPER(item.substr(0, 6)) == "UPPER(" && item.back() == ')') {
            term.noCase = true;
            item = trimmed(std::string_view(item).substr(6, item.size() - 7));
        }
        if (item.empty()) throw std::invalid_argument("an order names no field: \"" + std::string(text) + "\"");
        term.field = item;
        terms.push_back(std::move(term));
    }
    refuseLongOrder(terms.size());
    return terms;
}

void refuseLongOrder(std::size_t terms) {
    if (terms > rt::View::kMaxOrderTerms)
        throw std::invalid_argument("an order of " + std::to_string(terms) + " terms; a browse takes at most " +
                                    std::to_string(rt::View::kMaxOrderTerms));
}

std::vector<OrderTerm> keyTerms(const rt::FileBase& file, rt::KeyRef key) {
    std::vector<OrderTerm> terms;
    if (!key.declaration) return terms;
    // A key lists its components as indexes into the declaration's fields. Direction is kept per
    // component, while nocase holds for the whole key.
    const rt::KeyDecl& k = key.declaration->keys()[std::size_t(key.index)];
    for (std::size_t c = 0; c < k.fields.size(); ++c)
        terms.push_back({file.prefix() + ":" + key.declaration->fields()[std::size_t(k.fields[c])].name,
                         static_cast<bool>(k.descending[c]), k.nocase});
    return terms;
}

std::vector<OrderTerm> BrowseSortOrder::terms(const rt::FileBase& primary) const {
    if (!replaced.empty()) return parseOrder(replaced);
    std::vector<OrderTerm> all = keyTerms(primary, key);
    for (OrderTerm& t : parseOrder(order)) all.push_back(std::move(t));
    return all;
}

// A range fixes its field when its low and high values, as applied last, compare equal. The
// pointer leads into ranges, so it must not be kept across a change to them.
const rt::FilterValue* BrowseSortOrder::fixedValue(std::string_view field) const {
    for (const BrowseRange& r : ranges)
        if (rt::UPPER(r.field) == rt::UPPER(field) && rt::compareFilterValues(r.lowNow, r.highNow) == 0)
            return &r.lowNow;
    return nullptr;
}

}  // namespace cl
