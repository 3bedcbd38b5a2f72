#pragma once
// Queues: in-memory tables of rows.
//
// A Queue<Row> is itself a Row: its fields are the entry buffer that add, get
// and put work through, as in
//
//     PayablesQueue.PQINVOICEID = id;
//     if (!PayablesQueue.get({rt::ascending<&PayablesRow::PQINVOICEID>})) ...
//
// Positions are 1-based. Orders and lookups name fields with rt::ascending<&Row::f>
// and rt::descending<&Row::f>; a field may be of any type with `<` (Text, Decimal,
// Dec, integers, doubles).
//
// The queue remembers the order it was last sorted in for as long as its rows
// stay in that order, so a lookup by the leading fields of that order is a
// binary search. A key declared with index() keeps an index that every add,
// put, remove and sort brings up to date, so a lookup by exactly its fields is
// a binary search whatever order the rows stand in. A lookup by any other
// fields scans from the first row. All find the first matching row in queue
// order. Sorting is stable.
//
// The rows stand in blocks of room that grow with the queue, and the order is
// kept as pointers to them: a sort, an insert in the middle or the growth of a
// large queue moves pointers, never the rows themselves, and a queue of a
// million rows takes its room in about a thousand allocations, not a million.
// The room of a deleted row is used again by the next add; free() gives all
// of it back.
//
// A queue is not synchronised: a queue shared by threads needs a lock around
// every use.

#include <algorithm>
#include <cstddef>
#include <deque>
#include <memory>
#include <numeric>
#include <utility>
#include <vector>

namespace rt {

// One field of an order or a lookup. The compare function stands for the
// field: two keys on the same field share it.
template <class Row>
struct QueueKey {
    int (*compare)(const Row&, const Row&);
    bool descending;
    friend bool operator==(const QueueKey&, const QueueKey&) = default;
};

template <class Row>
using QueueOrder = std::vector<QueueKey<Row>>;

namespace queue_detail {
template <class M>
struct Member;
template <class C, class T>
struct Member<T C::*> {
    using Row = C;
};
template <auto M>
using RowOf = typename Member<decltype(M)>::Row;

template <auto M>
int compareField(const RowOf<M>& a, const RowOf<M>& b) {
    return a.*M < b.*M ? -1 : (b.*M < a.*M ? 1 : 0);
}
}  // namespace queue_detail

template <auto M>
inline constexpr QueueKey<queue_detail::RowOf<M>> ascending{&queue_detail::compareField<M>, false};
template <auto M>
inline constexpr QueueKey<queue_detail::RowOf<M>> descending{&queue_detail::compareField<M>, true};

template <class Row>
class Queue : public Row {
public:
    using Order = QueueOrder<Row>;

    Queue() = default;
    // A copy holds rows of its own.
    Queue(const Queue& other)
        : Row(other), indexes_(other.indexes_), sortedBy_(other.sortedBy_), current_(other.current_) {
        rows_.reserve(other.rows_.size());
        for (const Row* row : other.rows_) rows_.push_back(roomFor(*row));
    }
    Queue& operator=(const Queue& other) {
        if (this != &other) *this = Queue(other);
        return *this;
    }
    Queue(Queue&&) = default;
    Queue& operator=(Queue&&) = default;
    ~Queue() = default;

    std::size_t records() const noexcept { return rows_.size(); }
    // Position of the row last read, added or written back; 0 when there is
    // none (after sort, remove or free).
    std::size_t pointer() const noexcept { return current_; }

    // Adds the buffer as the last row.
    void add() { insertAt(rows_.size()); }
    // Adds the buffer at `pos` (1 to records() + 1); false when out of range.
    [[nodiscard]] bool add(std::size_t pos) {
        if (pos < 1 || pos > rows_.size() + 1) return false;
        insertAt(pos - 1);
        return true;
    }
    // Adds the buffer where `order` puts it, after the rows equal to it.
    void add(const Order& order) {
        std::size_t at;
        if (order == sortedBy_) {
            auto it = std::upper_bound(rows_.begin(), rows_.end(), buffer(), [&](const Row& a, const Row* b) {
                return compare(order, order.size(), a, *b) < 0;
            });
            at = std::size_t(it - rows_.begin());
        } else {
            if (rows_.empty()) sortedBy_ = order;
            at = 0;
            while (at < rows_.size() && compare(order, order.size(), *rows_[at], buffer()) <= 0) ++at;
        }
        insertAt(at);
    }

    // Loads row `pos` into the buffer; false (buffer unchanged) when out of range.
    [[nodiscard]] bool get(std::size_t pos) {
        if (pos < 1 || pos > rows_.size()) return false;
        buffer() = *rows_[pos - 1];
        current_ = pos;
        return true;
    }
    // Row `pos` (1 to records()) where it stands, read in place: the buffer
    // and the current row stay as they are. It stays valid until the row is
    // removed or the queue freed.
    const Row& at(std::size_t pos) const { return *rows_[pos - 1]; }

