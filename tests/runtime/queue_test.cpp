#include "runtime/queue.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/date.h"
#include "runtime/decimal.h"
#include "runtime/text.h"

namespace {

struct Entry {
    std::uint32_t ID = 0;
    rt::Text<20> VENDOR;
    rt::Dec<15, 2> AMOUNT;
    rt::Date DUE = 0;
    double RATE = 0;
};

using EntryQueue = rt::Queue<Entry>;
using Order = EntryQueue::Order;

constexpr auto byId = rt::ascending<&Entry::ID>;
constexpr auto byVendor = rt::ascending<&Entry::VENDOR>;
constexpr auto byDue = rt::ascending<&Entry::DUE>;

void addEntry(EntryQueue& q, std::uint32_t id, const char* vendor, const char* amount, rt::Date due, double rate = 0) {
    q.ID = id;
    q.VENDOR = vendor;
    q.AMOUNT = rt::Decimal::fromText(amount);
    q.DUE = due;
    q.RATE = rate;
    q.add();
}

std::vector<std::uint32_t> ids(EntryQueue& q) {
    std::vector<std::uint32_t> out;
    for (std::size_t i = 1; i <= q.records(); ++i) {
        EXPECT_TRUE(q.get(i));
        out.push_back(q.ID);
    }
    return out;
}

// Seven entries with ties on every field, added out of every order.
class QueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        addEntry(q, 1, "Beta", "10.00", 500, 0.5);
        addEntry(q, 2, "alpha", "-3.10", 400, 2.0);
        addEntry(q, 3, "Beta", "200.00", 400, 1.5);
        addEntry(q, 4, "Alpha", "10.00", 600, 0.5);
        addEntry(q, 5, "Beta", "10.00", 500, 3.0);
        addEntry(q, 6, "Alpha", "9.99", 400, -1.0);
        addEntry(q, 7, "Beta", "200.00", 300, 1.5);
    }
    EntryQueue q;
};

TEST_F(QueueTest, SortsBySeveralFieldsWithMixedDirections) {
    struct Case {
        const char* name;
        Order order;
        std::vector<std::uint32_t> expected;
    };
    const std::vector<Case> cases = {
        // Text compares by bytes: upper case before lower case.
        {"vendor asc, due desc, id asc", {byVendor, rt::descending<&Entry::DUE>, byId}, {4, 6, 1, 5, 3, 7, 2}},
        {"vendor desc, due asc", {rt::descending<&Entry::VENDOR>, byDue}, {2, 7, 3, 1, 5, 6, 4}},
        {"decimal amount desc (ties keep order)", {rt::descending<&Entry::AMOUNT>}, {3, 7, 1, 4, 5, 6, 2}},
        {"decimal asc, double desc", {rt::ascending<&Entry::AMOUNT>, rt::descending<&Entry::RATE>}, {2, 6, 5, 1, 4, 3, 7}},
        {"double asc", {rt::ascending<&Entry::RATE>}, {6, 1, 4, 3, 7, 2, 5}},
        {"id desc", {rt::descending<&Entry::ID>}, {7, 6, 5, 4, 3, 2, 1}},
    };
    for (const auto& c : cases) {
        EntryQueue copy = q;
        copy.sort(c.order);
        EXPECT_EQ(ids(copy), c.expected) << c.name;
    }
}

TEST_F(QueueTest, GetByPositionOutOfRangeFailsAndLeavesBuffer) {
    ASSERT_TRUE(q.get(3));
    for (std::size_t pos : {std::size_t(0), q.records() + 1, std::size_t(-1)}) {
        EXPECT_FALSE(q.get(pos)) << pos;
        EXPECT_EQ(q.ID, 3u);
        EXPECT_EQ(q.pointer(), 3u);
    }
}

