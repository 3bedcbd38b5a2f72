// Adding up fields over a view: the sums equal the rows added one by one,
// whether SQL adds them or a pass over the rows does, and the view and its
// buffers stay where they were.

#include <algorithm>
#include <map>
#include <thread>

#include <gtest/gtest.h>

#include "runtime/store/transaction.h"
#include "runtime/store/view.h"
#include "store_fixture.h"

namespace storetest {
namespace {

using Sums = std::vector<rt::Decimal>;

rt::Decimal dec(const char* text) { return rt::Decimal::fromText(text); }

// LEDGER (prefix LED): amounts as wide as an exact column holds.
struct LedgerRecord {
    rt::Text<4> Code;
    rt::Dec<18, 0> Units;
};

const rt::Declaration& LedgerDeclaration() {
    using R = LedgerRecord;
    static const rt::Declaration d =
        rt::Declare<R>("LEDGER", "LED").field("Code", &R::Code).field("Units", &R::Units).key("KEYCODE", {rt::asc("Code")});
    return d;
}

thread_local rt::File<LedgerRecord> LED(LedgerDeclaration());

class StoreViewSum : public StoreTest {
protected:
    // Vendor 1 and 2 with invoices; vendor 3 without any.
    void SetUp() override {
        StoreTest::SetUp();
        struct Row {
            uint32_t vendor;
            const char *number, *amount, *unitCost;
            uint8_t posted;
        };
        const Row rows[] = {
            {1, "A-17", "100.25", "0.000000000000001", 1}, {1, "A-2", "-40.10", "2.5", 0},
            {1, "A-3", "0.01", "-1.25", 1},                {2, "B-7", "999.99", "3.333333333333333", 1},
            {2, "B-8", "-1000.00", "0", 1},                {2, "B-9", "12.34", "7", 0},
        };
        for (const Row& r : rows) {
            ASSERT_EQ(addInvoice(r.vendor, r.number, 80000, r.amount), 0);
            INV.UnitCost = dec(r.unitCost);
            INV.Posted = r.posted;
            ASSERT_EQ(INV.PUT(), 0);
        }
        for (const char* name : {"Ames", "Brook", "Cole"}) ASSERT_EQ(addVendor(name), 0);
    }

