#pragma once
// Where a browse reads: its view (the primary file with the files joined to
// it, an order, ranges and a filter) read forward and back from a point.
//
// A point is the start, the end, or the first row at or after some values of
// the order's first terms. The rows are then two views: those before the
// point, read backward, and those from it on, read forward; the first term
// that differs decides, each in its own direction and collation, so the two
// views hold exactly the rows of the whole, in its order. Each view starts at
// the values (rt::View::start), so the order's index finds the point; when a
// term is one a view cannot start at (a field of an outer-joined file), the
// values reach the views' filters through bound names instead, never as text.
//
// Next and Previous move one row through the whole, crossing the point both
// ways, and read the row into the buffers of the view's files.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "classlib/browse_order.h"
#include "runtime/store/file.h"
#include "runtime/store/filter.h"
#include "runtime/store/view.h"

namespace cl {

struct BrowseJoin {
    rt::FileBase* file = nullptr;
    rt::KeyRef key;                                            // a join by key …
    std::vector<std::string> links;
    std::vector<std::pair<std::string, std::string>> equal;  // … or by fields
    rt::View::Join how = rt::View::Join::Outer;
};

struct BrowseQuery {
    rt::FileBase* primary = nullptr;
    std::vector<BrowseJoin> joins;
    rt::KeyRef key;
    std::string order;
    std::vector<OrderTerm> terms;  // what key and order come to
    struct Range {
        std::string field;
        rt::FilterValue low, high;
    };
    std::vector<Range> ranges;
    std::string filter;
    // The fields each row reads ("PREFIX:Field"), besides the filter's: none
    // given, every field of every file.
    std::vector<std::string> fields;
    // Every row is read in one go (a list loaded whole).
    bool whole = false;

    // The primary file, then the joined files.
    std::vector<rt::FileBase*> files() const;
};

// The values a cursor seeks, readable through bound names. Shared with the
// readers bound, so a bind never outlives what it reads.
class SeekValues {
public:
    SeekValues();
    ~SeekValues();
    SeekValues(const SeekValues&) = delete;
    SeekValues& operator=(const SeekValues&) = delete;
    // Binds the names of the first `count` values in the scope in force.
    void bind(std::size_t count) const;
    void set(std::vector<rt::FilterValue> values) { *values_ = std::move(values); }
    std::size_t size() const { return values_->size(); }
    const std::string& name(std::size_t i) const { return names_[i]; }

private:
    void grow(std::size_t count) const;

    std::shared_ptr<std::vector<rt::FilterValue>> values_;
    unsigned number_ = 0;
    std::string stem_;
    mutable std::vector<std::string> names_;
};

class BrowseCursor {
public:
    // Reads `query`; a seek puts its values in `seek`.
    BrowseCursor(BrowseQuery query, SeekValues& seek);
    ~BrowseCursor();
    BrowseCursor(const BrowseCursor&) = delete;
    BrowseCursor& operator=(const BrowseCursor&) = delete;

    // Each answers 0, or the store's error code (ERRORCODE and ERROR tell).
    int ToStart();
    int ToEnd();
    // The point before the first row whose first values.size() terms come at
    // or after `values` (texts of terms without case given in upper case).
    int Seek(std::vector<rt::FilterValue> values);
    // 0 with a row read, 33 at an end, else the store's error code.
    int Next();
    int Previous();
    // The rows read ahead are read again when next needed, so a page shows
    // what other users wrote since the last one.
    void Flush();

    const BrowseQuery& query() const { return query_; }

private:
    struct Part;
    int open(std::unique_ptr<Part>& part, const std::string& extra);
    std::string seekCondition(std::size_t count) const;
    int step(bool forward);

    BrowseQuery query_;
    SeekValues& seek_;
    std::size_t seekCount_ = 0;
    std::unique_ptr<Part> before_, after_;
    enum class At { Point, Before, After } at_ = At::Point;
};

}  // namespace cl