// A lookup finds the first matching row in queue order, whether the queue is
// sorted by the looked-up fields (binary search) or not (scan).
TEST_F(QueueTest, GetByFieldsFindsFirstOfDuplicates) {
    struct Case {
        const char* name;
        Order sortOrder;  // empty: left as added
        Order keys;
        const char* vendor;
        rt::Date due;
        std::uint32_t expectedId;  // 0: not found
    };
    const std::vector<Case> cases = {
        {"unsorted, one field", {}, {byVendor}, "Beta", 0, 1},
        {"unsorted, two fields", {}, {byVendor, byDue}, "Beta", 400, 3},
        {"unsorted, missing", {}, {byVendor}, "Gamma", 0, 0},
        {"sorted, full key", {byVendor, byDue}, {byVendor, byDue}, "Beta", 500, 1},
        {"sorted, keys in other sequence", {byVendor, byDue}, {byDue, byVendor}, "Beta", 500, 1},
        {"sorted, leading field only", {byVendor, byDue}, {byVendor}, "Beta", 0, 7},
        {"sorted, second field only (scan)", {byVendor, byDue}, {byDue}, "", 400, 6},
        {"sorted descending", {rt::descending<&Entry::VENDOR>, byId}, {byVendor}, "Alpha", 0, 4},
        {"sorted, missing before all", {byVendor}, {byVendor}, "AAA", 0, 0},
        {"sorted, missing between", {byVendor}, {byVendor}, "Alphabet", 0, 0},
        {"sorted, missing after all", {byVendor}, {byVendor}, "zzz", 0, 0},
    };
    for (const auto& c : cases) {
        EntryQueue copy = q;
        if (!c.sortOrder.empty()) copy.sort(c.sortOrder);
        copy.ID = 999;
        copy.VENDOR = c.vendor;
        copy.DUE = c.due;
        bool found = copy.get(c.keys);
        EXPECT_EQ(found, c.expectedId != 0) << c.name;
        EXPECT_EQ(copy.ID, c.expectedId ? c.expectedId : 999u) << c.name;
    }
}

// After a change that breaks the known order, a lookup must still find rows
// (by scanning) rather than search a queue that is no longer sorted.
TEST_F(QueueTest, LookupStaysCorrectAfterChangesThatBreakTheOrder) {
    struct Case {
        const char* name;
        std::function<void(EntryQueue&)> change;
        std::uint32_t lookFor;
    };
    const std::vector<Case> cases = {
        {"put", [](EntryQueue& e) { ASSERT_TRUE(e.get(2)); e.ID = 100; ASSERT_TRUE(e.put()); }, 100},
        {"add at the end", [](EntryQueue& e) { e.ID = 0; e.add(); }, 0},
        {"add at a position", [](EntryQueue& e) { e.ID = 100; ASSERT_TRUE(e.add(3)); }, 100},
        {"add in another order", [](EntryQueue& e) { e.ID = 0; e.VENDOR = "zzz"; e.add({byVendor}); }, 0},
    };
    for (const auto& c : cases) {
        EntryQueue copy = q;
        copy.sort({byId});
        c.change(copy);
        for (std::uint32_t id : {c.lookFor, 1u, 7u}) {
            copy.ID = id;
            EXPECT_TRUE(copy.get({byId})) << c.name << ": " << id;
            EXPECT_EQ(copy.ID, id);
        }
    }
}

TEST_F(QueueTest, AddInSortOrderPlacesAfterEqualRows) {
    q.sort({byVendor, byDue});
    q.ID = 50;
    q.VENDOR = "Beta";
    q.DUE = 400;
    q.add({byVendor, byDue});
    EXPECT_EQ(q.pointer(), 5u);
    q.ID = 51;
    q.VENDOR = "A";
    q.add({byVendor, byDue});
    EXPECT_EQ(q.pointer(), 1u);
    q.ID = 52;
    q.VENDOR = "zz";
    q.add({byVendor, byDue});
    EXPECT_EQ(ids(q), (std::vector<std::uint32_t>{51, 6, 4, 7, 3, 50, 1, 5, 2, 52}));

    // Still known to be sorted: the lookup finds the first "Beta"/400.
    q.VENDOR = "Beta";
    q.DUE = 400;
    ASSERT_TRUE(q.get({byVendor, byDue}));
    EXPECT_EQ(q.ID, 3u);
}

