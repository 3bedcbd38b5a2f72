// Views read from the point in chunks: rows written meanwhile, turning
// back, counting, and reading only some fields.

#include <algorithm>
#include <optional>
#include <thread>
#include <tuple>

#include <gtest/gtest.h>

#include "runtime/store/bind.h"
#include "runtime/store/read_group.h"
#include "runtime/store/view.h"
#include "store_fixture.h"

namespace storetest {
namespace {

using Names = std::vector<std::string>;

// "Vendor 001" … : names that sort as their numbers do.
std::string vendorName(int n) {
    std::string digits = std::to_string(n);
    return "Vendor " + std::string(3 - digits.size(), '0') + digits;
}

class StoreViewReading : public StoreTest {
protected:
    // Vendors 1 … count, named by their numbers, every third with a balance.
    void addVendors(int count) {
        for (int n = 1; n <= count; ++n) ASSERT_EQ(addVendor(vendorName(n), n % 3 ? "0" : "5"), 0);
    }
    // Another user, on a thread and connection of its own, adds vendors.
    void addAsAnotherUser(const Names& names) {
        std::string folder = dir.path().string();
        std::thread other([&] {
            rt::setDataFolder(folder);
            ASSERT_EQ(VEN.OPEN(), 0);
            for (const std::string& name : names) ASSERT_EQ(addVendor(name), 0);
            VEN.CLOSE();
        });
        other.join();
    }
    // Vendor `id`'s name as another user reads it now.
    std::string nameAsAnotherUser(uint32_t id) {
        std::string folder = dir.path().string(), name = "(none)";
        std::thread other([&] {
            rt::setDataFolder(folder);
            if (VEN.OPEN() != 0) return;
            VEN.VendorID = id;
            if (VEN.GET(VEN.KEYVENDORID) == 0) name = VEN.VendorName.str();
            VEN.CLOSE();
        });
        other.join();
        return name;
    }
    // The next `count` names the view reads (forward, or backward).
    static Names read(rt::View& view, int count, bool forward = true) {
        Names names;
        for (int i = 0; i < count && (forward ? view.NEXT() : view.PREVIOUS()) == 0; ++i)
            names.push_back(VEN.VendorName.str());
        return names;
    }
};

TEST_F(StoreViewReading, RowsAnotherUserAddsShowInOrderFromTheNextChunkOrAfterAFlush) {
    addVendors(60);
    rt::View view(VEN);
    view.order(VEN.KEYVENDORNAME);
    ASSERT_EQ(view.OPEN(), 0);
    ASSERT_EQ(view.SET(), 0);
    Names first = read(view, 16);  // the first chunk
    ASSERT_EQ(first.back(), vendorName(16));
    // Rows beyond the point, and one before it (not met going on).
    addAsAnotherUser({"Vendor 017a", "Vendor 005a"});
    EXPECT_EQ(read(view, 3), (Names{vendorName(17), "Vendor 017a", vendorName(18)}));
    // The chunk in hand now reaches further: a flush reads the rows afresh.
    addAsAnotherUser({"Vendor 030a", "Vendor 999"});
    ASSERT_EQ(view.FLUSH(), 0);
    Names rest;
    while (view.NEXT() == 0) rest.push_back(VEN.VendorName.str());
    Names expected;
    for (int n = 19; n <= 60; ++n) {
        expected.push_back(vendorName(n));
        if (n == 30) expected.push_back("Vendor 030a");
    }
    expected.push_back("Vendor 999");
    EXPECT_EQ(rest, expected);
    ASSERT_EQ(view.SET(), 0);
    EXPECT_EQ(read(view, 7), (Names{vendorName(1), vendorName(2), vendorName(3), vendorName(4), vendorName(5),
                                    "Vendor 005a", vendorName(6)}));
}

// A browse reads each page in a read group of its own: a flush there keeps
// the chunk while no one wrote and reads afresh once another user did.
TEST_F(StoreViewReading, AFlushBetweenReadGroupsShowsWhatAnotherUserWrote) {
    addVendors(40);
    rt::View view(VEN);
    view.order(VEN.KEYVENDORNAME);
    ASSERT_EQ(view.OPEN(), 0);
    ASSERT_EQ(view.SET(), 0);
    {
        rt::ReadGroup page;
        ASSERT_EQ(read(view, 3), (Names{vendorName(1), vendorName(2), vendorName(3)}));
    }
    {
        rt::ReadGroup page;
        ASSERT_EQ(view.FLUSH(), 0);
        EXPECT_EQ(read(view, 1), Names{vendorName(4)});
    }
    addAsAnotherUser({"Vendor 004a"});
    {
        rt::ReadGroup page;
        ASSERT_EQ(view.FLUSH(), 0);
        EXPECT_EQ(read(view, 2), (Names{"Vendor 004a", vendorName(5)}));
    }
}

// Turning back and forth over several chunks meets the rows in order, as a
// list of every row would, also in a read group, where SQLite's sort of the
// order is read on from chunk to chunk.
TEST_F(StoreViewReading, TurningMeetsTheRowsInOrder) {
    addVendors(150);
    Names all;
    for (int n = 3; n <= 150; n += 3) all.push_back(vendorName(n));
    for (int n = 1; n <= 150; ++n)
        if (n % 3 && n != 7) all.push_back(vendorName(n));
    for (bool grouped : {false, true}) {
        SCOPED_TRACE(grouped ? "in a read group" : "alone");
        std::optional<rt::ReadGroup> reads;
        if (grouped) reads.emplace();
        rt::View view(VEN);
        view.order("-VEN:Balance,+VEN:VendorName").filter("VEN:VendorID NOT= 7");
        ASSERT_EQ(view.OPEN(), 0);
        ASSERT_EQ(view.SET(), 0);
        long at = -1;  // the index in `all` of the row read last
        const int moves[] = {40, -15, 70, -90, 3, 200, -30, -200, 12};
        for (int move : moves) {
            for (int i = 0; i < std::abs(move); ++i) {
                bool forward = move > 0;
                int code = forward ? view.NEXT() : view.PREVIOUS();
                long want = at + (forward ? 1 : -1);
                if (want < 0 || want >= long(all.size())) {
                    ASSERT_EQ(code, rt::kRecordNotAvailable) << "move " << move;
                    at = want < 0 ? -1 : long(all.size());
                    continue;
                }
                ASSERT_EQ(code, 0) << rt::ERROR();
                at = want;
                ASSERT_EQ(VEN.VendorName.str(), all[std::size_t(at)]) << "move " << move << " step " << i;
            }
        }
    }
}

// Where a key serves the order, each chunk goes on from the point level by
// level: rows with equal key values, several joined rows per row, rows
// without a joined record, in both directions and turning midway.
TEST_F(StoreViewReading, ChunksGoOnFromThePointOverEqualValuesAndJoinedRows) {
    addVendors(30);
    struct Row {
        uint32_t vendor;
        rt::Date date;
        std::string number;
    };
    std::vector<Row> invoices;
    for (int n = 1; n <= 90; ++n) {
        // Vendors 1 … 12, three dates each, one number twice; 31 is not on file.
        const uint32_t vendor = n % 15 == 0 ? 31 : uint32_t(n % 12 + 1);
        invoices.push_back({vendor, rt::Date(100 + n % 3), "N" + std::to_string(n)});
        ASSERT_EQ(addInvoice(vendor, invoices.back().number, invoices.back().date), 0);
    }
    struct Case {
        const char* what;
        bool byVendor;  // vendors with their invoices, else invoices by vendor and newest date
        std::vector<std::string> expected;
    };
    std::vector<Case> cases{{"vendors and their invoices", true, {}}, {"invoices, newest first", false, {}}};
    // Vendors in number order, each with its invoices as added (none: blank).
    for (int v = 1; v <= 30; ++v) {
        bool any = false;
        for (const Row& r : invoices)
            if (r.vendor == uint32_t(v)) cases[0].expected.push_back(vendorName(v) + "/" + r.number), any = true;
        if (!any) cases[0].expected.push_back(vendorName(v) + "/");
    }
    // Invoices by vendor, the newest date first, then as added.
    std::vector<std::size_t> order(invoices.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return std::tuple(invoices[a].vendor, -invoices[a].date) < std::tuple(invoices[b].vendor, -invoices[b].date);
    });
    for (std::size_t i : order)
        cases[1].expected.push_back((invoices[i].vendor > 30 ? "" : vendorName(int(invoices[i].vendor))) + "/" +
                                    invoices[i].number);