    // Declares `keys` (directions ignored) as a lookup key of its own: from
    // now on get(keys), with the same fields in any order, reads an index.
    void index(const Order& keys) {
        for (const Index& ix : indexes_)
            if (sameFields(ix.keys, keys)) return;
        indexes_.push_back({keys, {}});
        rebuild(indexes_.back());
    }

    // Loads the first row whose `keys` fields equal the buffer's; false
    // (buffer unchanged) when there is none. Directions are ignored here.
    [[nodiscard]] bool get(const Order& keys) {
        std::size_t found = rows_.size();
        if (const Index* ix = indexFor(keys)) {
            auto it = std::lower_bound(ix->positions.begin(), ix->positions.end(), buffer(),
                                       [&](std::size_t p, const Row& b) { return keyCompare(ix->keys, *rows_[p], b) < 0; });
            if (it != ix->positions.end() && keyCompare(ix->keys, *rows_[*it], buffer()) == 0) found = *it;
        } else if (isLeadingPartOfSort(keys)) {
            std::size_t n = keys.size();
            auto it = std::lower_bound(rows_.begin(), rows_.end(), buffer(), [&](const Row* a, const Row& b) {
                return compare(sortedBy_, n, *a, b) < 0;
            });
            if (it != rows_.end() && compare(sortedBy_, n, **it, buffer()) == 0) found = std::size_t(it - rows_.begin());
        } else {
            for (std::size_t i = 0; i < rows_.size(); ++i)
                if (compare(keys, keys.size(), *rows_[i], buffer()) == 0) {
                    found = i;
                    break;
                }
        }
        return found < rows_.size() && get(found + 1);
    }

    // Writes the buffer back over the current row; false when there is none.
    [[nodiscard]] bool put() {
        if (current_ == 0) return false;
        const std::size_t at = current_ - 1;
        // An index whose fields the write leaves as they were keeps its place.
        std::vector<Index*> moved;
        for (Index& ix : indexes_)
            if (keyCompare(ix.keys, *rows_[at], buffer()) != 0) moved.push_back(&ix);
        for (Index* ix : moved) unlist(*ix, at);
        *rows_[at] = buffer();
        for (Index* ix : moved) list(*ix, at);
        checkOrderAt(at);
        return true;
    }
    // Deletes the current row; the rows after it move up one position and
    // there is no current row until the next get or add. False when there is
    // none.
    [[nodiscard]] bool remove() {
        if (current_ == 0) return false;
        const std::size_t gone = current_ - 1;
        spare_.push_back(rows_[gone]);  // first: a failure to keep the room changes nothing
        for (Index& ix : indexes_) {
            unlist(ix, gone);
            for (std::size_t& p : ix.positions)
                if (p > gone) --p;
        }
        rows_.erase(rows_.begin() + std::ptrdiff_t(gone));
        current_ = 0;
        return true;
    }

    // Sorts by the fields of `order`, first field first; equal rows keep
    // their places relative to each other.
    void sort(const Order& order) {
        std::stable_sort(rows_.begin(), rows_.end(), [&](const Row* a, const Row* b) {
            return compare(order, order.size(), *a, *b) < 0;
        });
        sortedBy_ = order;
        current_ = 0;
        for (Index& ix : indexes_) rebuild(ix);
    }

    // Replaces every row by the rows of `rows`, which the queue takes where
    // they stand (nothing is copied or moved), in the order of `order`
    // (their places in `rows`, each at most once), with no order known: the
    // indexes are built once, not row by row, so a large table filled apart
    // comes in at the cost of one sort. The rows `order` leaves out keep
    // their room until free().
    void assign(std::deque<Row>&& rows, const std::vector<std::size_t>& order) {
        free();
        taken_ = std::move(rows);
        rows_.reserve(order.size());
        for (std::size_t at : order) rows_.push_back(&taken_[at]);
        sortedBy_.clear();
        for (Index& ix : indexes_) rebuild(ix);
    }
    // The same with every row of `rows`, in its order.
    void assign(std::deque<Row>&& rows) {
        std::vector<std::size_t> order(rows.size());
        std::iota(order.begin(), order.end(), std::size_t(0));
        assign(std::move(rows), order);
    }

    // Removes every row; the buffer keeps its values and the declared keys
    // stay declared.
    void free() {
        rows_.clear();
        spare_.clear();
        blocks_.clear();
        taken_.clear();
        blockRows_ = blockUsed_ = 0;
        current_ = 0;
        for (Index& ix : indexes_) ix.positions.clear();
    }

private:
    // The positions (0-based) of every row, in the order of the key's fields
    // and, among equal keys, of position.
    struct Index {
        Order keys;
        std::vector<std::size_t> positions;
    };

    static constexpr std::size_t kFirstBlock = 4;
    static constexpr std::size_t kLargestBlock = 1024;

    Row& buffer() { return *this; }
    const Row& buffer() const { return *this; }