TEST(QueueAddInOrder, BuildsASortedQueueFromNothing) {
    EntryQueue q;
    for (std::uint32_t id : {5u, 3u, 9u, 1u, 3u, 7u}) {
        q.ID = id;
        q.VENDOR = "v" + std::to_string(id);
        q.add({rt::descending<&Entry::ID>});
    }
    EXPECT_EQ(ids(q), (std::vector<std::uint32_t>{9, 7, 5, 3, 3, 1}));
    q.ID = 3;
    ASSERT_TRUE(q.get({byId}));
    EXPECT_EQ(q.VENDOR, "v3");
    EXPECT_EQ(q.pointer(), 4u);
}

TEST_F(QueueTest, AddAtPosition) {
    q.ID = 70;
    ASSERT_TRUE(q.add(1));
    q.ID = 71;
    ASSERT_TRUE(q.add(q.records() + 1));
    q.ID = 72;
    ASSERT_TRUE(q.add(3));
    EXPECT_FALSE(q.add(0));
    EXPECT_FALSE(q.add(q.records() + 2));
    EXPECT_EQ(ids(q), (std::vector<std::uint32_t>{70, 1, 72, 2, 3, 4, 5, 6, 7, 71}));
}

// Iterating by position: put writes the current row back; remove deletes it,
// the next row moves into its position and there is no current row until the
// next get, so a second put or remove fails instead of touching another row.
TEST_F(QueueTest, PutAndRemoveWhileIterating) {
    for (std::size_t i = 1; i <= q.records();) {
        ASSERT_TRUE(q.get(i));
        if (q.VENDOR == "Beta") {
            ASSERT_TRUE(q.remove());
            EXPECT_EQ(q.pointer(), 0u);
            EXPECT_FALSE(q.remove());
            EXPECT_FALSE(q.put());
            continue;
        }
        q.AMOUNT = rt::Decimal(int(q.ID));
        ASSERT_TRUE(q.put());
        ++i;
    }
    ASSERT_EQ(ids(q), (std::vector<std::uint32_t>{2, 4, 6}));
    for (std::size_t i = 1; i <= q.records(); ++i) {
        ASSERT_TRUE(q.get(i));
        EXPECT_EQ(q.AMOUNT.value(), rt::Decimal(int(q.ID)));
    }
}

TEST_F(QueueTest, PutAndRemoveNeedACurrentRow) {
    EntryQueue fresh;
    EXPECT_FALSE(fresh.put());
    EXPECT_FALSE(fresh.remove());
    q.sort({byId});
    EXPECT_FALSE(q.put()) << "sort leaves no current row";
    ASSERT_TRUE(q.get(1));
    q.free();
    EXPECT_EQ(q.records(), 0u);
    EXPECT_FALSE(q.put());
    EXPECT_FALSE(q.get(1));
    EXPECT_EQ(q.ID, 1u) << "free keeps the buffer";
}