    for (const Case& c : cases) {
        rt::View view(c.byVendor ? static_cast<rt::FileBase&>(VEN) : static_cast<rt::FileBase&>(INV));
        if (c.byVendor) view.join(INV, {{"INV:VendorID", "VEN:VendorID"}}).order(VEN.KEYVENDORID);
        else view.join(VEN, VEN.KEYVENDORID, {"INV:VendorID"}).order(INV.KEYVENDORDATE);
        ASSERT_EQ(view.OPEN(), 0) << c.what;
        auto row = [] { return VEN.VendorName.str() + "/" + INV.InvoiceNo.str(); };
        ASSERT_EQ(view.SET(), 0);
        const std::size_t bound = c.expected.size() + 1;  // rows met twice end the reading
        std::vector<std::string> forward, backward;
        while (forward.size() < bound && view.NEXT() == 0) forward.push_back(row());
        EXPECT_EQ(forward, c.expected) << c.what;
        while (backward.size() < bound && view.PREVIOUS() == 0) backward.push_back(row());
        std::reverse(backward.begin(), backward.end());
        EXPECT_EQ(backward, c.expected) << c.what;
        // Forward 50 rows, back 20 (the chunk read backward from the point), on to the end.
        ASSERT_EQ(view.SET(), 0);
        for (int i = 0; i < 50; ++i) ASSERT_EQ(view.NEXT(), 0);
        for (int i = 0; i < 20; ++i) ASSERT_EQ(view.PREVIOUS(), 0);
        EXPECT_EQ(row(), c.expected[29]) << c.what;
        std::vector<std::string> rest;
        while (rest.size() < bound && view.NEXT() == 0) rest.push_back(row());
        EXPECT_EQ(rest, std::vector<std::string>(c.expected.begin() + 30, c.expected.end())) << c.what;
    }
}

TEST_F(StoreViewReading, RecordsCountsWithoutMovingTheView) {
    addVendors(40);
    struct Case {
        const char* filter;
        int64_t count;
    };
    const Case cases[] = {
        {"", 40},
        {"VEN:Balance > 0", 13},             // SQL counts
        {"VEN:TaxRate = 0 AND VEN:Balance > 0", 13},  // a REAL field: a counting pass
        {"VEN:VendorID > 30", 10},
    };
    for (const Case& c : cases) {
        rt::View view(VEN);
        view.order(VEN.KEYVENDORNAME).filter(c.filter);
        ASSERT_EQ(view.OPEN(), 0) << c.filter;
        ASSERT_EQ(view.SET(), 0);
        ASSERT_EQ(view.NEXT(), 0);
        std::string first = VEN.VendorName.str();
        EXPECT_EQ(view.RECORDS(), c.count) << c.filter;
        EXPECT_EQ(VEN.VendorName.str(), first) << "the buffer keeps its row";
        ASSERT_EQ(view.NEXT(), 0);
        EXPECT_NE(VEN.VendorName.str(), first) << "the view goes on from its row";
    }
    rt::View started(VEN);
    started.order(VEN.KEYVENDORNAME).range("VEN:Balance", rt::FilterValue(rt::Decimal(5)));
    ASSERT_EQ(started.OPEN(), 0);
    started.start({rt::FilterValue(std::string("vendor 020"))});
    EXPECT_EQ(started.RECORDS(), 7);  // 21, 24 … 39
}

TEST_F(StoreViewReading, AProjectionReadsTheFieldsNamedAndTheFiltersOnly) {
    ASSERT_EQ(addVendor("bravo", "10"), 0);
    ASSERT_EQ(addVendor("Alpha", "20"), 0);
    VEN.VendorID = 1;
    ASSERT_EQ(VEN.GET(VEN.KEYVENDORID), 0);
    VEN.Address[0] = "1 Main St";
    VEN.TaxRate = 7.5;
    ASSERT_EQ(VEN.PUT(), 0);

    rt::View view(VEN);
    view.order(VEN.KEYVENDORNAME).project({"VEN:VendorName"}).filter("VEN:TaxRate >= 0");
    ASSERT_EQ(view.OPEN(), 0) << rt::ERROR();
    ASSERT_EQ(view.SET(), 0);
    ASSERT_EQ(view.NEXT(), 0);
    EXPECT_EQ(VEN.VendorName, "Alpha");
    EXPECT_EQ(VEN.Balance.value(), rt::Decimal()) << "a field not named is blank";
    ASSERT_EQ(view.NEXT(), 0);
    EXPECT_EQ(VEN.VendorName, "bravo");
    EXPECT_EQ(VEN.TaxRate, 7.5) << "the filter's field is read";
    EXPECT_EQ(VEN.Address[0], "") << "the buffer held a whole vendor before: it is blank";
    EXPECT_EQ(VEN.VendorID, 0u);
    EXPECT_EQ(VEN.PUT(), rt::kRecordNotAvailable) << "a record read in part is not written back";
    EXPECT_EQ(VEN.DELETE(), rt::kRecordNotAvailable);

    // A whole read in between: the next row's other fields are blank again.
    VEN.VendorID = 1;
    ASSERT_EQ(VEN.GET(VEN.KEYVENDORID), 0);
    ASSERT_EQ(view.PREVIOUS(), 0);
    EXPECT_EQ(VEN.VendorName, "Alpha");
    EXPECT_EQ(VEN.Address[0], "");
    EXPECT_EQ(VEN.VendorID, 0u);

    rt::View unknown(VEN);
    unknown.project({"VEN:Nothing"});
    EXPECT_EQ(unknown.OPEN(), rt::kBadExpression);
}

// A buffer's scans and the views over it read their chunks into records
// they hand on to each other: each row read shows its own values, and a
// projection's other fields stay blank, whatever row a record held before.
TEST_F(StoreViewReading, ViewsMadeAfreshReadEveryRowAsStoredIntoRecordsAScanReadBefore) {
    for (int n = 1; n <= 40; ++n) {
        VEN.CLEAR();
        VEN.VendorName = vendorName(n);
        VEN.Balance = n;
        VEN.Address[0] = "Street " + std::to_string(n);
        ASSERT_EQ(VEN.ADD(), 0) << rt::ERROR();
    }
    VEN.CLEAR();
    ASSERT_EQ(VEN.SET(VEN.KEYVENDORNAME), 0);
    int scanned = 0;
    while (VEN.NEXT() == 0) ++scanned;
    ASSERT_EQ(scanned, 40);
    for (bool projected : {true, false, true}) {
        rt::View view(VEN);
        view.order(VEN.KEYVENDORNAME);
        if (projected) view.project({"VEN:VendorName"});
        ASSERT_EQ(view.OPEN(), 0) << rt::ERROR();
        ASSERT_EQ(view.SET(), 0);
        for (int n = 1; n <= 40; ++n) {
            ASSERT_EQ(view.NEXT(), 0) << n;
            EXPECT_EQ(VEN.VendorName, vendorName(n));
            EXPECT_EQ(VEN.Balance.value(), rt::Decimal(projected ? 0 : n)) << n;
            EXPECT_EQ(VEN.Address[0], projected ? "" : "Street " + std::to_string(n)) << n;
        }
        EXPECT_NE(view.NEXT(), 0);
    }
}

// Buffers made afresh for one pass each (a search's, a save's) read into
// records that buffers of the same record before them left: each row read
// shows its own file's values, never a field of a row read before.
TEST_F(StoreViewReading, BuffersMadeAfreshReadEachRowAsItsOwnFileStoresIt) {
    for (int n = 1; n <= 40; ++n) ASSERT_EQ(addVendor(vendorName(n), "0"), 0);
    ASSERT_EQ(VEN.COPY("VENDOR2"), 0) << rt::ERROR();  // the copy keeps no addresses nor balances
    VEN.CLEAR();
    ASSERT_EQ(VEN.SET(VEN.KEYVENDORNAME), 0);
    while (VEN.NEXT() == 0) {
        VEN.Address[0] = "Street " + VEN.VendorName.str();
        VEN.Balance = 7;
        ASSERT_EQ(VEN.PUT(), 0) << rt::ERROR();
    }
    struct Pass {
        const char* table;
        bool projected;
        bool filled;  // the rows hold an address and a balance
    };
    for (const Pass& pass : {Pass{"VENDOR", false, true}, Pass{"VENDOR2", false, false},
                             Pass{"VENDOR", false, true}, Pass{"VENDOR", true, false}, Pass{"VENDOR2", false, false}}) {
        SCOPED_TRACE(std::string(pass.table) + (pass.projected ? ", projected" : ""));
        VendorFile fresh(VendorDeclaration(), "VENDORFRESH", "VFR");
        ASSERT_EQ(fresh.setTable(pass.table), 0);
        ASSERT_EQ(fresh.OPEN(), 0) << rt::ERROR();
        rt::View view(fresh);
        view.order(fresh.KEYVENDORNAME);
        if (pass.projected) view.project({"VFR:VendorName"});
        ASSERT_EQ(view.OPEN(), 0) << rt::ERROR();
        ASSERT_EQ(view.SET(), 0);
        for (int n = 1; n <= 40; ++n) {
            ASSERT_EQ(view.NEXT(), 0) << n;
            EXPECT_EQ(fresh.VendorName, vendorName(n));
            EXPECT_EQ(fresh.Address[0], pass.filled ? "Street " + vendorName(n) : "") << n;
            EXPECT_EQ(fresh.Balance.value(), rt::Decimal(pass.filled ? 7 : 0)) << n;
        }
        EXPECT_NE(view.NEXT(), 0);
        view.CLOSE();
        ASSERT_EQ(fresh.CLOSE(), 0);
    }
}

// A record read in part is written back only once it was read whole at its
// position; a buffer cleared since has no position.
TEST_F(StoreViewReading, ARecordReadInPartIsReadWholeAtItsPosition) {
    ASSERT_EQ(addVendor("bravo", "10"), 0);
    VEN.VendorID = 1;
    ASSERT_EQ(VEN.GET(VEN.KEYVENDORID), 0);
    VEN.Address[0] = "1 Main St";
    ASSERT_EQ(VEN.PUT(), 0);

    rt::View view(VEN);
    view.order(VEN.KEYVENDORNAME).project({"VEN:VendorName"});
    ASSERT_EQ(view.OPEN(), 0) << rt::ERROR();
    ASSERT_EQ(view.SET(), 0);
    ASSERT_EQ(view.NEXT(), 0);
    ASSERT_EQ(VEN.Address[0], "");
    const std::string position = VEN.POSITION();
    ASSERT_FALSE(position.empty()) << rt::ERROR();
    ASSERT_EQ(VEN.RESET(position), 0);
    ASSERT_EQ(VEN.NEXT(), 0);
    EXPECT_EQ(VEN.POSITION(), position);
    EXPECT_EQ(VEN.Address[0], "1 Main St");
    EXPECT_EQ(VEN.Balance.value(), rt::Decimal(10));
    VEN.VendorName = "bravo two";
    ASSERT_EQ(VEN.PUT(), 0) << rt::ERROR();

    ASSERT_EQ(view.SET(), 0);
    ASSERT_EQ(view.NEXT(), 0);
    EXPECT_EQ(VEN.VendorName, "bravo two");
    ASSERT_EQ(VEN.CLOSE(), 0);
    EXPECT_EQ(VEN.POSITION(), "") << "a closed file has no record";
    EXPECT_EQ(rt::ERRORCODE(), rt::kRecordNotAvailable);
    ASSERT_EQ(VEN.OPEN(), 0);
}

// A record read whole, then held in part from elsewhere (a list's row):
// blank, at its position, and not written back by any write until it is
// read whole again.
TEST_F(StoreViewReading, ARecordHeldInPartIsNotWrittenBack) {
    ASSERT_EQ(addVendor("bravo", "10"), 0);
    VEN.VendorID = 1;
    ASSERT_EQ(VEN.GET(VEN.KEYVENDORID), 0);
    VEN.Address[0] = "1 Main St";
    ASSERT_EQ(VEN.PUT(), 0);
    const std::string position = VEN.POSITION();
    ASSERT_FALSE(position.empty()) << rt::ERROR();

    ASSERT_EQ(VEN.holdInPart(position), 0) << rt::ERROR();
    EXPECT_EQ(VEN.VendorName, "");
    EXPECT_EQ(VEN.Balance.value(), rt::Decimal(0));
    EXPECT_EQ(VEN.POSITION(), position);
    VEN.VendorName = "held";
    EXPECT_EQ(VEN.PUT(), rt::kRecordNotAvailable);
    EXPECT_EQ(VEN.PUT(rt::FieldList(VendorDeclaration(), {"VendorName"})), rt::kRecordNotAvailable);
    EXPECT_EQ(VEN.DELETE(), rt::kRecordNotAvailable);
    EXPECT_EQ(VEN.holdInPart("not a position"), rt::kRecordNotFound);
    ASSERT_EQ(VEN.RESET(position), 0);
    ASSERT_EQ(VEN.NEXT(), 0);
    EXPECT_EQ(VEN.VendorName, "bravo");
    EXPECT_EQ(VEN.Address[0], "1 Main St");
    EXPECT_EQ(VEN.Balance.value(), rt::Decimal(10));
}

// A "next, put, next" loop that moves each row further on meets each once.
TEST_F(StoreViewReading, ARowMovedOnByAWriteIsNotMetAgain) {
    addVendors(30);
    rt::View view(VEN);
    view.order(VEN.KEYVENDORNAME);
    ASSERT_EQ(view.OPEN(), 0);
    ASSERT_EQ(view.SET(), 0);
    Names met;
    while (view.NEXT() == 0) {
        met.push_back(VEN.VendorName.str());
        ASSERT_LT(met.size(), 100u) << "rows come round again";
        if (VEN.VendorID % 2) {
            VEN.VendorName = "Z " + VEN.VendorName.str();
            ASSERT_EQ(VEN.PUT(), 0);
        }
    }
    EXPECT_EQ(met.size(), 30u);
    EXPECT_EQ(met.front(), vendorName(1));
    EXPECT_EQ(met.back(), vendorName(30));
}

// An order of many terms, directions alternating, pages through every row in
// both directions, alone and over an outer join whose terms may be NULL; one
// of more terms than a view takes is refused when opened.
TEST_F(StoreViewReading, AnOrderOfManyTermsPagesThroughEveryRow) {
    // 51 vendors under 4 names, with 3 balances; 51 invoices, every fifth of
    // a vendor that does not exist.
    for (int n = 1; n <= 51; ++n) {
        ASSERT_EQ(addVendor("Vendor " + std::string(1, char('A' + n % 4)), std::to_string(n % 3)), 0);
        ASSERT_EQ(addInvoice(n % 5 ? uint32_t(n) : 900, std::to_string(n), rt::Date(80000), std::to_string(n % 7)), 0);
    }
    // The terms "+name,-balance,+id" over and over, and the rows' ids as those
    // three terms order them (the repeats decide nothing).
    struct Row {
        std::string name;  // empty: no vendor
        int balance, id;
    };
    auto order = [](const std::vector<std::string>& three, std::size_t terms) {
        std::string text;
        for (std::size_t i = 0; i < terms; ++i) text += (i ? "," : "") + three[i % 3];
        return text;
    };
    auto expected = [](std::vector<Row> rows) {
        std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
            return std::tie(a.name, b.balance, a.id) < std::tie(b.name, a.balance, b.id);
        });
        std::vector<int> ids;
        for (const Row& r : rows) ids.push_back(r.id);
        return ids;
    };
    std::vector<Row> vendors, invoices;
    for (int n = 1; n <= 51; ++n) {
        vendors.push_back({"Vendor " + std::string(1, char('A' + n % 4)), n % 3, n});
        invoices.push_back({n % 5 ? vendors.back().name : "", n % 7, n});
    }
    struct Case {
        bool joined;
        std::size_t terms;
    };
    for (const Case c : {Case{false, 23}, Case{false, 24}, Case{false, 100}, Case{true, 23}, Case{true, 24},
                         Case{true, 100}}) {
        SCOPED_TRACE(std::to_string(c.terms) + (c.joined ? " terms, joined" : " terms"));
        rt::View view(c.joined ? static_cast<rt::FileBase&>(INV) : VEN);
        if (c.joined) {
            view.join(VEN, VEN.KEYVENDORID, {"INV:VendorID"})
                .order(order({"+VEN:VendorName", "-INV:Amount", "+INV:InvoiceID"}, c.terms));
        } else {
            view.order(order({"+VEN:VendorName", "-VEN:Balance", "+VEN:VendorID"}, c.terms));
        }
        ASSERT_EQ(view.OPEN(), 0) << rt::ERROR();
        auto id = [&] { return c.joined ? int(INV.InvoiceID) : int(VEN.VendorID); };
        std::vector<int> forward, backward;
        ASSERT_EQ(view.SET(), 0);
        while (view.NEXT() == 0) forward.push_back(id());
        EXPECT_EQ(rt::ERRORCODE(), 33) << rt::ERROR();
        ASSERT_EQ(view.SET(), 0);
        while (view.PREVIOUS() == 0) backward.insert(backward.begin(), id());
        EXPECT_EQ(rt::ERRORCODE(), 33) << rt::ERROR();
        std::vector<int> want = expected(c.joined ? invoices : vendors);
        EXPECT_EQ(forward, want);
        EXPECT_EQ(backward, want);
    }
    rt::View tooLong(VEN);
    tooLong.order(order({"+VEN:VendorName", "-VEN:Balance", "+VEN:VendorID"}, rt::View::kMaxOrderTerms + 1));
    EXPECT_EQ(tooLong.OPEN(), 800);
    EXPECT_NE(rt::ERROR().find("at most 100"), std::string::npos) << rt::ERROR();
}