    // The fields added row by row as NEXT reads them.
    static Sums readAndAdd(rt::View& view) {
        Sums sums(3);
        EXPECT_EQ(view.SET(), 0);
        while (view.NEXT() == 0) {
            sums[0] += INV.Amount.value();
            sums[1] += INV.UnitCost.value();
            sums[2] += rt::Decimal(int(INV.Posted));
        }
        return sums;
    }
};

TEST_F(StoreViewSum, SumsEqualTheRowsAddedOneByOne) {
    struct Case {
        const char* what;
        const char* filter;
        int vendor;  // a range on the vendor, 0 for none
        const char* amount;
    };
    const Case cases[] = {
        {"every row", "", 0, "72.49"},
        {"SQL's filter", "INV:Posted = 1", 0, "100.25"},
        {"an evaluated filter", "INSTRING('7', INV:InvoiceNo) > 0", 0, "1100.24"},
        {"a range and SQL's filter", "INV:Amount < 0", 2, "-1000.00"},
        {"a range and an evaluated filter", "INSTRING('-', INV:InvoiceNo) > 0 AND INV:Posted = 0", 1, "-40.10"},
        {"no rows", "INV:Amount > 5000", 0, "0"},
    };
    const std::vector<std::string> fields = {"INV:Amount", "INV:UnitCost", "INV:Posted"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rt::View view(INV);
        view.order(INV.KEYVENDORDATE).filter(c.filter);
        if (c.vendor) view.range("INV:VendorID", rt::FilterValue(rt::Decimal(c.vendor)));
        ASSERT_EQ(view.OPEN(), 0) << rt::ERROR();
        Sums sums;
        ASSERT_EQ(view.SUM(fields, sums), 0) << rt::ERROR();
        ASSERT_EQ(sums.size(), 3u);
        EXPECT_EQ(sums[0], dec(c.amount));
        EXPECT_EQ(sums, readAndAdd(view));
    }
}

TEST_F(StoreViewSum, TheViewAndItsBuffersStayWhereTheyWere) {
    struct Case {
        const char *filter, *amount;
    };
    for (const Case& c : {Case{"INV:Posted = 1", "100.25"}, Case{"INSTRING('-', INV:InvoiceNo) > 0", "72.49"}}) {
        SCOPED_TRACE(c.filter);
        rt::View view(INV);
        view.order(INV.KEYINVOICEID).project({"INV:InvoiceNo"}).filter(c.filter);
        ASSERT_EQ(view.OPEN(), 0) << rt::ERROR();
        ASSERT_EQ(view.SET(), 0);
        ASSERT_EQ(view.NEXT(), 0);
        const std::string first = INV.InvoiceNo.str();
        Sums sums;
        ASSERT_EQ(view.SUM({"INV:Amount"}, sums), 0) << rt::ERROR();
        EXPECT_EQ(sums, Sums{dec(c.amount)}) << "a field the view does not read is added";
        EXPECT_EQ(INV.InvoiceNo.str(), first) << "the buffer keeps its row";
        EXPECT_TRUE(INV.Amount.value().isZero()) << "the buffer still holds only the projected field";
        ASSERT_EQ(view.NEXT(), 0);
        EXPECT_NE(INV.InvoiceNo.str(), first) << "the view goes on from its row";
    }
}

// A vendor without invoices has no amount: nothing to add, in SQL or a pass.
TEST_F(StoreViewSum, AnOuterJoinWithoutAMatchAddsNothing) {
    for (const char* filter : {"", "INSTRING('o', VEN:VendorName) > 0"}) {
        SCOPED_TRACE(filter);
        rt::View view(VEN);
        view.order(VEN.KEYVENDORID).join(INV, INV.KEYVENDORDATE, {"VEN:VendorID"}).filter(filter);
        ASSERT_EQ(view.OPEN(), 0) << rt::ERROR();
        Sums sums;
        ASSERT_EQ(view.SUM({"INV:Amount", "VEN:VendorID"}, sums), 0) << rt::ERROR();
        if (*filter) EXPECT_EQ(sums, (Sums{dec("12.33"), dec("9")}));  // Brook's three and Cole
        else EXPECT_EQ(sums, (Sums{dec("72.49"), dec("12")}));
    }
}

// Sums per group equal the rows of each group added one by one, whether SQL
// adds them (exact fields, SQL's filter) or a pass does (a wide decimal, an
// evaluated filter); a group is there only when rows hold its values.
TEST_F(StoreViewSum, GroupSumsEqualEachGroupsRowsAddedOneByOne) {
    using Groups = std::map<std::vector<int64_t>, Sums>;
    struct Case {
        const char* filter;
        std::vector<std::string> fields, by;
        size_t groups;
    };
    const Case cases[] = {
        {"", {"INV:Amount"}, {"INV:VendorID"}, 2},
        {"", {"INV:Amount", "INV:UnitCost"}, {"INV:VendorID"}, 2},
        {"INV:Amount < 100", {"INV:Amount"}, {"INV:VendorID", "INV:Posted"}, 4},
        {"INSTRING('-', INV:InvoiceNo) > 0 AND INV:Amount < 100", {"INV:Amount"}, {"INV:VendorID", "INV:Posted"}, 4},
        {"INV:VendorID = 2", {"INV:Amount", "INV:Posted"}, {"INV:Posted"}, 2},
        {"INV:Amount > 5000", {"INV:Amount"}, {"INV:VendorID"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter + (" by " + c.by.back()) + " of " + c.fields.back());
        rt::View view(INV);
        view.order(INV.KEYVENDORDATE).filter(c.filter);
        ASSERT_EQ(view.OPEN(), 0) << rt::ERROR();
        std::vector<rt::View::Group> groups;
        ASSERT_EQ(view.SUM(c.fields, c.by, groups), 0) << rt::ERROR();
        Groups expected;
        ASSERT_EQ(view.SET(), 0);
        while (view.NEXT() == 0) {
            std::vector<int64_t> values;
            for (const std::string& by : c.by) values.push_back(by == "INV:Posted" ? INV.Posted : INV.VendorID);
            Sums& sums = expected.try_emplace(values, Sums(c.fields.size())).first->second;
            for (std::size_t i = 0; i < c.fields.size(); ++i)
                sums[i] += c.fields[i] == "INV:Amount"   ? INV.Amount.value()
                           : c.fields[i] == "INV:Posted" ? rt::Decimal(int(INV.Posted))
                                                         : INV.UnitCost.value();
        }
        Groups got;
        for (const rt::View::Group& g : groups) got[g.by] = g.sums;
        EXPECT_EQ(got, expected);
        EXPECT_EQ(groups.size(), c.groups);
        EXPECT_TRUE(std::is_sorted(groups.begin(), groups.end(), [](auto& a, auto& b) { return a.by < b.by; }));
    }
}

// Rows of an outer join without a match group under 0, in SQL and a pass; a
// field that is not a whole number groups nothing.
TEST_F(StoreViewSum, GroupsOfAnOuterJoinAndFieldsThatCannotGroup) {
    for (const char* filter : {"", "INSTRING('o', VEN:VendorName) > 0 OR VEN:VendorID < 3"}) {
        SCOPED_TRACE(filter);
        rt::View view(VEN);
        view.order(VEN.KEYVENDORID).join(INV, INV.KEYVENDORDATE, {"VEN:VendorID"}).filter(filter);
        ASSERT_EQ(view.OPEN(), 0) << rt::ERROR();
        std::vector<rt::View::Group> groups;
        ASSERT_EQ(view.SUM({"INV:Amount", "VEN:VendorID"}, {"INV:VendorID"}, groups), 0) << rt::ERROR();
        ASSERT_EQ(groups.size(), 3u);
        EXPECT_EQ(groups[0].by, std::vector<int64_t>{0});
        EXPECT_EQ(groups[0].sums, (Sums{dec("0"), dec("3")})) << "Cole, without invoices";
        EXPECT_EQ(groups[1].sums, (Sums{dec("60.16"), dec("3")}));
        EXPECT_EQ(groups[2].sums, (Sums{dec("12.33"), dec("6")}));
    }
    rt::View view(INV);
    view.order(INV.KEYINVOICEID);
    ASSERT_EQ(view.OPEN(), 0);
    for (const char* by : {"INV:Amount", "INV:UnitCost", "INV:InvoiceNo", "INV:Nothing"}) {
        std::vector<rt::View::Group> groups{{}};
        EXPECT_EQ(view.SUM({"INV:Amount"}, {by}, groups), rt::kBadExpression) << by;
        EXPECT_TRUE(groups.empty()) << by;
    }
}

// Groups round as the rows do: cents added as stored units in SQL, a wide
// decimal's fifteen places in a pass, and a blank outer-joined record's 0
// merged with a stored 0 in SQL as in the pass, one group each.
TEST_F(StoreViewSum, GroupSumsRoundAsTheRowsAndBlankRecordsMeetZero) {
    for (const auto& [number, amount] : {std::pair{"C-1", "0.10"}, {"C-2", "0.20"}}) {
        ASSERT_EQ(addInvoice(3, number, 80000, amount), 0);
        INV.UnitCost = dec("0.000000000000001");
        ASSERT_EQ(INV.PUT(), 0);
    }
    ASSERT_EQ(addVendor("Dane"), 0);  // vendor 4, without invoices
    for (const char* filter : {"", "INSTRING('~', VEN:VendorName) = 0"}) {
        for (const bool wide : {false, true}) {
            SCOPED_TRACE(std::string(filter) + (wide ? " with the wide decimal" : ""));
            rt::View view(VEN);
            view.order(VEN.KEYVENDORID).join(INV, INV.KEYVENDORDATE, {"VEN:VendorID"}).filter(filter);
            ASSERT_EQ(view.OPEN(), 0) << rt::ERROR();
            std::vector<std::string> fields{"INV:Amount"};
            if (wide) fields.push_back("INV:UnitCost");
            std::vector<rt::View::Group> groups;
            ASSERT_EQ(view.SUM(fields, {"INV:Posted"}, groups), 0) << rt::ERROR();
            ASSERT_EQ(groups.size(), 2u);
            EXPECT_EQ(groups[0].by, std::vector<int64_t>{0}) << "Dane's blank record with the unposted invoices";
            EXPECT_EQ(groups[0].sums[0], dec("-27.46")) << "-40.10 + 12.34 + 0.10 + 0.20";
            EXPECT_EQ(groups[1].by, std::vector<int64_t>{1});
            EXPECT_EQ(groups[1].sums[0], dec("100.25"));
            if (wide) { EXPECT_EQ(groups[0].sums[1], dec("9.500000000000002")); }
        }
    }
}

// The groups are read where the store reads: a transaction's writes, still
// uncommitted in the thread's write group, are in its own grouped sums and
// in nobody else's until the group commits; the transaction's rollback
// takes them out again.
TEST_F(StoreViewSum, GroupsSeeTheThreadsOwnUncommittedWrites) {
    auto vendorSums = [] {
        std::map<int64_t, rt::Decimal> sums;
        rt::View view(INV);
        view.order(INV.KEYVENDORDATE).filter("INV:Amount NOT= 0");
        if (view.OPEN() != 0) return sums;
        std::vector<rt::View::Group> groups;
        if (view.SUM({"INV:Amount"}, {"INV:VendorID"}, groups) == 0)
            for (const rt::View::Group& g : groups) sums[g.by[0]] = g.sums[0];
        view.CLOSE();
        return sums;
    };
    auto elsewhere = [&] {
        std::map<int64_t, rt::Decimal> sums;
        std::thread other([&] {
            if (INV.OPEN() != 0) return;
            sums = vendorSums();
            INV.CLOSE();
        });
        other.join();
        return sums;
    };
    const std::map<int64_t, rt::Decimal> before{{1, dec("60.16")}, {2, dec("12.33")}};
    ASSERT_EQ(vendorSums(), before);
    ASSERT_TRUE(rt::LOGOUT(1, {INV}));
    {
        rt::WriteGroup writes;
        ASSERT_EQ(addInvoice(2, "B-10", 80001, "0.05"), 0);
        ASSERT_EQ(addInvoice(3, "C-1", 80001, "7.00"), 0);
        const std::map<int64_t, rt::Decimal> mine{{1, dec("60.16")}, {2, dec("12.38")}, {3, dec("7.00")}};
        EXPECT_EQ(vendorSums(), mine);
        EXPECT_EQ(elsewhere(), before) << "another user reads none of the group before it commits";
        ASSERT_EQ(writes.commit(), 0);
        EXPECT_EQ(elsewhere(), mine) << "the transaction's writes show once the group commits";
    }
    ASSERT_EQ(rt::ROLLBACK(), 0);
    EXPECT_EQ(vendorSums(), before);
}

// No rows: every sum is 0 and there is no group, in SQL and in a pass.
TEST_F(StoreViewSum, NoRowsAddUpToZero) {
    for (const char* filter : {"INV:Amount > 5000", "INSTRING('Z', INV:InvoiceNo) > 0"}) {
        SCOPED_TRACE(filter);
        rt::View view(INV);
        view.order(INV.KEYINVOICEID).filter(filter);
        ASSERT_EQ(view.OPEN(), 0) << rt::ERROR();
        Sums sums;
        ASSERT_EQ(view.SUM({"INV:Amount", "INV:Posted"}, sums), 0) << rt::ERROR();
        EXPECT_EQ(sums, (Sums{dec("0"), dec("0")}));
        std::vector<rt::View::Group> groups{{}};
        ASSERT_EQ(view.SUM({"INV:Amount"}, {"INV:VendorID"}, groups), 0) << rt::ERROR();
        EXPECT_TRUE(groups.empty());
    }
}

TEST_F(StoreViewSum, ASumBeyondSixtyFourBitsIsAddedRowByRow) {
    vlmtest::createFiles({&LED}, true);
    for (int n = 0; n < 10; ++n) {
        LED.CLEAR();
        LED.Code = "C" + std::to_string(n);
        LED.Units = dec("999999999999999999");
        ASSERT_EQ(LED.ADD(), 0);
    }
    rt::View view(LED);
    view.order(LED.key("KEYCODE"));
    ASSERT_EQ(view.OPEN(), 0);
    Sums sums;
    ASSERT_EQ(view.SUM({"LED:Units"}, sums), 0) << rt::ERROR();
    EXPECT_EQ(sums, Sums{dec("9999999999999999990")});
    LED.CLOSE();
}

TEST_F(StoreViewSum, FieldsThatCannotBeAddedAreRefused) {
    rt::View view(INV);
    view.order(INV.KEYINVOICEID);
    Sums sums{dec("1")};
    EXPECT_EQ(view.SUM({"INV:Amount"}, sums), rt::kFileNotOpen);
    EXPECT_TRUE(sums.empty());
    ASSERT_EQ(view.OPEN(), 0);
    for (const char* field : {"INV:InvoiceNo", "INV:Nothing", "VEN:Balance"}) {
        sums = {dec("1")};
        EXPECT_EQ(view.SUM({"INV:Amount", field}, sums), rt::kBadExpression) << field;
        EXPECT_TRUE(sums.empty()) << field;
    }
}

}  // namespace
}  // namespace storetest