// Rows outlive the room they were added in: a queue of several thousand rows
// grows through many blocks, a removed row's room takes the next add, and a
// copy (or a copy assigned over a queue) holds rows of its own, so changing
// one queue leaves the other as it was.
TEST(QueueRoom, RowsKeepTheirValuesThroughGrowthRemovalAndCopies) {
    EntryQueue q;
    const std::uint32_t n = 5000;
    for (std::uint32_t id = n; id >= 1; --id)
        addEntry(q, id, id % 2 ? "Odd vendor, longer" : "Even", std::to_string(id).c_str(), rt::Date(id));
    q.sort({byId});
    for (std::uint32_t id = 2; id <= n; id += 2) {
        q.ID = id;
        ASSERT_TRUE(q.get({byId}));
        ASSERT_TRUE(q.remove());
    }
    EntryQueue copy = q;
    for (std::uint32_t id = n + 1; id <= n + 100; ++id) addEntry(q, id, "Added later", "1.00", 1);
    ASSERT_TRUE(copy.get(1));
    copy.VENDOR = "Changed in the copy";
    ASSERT_TRUE(copy.put());
    EXPECT_EQ(copy.records(), std::size_t(n / 2));
    ASSERT_EQ(q.records(), std::size_t(n / 2 + 100));
    for (std::size_t i = 1; i <= q.records(); ++i) {
        ASSERT_TRUE(q.get(i));
        const std::uint32_t id = i <= n / 2 ? std::uint32_t(2 * i - 1) : std::uint32_t(n + i - n / 2);
        ASSERT_EQ(q.ID, id);
        EXPECT_EQ(q.VENDOR, id <= n ? "Odd vendor, longer" : "Added later");
        EXPECT_EQ(q.AMOUNT.value(), id <= n ? rt::Decimal(int(id)) : rt::Decimal(1));
    }
    copy = q;
    q.free();
    EXPECT_EQ(copy.records(), std::size_t(n / 2 + 100));
    ASSERT_TRUE(copy.get(copy.records()));
    EXPECT_EQ(copy.ID, n + 100);
    copy.ID = 1;
    EXPECT_TRUE(copy.get({byId}));
    EXPECT_EQ(copy.VENDOR, "Odd vendor, longer");
}

// A field type that counts its comparisons, to see how a lookup searches.
int comparisons = 0;
struct Counted {
    int v = 0;
    friend bool operator<(const Counted& a, const Counted& b) {
        ++comparisons;
        return a.v < b.v;
    }
};
struct CountedRow {
    Counted KEY;
    int SEQ = 0;
};

TEST(QueueLookup, SortedQueueIsSearchedNotScanned) {
    rt::Queue<CountedRow> q;
    const int n = 4096;
    for (int i = n; i > 0; --i) {
        q.KEY.v = i / 2;  // pairs of equal keys
        q.SEQ = i;
        q.add();
    }
    const auto key = rt::ascending<&CountedRow::KEY>;
    q.sort({key});

    for (int probe : {0, 1, 1000, 2047}) {
        comparisons = 0;
        q.KEY.v = probe;
        ASSERT_TRUE(q.get({key})) << probe;
        EXPECT_LE(comparisons, 2 * 2 * 14) << "lookup of " << probe << " scanned the queue";
        EXPECT_EQ(q.SEQ, probe == 0 ? 1 : 2 * probe + 1) << "not the first of equal keys";
    }

    // Writing back a row with its key unchanged keeps the queue searchable.
    ASSERT_TRUE(q.get(10));
    q.SEQ = -2;
    ASSERT_TRUE(q.put());
    comparisons = 0;
    q.KEY.v = 2047;
    ASSERT_TRUE(q.get({key}));
    EXPECT_LE(comparisons, 2 * 2 * 14);

    // Rows added in order keep the queue searchable.
    q.KEY.v = 1500;
    q.SEQ = -1;
    q.add({key});
    comparisons = 0;
    ASSERT_TRUE(q.get({key}));
    EXPECT_LE(comparisons, 2 * 2 * 14);
    EXPECT_EQ(q.SEQ, 3001);
}