// An order no index serves: SQLite sorts the rows, and in a read group the
// chunks after the first read on from the sorting statement.
constexpr const char* kSortedOrder = "+VEN:TaxRate,+VEN:VendorName";

// Two views of one shape read side by side in a read group, one read whole
// from its first chunk on, each meet every row once, in order, and turn back
// at the end.
TEST_F(StoreViewReading, SortedViewsOfOneShapeReadSideBySideInAReadGroup) {
    addVendors(100);
    Names all;
    for (int n = 1; n <= 100; ++n) all.push_back(vendorName(n));
    rt::ReadGroup reads;
    rt::View a(VEN), b(VEN);
    for (rt::View* view : {&a, &b}) {
        view->order(kSortedOrder);
        ASSERT_EQ(view->OPEN(), 0) << rt::ERROR();
        ASSERT_EQ(view->SET(), 0);
    }
    a.readsAll();
    Names fromA = read(a, 20), fromB = read(b, 17);
    for (int round = 0; round < 3; ++round) {
        for (auto [view, names] : {std::pair{&a, &fromA}, std::pair{&b, &fromB}}) {
            Names more = read(*view, 30);
            names->insert(names->end(), more.begin(), more.end());
        }
    }
    EXPECT_EQ(fromA, all);
    EXPECT_EQ(fromB, all);
    EXPECT_EQ(read(a, 3, false), (Names{vendorName(100), vendorName(99), vendorName(98)}));
}