    static int compare(const Order& order, std::size_t n, const Row& a, const Row& b) {
        for (std::size_t i = 0; i < n; ++i)
            if (int c = order[i].compare(a, b)) return order[i].descending ? -c : c;
        return 0;
    }

    static int keyCompare(const Order& keys, const Row& a, const Row& b) {
        for (const auto& k : keys)
            if (int c = k.compare(a, b)) return c;
        return 0;
    }

    static bool sameFields(const Order& a, const Order& b) {
        auto within = [](const Order& x, const Order& y) {
            return std::all_of(x.begin(), x.end(), [&](const QueueKey<Row>& k) {
                return std::any_of(y.begin(), y.end(), [&](const QueueKey<Row>& m) { return m.compare == k.compare; });
            });
        };
        return within(a, b) && within(b, a);
    }

    const Index* indexFor(const Order& keys) const {
        for (const Index& ix : indexes_)
            if (sameFields(ix.keys, keys)) return &ix;
        return nullptr;
    }

    bool before(const Index& ix, std::size_t a, std::size_t b) const {
        int c = keyCompare(ix.keys, *rows_[a], *rows_[b]);
        return c < 0 || (c == 0 && a < b);
    }

    void rebuild(Index& ix) {
        ix.positions.resize(rows_.size());
        std::iota(ix.positions.begin(), ix.positions.end(), std::size_t(0));
        std::sort(ix.positions.begin(), ix.positions.end(),
                  [&](std::size_t a, std::size_t b) { return before(ix, a, b); });
    }

    // Enters row i, already in rows_, into the index.
    void list(Index& ix, std::size_t i) {
        auto at = std::lower_bound(ix.positions.begin(), ix.positions.end(), i,
                                   [&](std::size_t p, std::size_t q) { return before(ix, p, q); });
        ix.positions.insert(at, i);
    }

    // Takes row i, still in rows_ as listed, out of the index.
    void unlist(Index& ix, std::size_t i) {
        auto at = std::lower_bound(ix.positions.begin(), ix.positions.end(), i,
                                   [&](std::size_t p, std::size_t q) { return before(ix, p, q); });
        ix.positions.erase(at);
    }

    // Do `keys` name exactly the first keys.size() fields of the known order?
    bool isLeadingPartOfSort(const Order& keys) const {
        if (keys.size() > sortedBy_.size()) return false;
        auto leadEnd = sortedBy_.begin() + std::ptrdiff_t(keys.size());
        auto has = [](auto first, auto last, auto field) {
            return std::any_of(first, last, [&](const QueueKey<Row>& k) { return k.compare == field; });
        };
        for (const auto& k : keys)
            if (!has(sortedBy_.begin(), leadEnd, k.compare)) return false;
        for (auto it = sortedBy_.begin(); it != leadEnd; ++it)
            if (!has(keys.begin(), keys.end(), it->compare)) return false;
        return true;
    }

    void insertAt(std::size_t i) {
        rows_.insert(rows_.begin() + std::ptrdiff_t(i), roomFor(buffer()));
        for (Index& ix : indexes_) {
            if (i + 1 < rows_.size())
                for (std::size_t& p : ix.positions)
                    if (p >= i) ++p;
            list(ix, i);
        }
        current_ = i + 1;
        checkOrderAt(i);
    }

    // Forgets the known order when row i no longer fits between its neighbours.
    void checkOrderAt(std::size_t i) {
        if (sortedBy_.empty()) return;
        std::size_t n = sortedBy_.size();
        if ((i > 0 && compare(sortedBy_, n, *rows_[i - 1], *rows_[i]) > 0) ||
            (i + 1 < rows_.size() && compare(sortedBy_, n, *rows_[i], *rows_[i + 1]) > 0))
            sortedBy_.clear();
    }

    // Room for a row holding `row`: a deleted row's, or the next in the last
    // block, or the first of a new block twice the size of the last.
    template <class R>
    Row* roomFor(R&& row) {
        Row* room;
        if (!spare_.empty()) {
            room = spare_.back();
            spare_.pop_back();
        } else {
            if (blockUsed_ == blockRows_) {
                const std::size_t rows = std::min(std::max(blockRows_ * 2, kFirstBlock), kLargestBlock);
                blocks_.push_back(std::make_unique<Row[]>(rows));
                blockRows_ = rows;
                blockUsed_ = 0;
            }
            room = &blocks_.back()[blockUsed_++];
        }
        *room = std::forward<R>(row);
        return room;
    }

    std::vector<std::unique_ptr<Row[]>> blocks_;
    std::size_t blockRows_ = 0;  // the rows of the last block
    std::size_t blockUsed_ = 0;  // and how many of them hold rows or did
    std::deque<Row> taken_;      // rows taken by assign, where they stood
    std::vector<Row*> spare_;    // the room of deleted rows
    std::vector<Row*> rows_;     // the rows, in queue order
    std::vector<Index> indexes_;
    Order sortedBy_;           // empty when no order is known
    std::size_t current_ = 0;  // 1-based; 0 = no current row
};

}  // namespace rt