// A declared key is searched whatever order the rows stand in, and keeps
// finding the first of equal rows, as a scan would, through every change.
TEST(QueueLookup, DeclaredKeyIsSearchedInAnyOrder) {
    rt::Queue<CountedRow> q, scanned;
    const auto key = rt::ascending<&CountedRow::KEY>;
    const auto bySeq = rt::descending<&CountedRow::SEQ>;
    q.index({key});
    const int n = 4096;
    for (int i = 1; i <= n; ++i)
        for (auto* each : {&q, &scanned}) {
            each->KEY.v = (i * 7919) % (n / 2);  // pairs of equal keys, out of key order
            each->SEQ = i;
            each->add();
        }
    auto agree = [&](const char* step) {
        for (int probe : {0, 1, 1000, 2047, 5000}) {
            q.KEY.v = scanned.KEY.v = probe;
            q.SEQ = scanned.SEQ = 0;
            comparisons = 0;
            const bool found = q.get({key});
            EXPECT_LE(comparisons, 2 * 2 * 14) << step << ": lookup of " << probe << " scanned the queue";
            EXPECT_EQ(found, scanned.get({key})) << step << " " << probe;
            EXPECT_EQ(q.SEQ, scanned.SEQ) << step << ": not the first of equal keys for " << probe;
            EXPECT_EQ(q.pointer(), scanned.pointer()) << step << " " << probe;
        }
    };
    agree("added");
    for (auto* each : {&q, &scanned}) each->sort({bySeq});
    agree("re-sorted by another field");
    for (auto* each : {&q, &scanned}) {
        each->KEY.v = 1000;
        each->SEQ = -1;
        ASSERT_TRUE(each->add(1));  // at the top: now the first of its key
    }
    agree("added at the top");
    for (auto* each : {&q, &scanned}) {
        ASSERT_TRUE(each->get(2));
        each->KEY.v = 2047;  // a key moved
        ASSERT_TRUE(each->put());
        ASSERT_TRUE(each->get(1));
        ASSERT_TRUE(each->remove());
    }
    agree("put and removed");
    std::deque<CountedRow> rows;
    for (std::size_t i = 1; scanned.get(i); ++i) rows.push_back(scanned);
    std::vector<std::size_t> reversed(rows.size());
    std::iota(reversed.rbegin(), reversed.rend(), std::size_t(0));
    for (auto* each : {&q, &scanned}) each->assign(std::deque<CountedRow>(rows), reversed);
    agree("assigned in another order");
    for (auto* each : {&q, &scanned}) each->free();
    agree("freed");
}

// A table filled apart comes in where it stands: the queue takes the rows
// of the deque without copying them, in the order given, leaves out those
// the order does not name, and reads them in place.
TEST(QueueRoom, AssignedRowsAreTakenWhereTheyStand) {
    std::deque<Entry> rows;
    for (std::uint32_t id = 1; id <= 3000; ++id)
        rows.push_back({.ID = id, .VENDOR = id % 3 ? "Vendor" : "Left out", .AMOUNT = int(id), .DUE = rt::Date(id)});
    std::vector<std::size_t> order;
    for (std::size_t i = rows.size(); i-- > 0;)
        if (rows[i].ID % 3) order.push_back(i);
    const Entry* last = &rows[rows.size() - 2];  // the last row is left out
    EntryQueue q;
    q.ID = 77;
    q.assign(std::move(rows), order);
    ASSERT_EQ(q.records(), std::size_t(2000));
    EXPECT_EQ(&q.at(1), last) << "the row was moved or copied";
    EXPECT_EQ(q.ID, 77u) << "at reads in place, the buffer stays";
    EXPECT_EQ(q.pointer(), 0u);
    std::uint32_t previous = 3001;
    for (std::size_t i = 1; i <= q.records(); ++i) {
        const Entry& row = q.at(i);
        ASSERT_LT(row.ID, previous);
        previous = row.ID;
        EXPECT_EQ(row.VENDOR, "Vendor");
        EXPECT_EQ(row.AMOUNT.value(), rt::Decimal(int(row.ID)));
    }
    q.sort({byId});
    q.ID = 2000;
    ASSERT_TRUE(q.get({byId}));
    ASSERT_TRUE(q.remove());
    addEntry(q, 9000, "In a removed room", "1.00", 1);
    EXPECT_EQ(q.at(q.records()).VENDOR, "In a removed room");
    EXPECT_EQ(q.at(1).ID, 1u);
}

}  // namespace
