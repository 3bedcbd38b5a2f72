#pragma once
// Views: a primary file with joined files, read in an order, within a range
// and under a filter. Reading a row fills the record buffers of all its files.
//
//   rt::View view(API);
//   view.join(APV, APV.KEYVENDORID, {"API:VendorID"})   // outer join by key
//       .order("+APV:VendorName,+API:InvoiceNo")
//       .range("API:PayStatusFlag", rt::FilterValue(std::string("O")))
//       .filter("API:Payments = 0 AND API:Type NOT= 'R'");
//   view.OPEN();
//   view.SET();
//   while (view.NEXT() == 0) ...
//
// An outer join with no matching record leaves that file's buffer blank; an
// inner join drops the row; several matching records give one row each.
//
// Rows are read from the point, in chunks: NEXT reads the rows after the row
// read last (its order values, then its records' ids), PREVIOUS those before
// it, each chunk a query that the order's index serves. Nothing is held per
// row of the view, so a view of a million rows costs the memory of one
// chunk. SET goes back to the start (NEXT reads the first row, PREVIOUS the
// last); rows other users add, change or delete meanwhile show as they are
// when the chunk that reaches them is read (or after FLUSH), and writes
// through this thread's buffers from the next row on. A write through the view's buffers that moves the
// row just read further on does not bring it round again. A filter is
// applied by SQL where it translates exactly, else evaluated on each row as
// it is read. After a row is read, PUT on one of its files writes that
// file's record back.
//
// A projection reads only the fields named (and those the filter reads):
// the other fields of the buffers are left blank, and such a record is not
// written back (PUT and DELETE answer 33).
//
// Order, range and join texts name fields "PREFIX:Field" of the view's files;
// the order text lists them with "+" (ascending, the default) or "-", each
// plain or as UPPER(…) to ignore case; a filter reads them and the thread's
// binds.
//
// A start keeps the rows on one side of some values of the order's first
// terms: view.start({FilterValue(std::string("B"))}) reads from the first row
// whose first term comes at or after "B". It is a condition of the query over
// the order's columns, so the order's index finds the point.
//
// Errors: 37 a file is not open, 800 an order, join or filter text
// that does not hold (ERROR gives the reason), 33 the end of the rows.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "runtime/decimal.h"
#include "runtime/store/declaration.h"
#include "runtime/store/file.h"
#include "runtime/store/filter.h"
#include "runtime/text.h"

struct sqlite3_stmt;

namespace rt {

class View {
public:
    enum class Join { Inner, Outer };
    // The most terms an order may have (a key's components and an order
    // text's items together); OPEN refuses a longer one (800).
    static constexpr std::size_t kMaxOrderTerms = 100;

    explicit View(FileBase& primary);
    ~View();
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    // Joins `file` by its `key`: the key's leading components equal the
    // fields `links` of files already in the view. A link may be a part of a
    // text field, "APCP:JobRecordID[11:20]" (characters 11 to 20), for a
    // field that holds the key's components one after the other.
    View& join(FileBase& file, KeyRef key, std::vector<std::string> links, Join how = Join::Outer);
    // Joins `file` where each pair of fields is equal, one field of `file`
    // and one of a file already in the view: {{"APIP:InvoiceID", "API:InvoiceID"}}.
    View& join(FileBase& file, std::vector<std::pair<std::string, std::string>> equal, Join how = Join::Outer);
    View& order(KeyRef primaryKey);
    View& order(std::string_view text);
    View& range(std::string_view field, FilterValue equal);
    View& range(std::string_view field, FilterValue low, FilterValue high);
    View& filter(std::string_view text);
    // Reads only these fields, "PREFIX:Field", of the view's files (from the
    // next OPEN): the fields a list shows, when it shows few of many.
    View& project(std::vector<std::string> fields);
    // The caller reads every row in one go (a list loaded whole): in a read
    // group an order SQLite sorts is then sorted once from the first chunk
    // on. Otherwise a reading in a group sorts once it goes on past its
    // first chunk, which is read under a limit.
    View& readsAll();
    // Keeps, from the next SET, the rows whose first values.size() order
    // terms come at or after `values` (forward) or at or before them
    // (backward), in each term's direction and collation; not at them when
    // not inclusive. No values: every row again.
    View& start(std::vector<FilterValue> values, bool forward = true, bool inclusive = true);
    // Whether a start can hold the first `count` terms of the order (once
    // open): not beyond the order, nor on a field of an outer-joined file.
    bool canStart(std::size_t count) const;