// Inside a read group a sorted reading goes on from the group's view of the
// books; a write of the thread ends that read, is committed at once, and the
// reading goes on from the row it stands on, seeing the write.
TEST_F(StoreViewReading, AWriteInAReadGroupIsCommittedAndASortedReadingGoesOnFromItsRow) {
    addVendors(400);
    rt::View view(VEN);
    view.order(kSortedOrder);
    ASSERT_EQ(view.OPEN(), 0) << rt::ERROR();
    ASSERT_EQ(view.SET(), 0);
    rt::ReadGroup reads;
    Names met = read(view, 80);  // two chunks, the second read on from the first's statement
    ASSERT_EQ(met.back(), vendorName(80));
    addAsAnotherUser({"Vendor 081a"});
    EXPECT_EQ(read(view, 2), (Names{vendorName(81), vendorName(82)})) << "the group sees one state of the books";
    LOG.CLEAR();
    LOG.Line = "a note";
    ASSERT_EQ(LOG.ADD(), 0);
    VEN.VendorID = 300;
    ASSERT_EQ(VEN.GET(VEN.KEYVENDORID), 0);
    VEN.VendorName = "Vendor 082b";
    ASSERT_EQ(VEN.PUT(), 0);
    EXPECT_EQ(nameAsAnotherUser(300), "Vendor 082b") << "the write was committed while the reading was open";
    Names rest;
    while (view.NEXT() == 0) rest.push_back(VEN.VendorName.str());
    Names expected{"Vendor 082b"};
    for (int n = 83; n <= 400; ++n)
        if (n != 300) expected.push_back(vendorName(n));
    EXPECT_EQ(rest, expected);
}

}  // namespace
}  // namespace storetest
