/*
 * Reads rows in both directions from a point in a query's sort order, using up to two views of the
 * same query: one for the rows from the point on, one for those before it. ToStart, ToEnd and Seek
 * drop the old views and set the point. Next and Previous then read from the view they stand in
 * and cross to the other when it runs out. Where a view cannot start at the sought values, the
 * point becomes a filter condition on names that SeekValues binds.
 */
#include "classlib/browse_cursor.h"

#include "runtime/store/bind.h"
#include "runtime/store/errors.h"
#include "runtime/store/field_names.h"

namespace cl {

std::vector<rt::FileBase*> BrowseQuery::files() const {
    std::vector<rt::FileBase*> all{primary};
    for (const BrowseJoin& j : joins) all.push_back(j.file);
    return all;
}

namespace {

// The stems of the seek names on this thread: a stem freed by one browse is
// taken by the next, so the names bound stay as many as the browses alive.
struct Stems {
    unsigned made = 0;
    std::vector<unsigned> free;
};
thread_local Stems stems;

}  // namespace

SeekValues::SeekValues() : values_(std::make_shared<std::vector<rt::FilterValue>>()) {
    // With no stem free, the first object on a thread takes number 1 and names its values
    // BROWSE_SEEK1:V1, BROWSE_SEEK1:V2 and so on.
    if (stems.free.empty()) {
        number_ = ++stems.made;
    } else {
        number_ = stems.free.back();
        stems.free.pop_back();
    }
    stem_ = "BROWSE_SEEK" + std::to_string(number_) + ":V";
}

SeekValues::~SeekValues() { stems.free.push_back(number_); }

void SeekValues::grow(std::size_t count) const {
    while (names_.size() < count) names_.push_back(stem_ + std::to_string(names_.size() + 1));
}

void SeekValues::bind(std::size_t count) const {
    grow(count);
    for (std::size_t i = 0; i < count; ++i)
        rt::BIND(names_[i], rt::FilterReader([values = values_, i] {
                     return i < values->size() ? (*values)[i] : rt::FilterValue();
                 }));
}

struct BrowseCursor::Part {
    std::unique_ptr<rt::View> view;
};

BrowseCursor::BrowseCursor(BrowseQuery query, SeekValues& seek) : query_(std::move(query)), seek_(seek) {}
// Defined here because unique_ptr needs the complete Part to delete it.
BrowseCursor::~BrowseCursor() = default;

// Opens a view of the query whose filter also holds `extra`.
int BrowseCursor::open(std::unique_ptr<Part>& part, const std::string& extra) {
    auto view = std::make_unique<rt::View>(*query_.primary);
    for (const BrowseJoin& j : query_.joins) {
        if (j.key.declaration) view->join(*j.file, j.key, j.links, j.how);
        else view->join(*j.file, j.equal, j.how);
    }
    if (query_.key.declaration) view->order(query_.key);
    if (!query_.order.empty()) view->order(query_.order);
    for (const BrowseQuery::Range& r : query_.ranges) view->range(r.field, r.low, r.high);
    std::string filter = query_.filter;
    // The parentheses keep an OR in the browse's filter from escaping the AND: "A OR B" becomes
    // "(A OR B) AND ...". A blank filter is replaced outright.
    if (!extra.empty()) filter = filter.find_first_not_of(' ') == std::string::npos ? extra : "(" + filter + ") AND " + extra;
    if (!filter.empty()) view->filter(filter);
    if (!query_.fields.empty()) view->project(query_.fields);
    if (query_.whole) view->readsAll();
    if (int code = view->OPEN()) return code;
    // Set only once the view has opened, so a failed open leaves the caller's part empty.
    part = std::make_unique<Part>();
    part->view = std::move(view);
    return rt::kNoError;
}

int BrowseCursor::ToStart() {
    before_.reset();
    after_.reset();
    seekCount_ = 0;
    at_ = At::Point;
    return open(after_, {});
}

int BrowseCursor::ToEnd() {
    before_.reset();
    after_.reset();
    seekCount_ = 0;
    at_ = At::Point;
    // Only the view before the point is opened; a first Next finds no view and answers
    // kRecordNotAvailable.
    return open(before_, {});
}

int BrowseCursor::Seek(std::vector<rt::FilterValue> values) {
    before_.reset();
    after_.reset();
    at_ = At::Point;
    std::size_t count = std::min(values.size(), query_.terms.size());
    values.resize(count);
    seekCount_ = 0;
    if (count == 0) return open(after_, {});
    // The view starts at the values itself when it can: its order's index
    // finds the point.
    if (int code = open(after_, {})) return code;
    if (after_->view->canStart(count)) {
        if (int code = open(before_, {})) return code;
        // The values are copied here because the next call still needs them. seekCount_ stays 0,
        // so step binds nothing on this path.
        after_->view->start(values, true, true);
        before_->view->start(std::move(values), false, false);
        return rt::kNoError;
    }
    after_.reset();
    seekCount_ = count;
    seek_.set(std::move(values));
    seek_.bind(seekCount_);
    std::string condition = seekCondition(seekCount_);
    if (int code = open(after_, "(" + condition + ")")) return code;
    // The same condition negated, so no row is listed by both views.
    return open(before_, "NOT (" + condition + ")");
}

// Rows at or after the values, term by term: the first term that differs
// decides.
std::string BrowseCursor::seekCondition(std::size_t count) const {
    rt::FieldNames names(query_.files());
    std::string condition;
    // Built from the last term inwards. For A ascending and B descending with values 5 and 3 it
    // gives (A > 5 OR (A = 5 AND B <= 3)); only the last term admits equality.
    for (std::size_t n = count; n-- > 0;) {
        const OrderTerm& t = query_.terms[n];
        std::size_t file;
        const rt::FieldDecl* field = nullptr;
        bool text = names.resolve(t.field, file, field) && field->type->kind == rt::Kind::Text;
        // Only the field is upper-cased here, so the value sought must come in upper case already.
        std::string term = t.noCase && text ? "UPPER(" + t.field + ")" : t.field;
        const std::string& value = seek_.name(n);
        std::string beyond = term + (t.descending ? " < " : " > ") + value;
        if (n + 1 == count)
            condition = term + (t.descending ? " <= " : " >= ") + value;
        else
            condition = "(" + beyond + " OR (" + term + " = " + value + " AND " + condition + "))";
    }
    return condition;
}

void BrowseCursor::Flush() {
    for (std::unique_ptr<Part>* part : {&before_, &after_})
        if (*part) (*part)->view->FLUSH();
}

int BrowseCursor::Next() { return step(true); }
int BrowseCursor::Previous() { return step(false); }

int BrowseCursor::step(bool forward) {
    seek_.bind(seekCount_);  // again: the scope the seek was bound in may have closed
    auto move = [&](std::unique_ptr<Part>& part, bool ahead) {
        if (!part) return int(rt::kRecordNotAvailable);
        return ahead ? part->view->NEXT() : part->view->PREVIOUS();
    };
    switch (at_) {
        case At::Point:
            at_ = forward ? At::After : At::Before;
            return forward ? move(after_, true) : move(before_, false);
        case At::Before:
            if (!forward) return move(before_, false);
            // Only kRecordNotAvailable crosses the point. Any other code, success or error, is
            // returned with the cursor still in this view.
            if (int code = move(before_, true); code != rt::kRecordNotAvailable) return code;
            at_ = At::After;
            return move(after_, true);
        case At::After:
            if (forward) return move(after_, true);
            if (int code = move(after_, false); code != rt::kRecordNotAvailable) return code;
            at_ = At::Before;
            return move(before_, false);
    }
    return int(rt::kRecordNotAvailable);
}

}  // namespace cl