    int OPEN();
    int CLOSE();
    int SET();
    int NEXT();
    int PREVIOUS();
    // Drops the rows read ahead unless nobody wrote to the database since
    // they were read: the next NEXT or PREVIOUS reads the rows from the point
    // as they are now, as many at first as were read since the last FLUSH. A
    // browse flushes before each page it reads.
    int FLUSH();
    // The rows of the view (as SET would read them), counted without reading
    // them into the buffers; 0 after an error.
    int64_t RECORDS();
    // The sums of numeric fields ("PREFIX:Field") over the rows of the view
    // (as SET would read them), into `sums` in the order named, without
    // moving the view or changing the buffers. SQL adds them where the filter
    // is SQL's and the fields are stored as exact numbers; otherwise a pass
    // over the rows adds each field's value as a filter reads it. A text
    // field is refused (800). Answers 0 or the error; `sums` is empty after
    // an error.
    int SUM(const std::vector<std::string>& fields, std::vector<Decimal>& sums);
    // The sums of `fields` per group of rows with equal values of the whole
    // number fields `by` ("PREFIX:Field", a blank outer-joined record's as
    // 0): one group for each combination of their values that rows hold,
    // ordered by those values, as SUM adds them. A field in `by` that is not
    // a whole number is refused (800); `groups` is empty after an error.
    struct Group {
        std::vector<int64_t> by;
        std::vector<Decimal> sums;
    };
    int SUM(const std::vector<std::string>& fields, const std::vector<std::string>& by, std::vector<Group>& groups);

    // One row of READ, its fields taken straight from SQLite's columns.
    class Row;
    // Reads every row as SET and NEXT would (the order, ranges, start and
    // filter, in one statement stepped to its end) and hands each to `each`
    // without filling a record buffer: `each` takes the fields it needs
    // from the Row, each as a text, whole number or decimal's units, not a
    // record's member and no Decimal. For a pass that copies a few fields of
    // many rows elsewhere (a report's queue). The buffers are left as they
    // were. The statement stays open while the pass goes on, so `each`
    // writes nothing; it may read. Answers 0 or the error.
    int READ(const std::function<void(const Row&)>& each);

private:
    struct State;
    int step(bool forward);
    std::unique_ptr<State> s_;
};

class View::Row {
public:
    // The field at `member` of the record of `file` (a file of the view,
    // whose record is R) as the view read it, what a record read into the
    // buffer would hold: a text as its characters cut to the field's width,
    // without trailing blanks; a decimal of up to 18 digits as its units;
    // a whole number, date or real as its member type. A file without a
    // record in the row (an outer join that matched none) gives blanks and
    // zeros, as its cleared buffer would. A field the view does not read is
    // a fault of the program (std::invalid_argument).
    template <class R, class M>
    auto get(const FileBase& file, M R::*member) const {
        const int column = columnOf(file, store_detail::memberOffset(member));
        if constexpr (IsText<M>::value) return text(column, M::width);
        else if constexpr (IsDec<M>::value) {
            static_assert(M::digits <= 18, "a wider decimal is stored as text");
            return units(column, M::digits, M::places);
        } else if constexpr (std::is_floating_point_v<M>) return M(real(column));
        else return M(whole(column));
    }

private:
    friend struct View::State;
    template <class M>
    struct IsText : std::false_type {};
    template <std::size_t N>
    struct IsText<Text<N>> : std::true_type {};
    template <class M>
    struct IsDec : std::false_type {};
    template <int N, int P>
    struct IsDec<Dec<N, P>> : std::true_type {};

    Row(const State& view, sqlite3_stmt* statement) : view_(view), statement_(statement) {}
    int columnOf(const FileBase& file, std::size_t member) const;
    std::string_view text(int column, std::size_t width) const;
    DecimalUnits units(int column, int digits, int places) const;
    int64_t whole(int column) const;
    double real(int column) const;

    const State& view_;
    sqlite3_stmt* statement_;
};

}  // namespace rt
