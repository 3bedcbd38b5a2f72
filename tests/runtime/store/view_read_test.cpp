// A view read straight from its statement (READ): each row hands over what
// NEXT would have put in the buffers, field for field, under a filter SQL
// applies or one evaluated row by row, and the buffers and the view's own
// reading stay where they were.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "runtime/store/collation.h"
#include "runtime/store/read_group.h"
#include "runtime/store/view.h"
#include "store_fixture.h"

namespace storetest {
namespace {

// What a row of the view holds: the invoice's number, amount (in cents),
// date and posted mark, its vendor's name and balance (in cents).
using Seen = std::tuple<std::string, int64_t, rt::Date, int, std::string, int64_t>;

// Reads one view two ways, through NEXT and the file buffers and through READ and its row
// callback, and brings both to the same tuples so that they compare directly. Both helpers set up
// their view with the same definition, so a difference can only come from the way of reading.
class StoreViewRead : public StoreTest {
protected:
    // Two vendors with invoices, one invoice of a vendor not on file, and a
    // number longer than its field holds, written from outside the store.
    void SetUp() override {
        StoreTest::SetUp();
        for (const char* name : {"Ames", "Brook"}) ASSERT_EQ(addVendor(name, "12.5"), 0);
        ASSERT_EQ(addInvoice(1, "A-1", 80000, "100.25"), 0);
        ASSERT_EQ(addInvoice(1, "A2", 80001, "-40.10"), 0);
        ASSERT_EQ(addInvoice(2, "B-7", 80002, "999.99"), 0);
        // The buffer still holds B-7, just added, so this PUT marks that invoice; it has to come
        // before the next one is added.
        INV.Posted = 1;
        ASSERT_EQ(INV.PUT(), 0);
        // No vendor 9 exists, so the join finds nothing for this invoice.
        ASSERT_EQ(addInvoice(9, "Z-9", 80003, "0.01"), 0);
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(dir.file(rt::kCompanyDatabaseName).c_str(), &db), SQLITE_OK);
        // Collations belong to one SQLite connection, and SQLite refuses a statement that needs
        // one it does not know, so this handle registers its own.
        EXPECT_EQ(rt::registerCollations(db), SQLITE_OK);
        // The new number also has a hyphen, which A2 lacked, so the INSTRING filter keeps all four
        // invoices.
        EXPECT_EQ(sqlite3_exec(db, "UPDATE INVOICE SET InvoiceNo = 'C-12345678  9' WHERE InvoiceNo = 'A2'", nullptr,
                               nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }

    // The projection decides what a row can hand over: asking for a field outside it throws.
    static void define(rt::View& view, const std::string& filter) {
        view.join(VEN, VEN.KEYVENDORID, {"INV:VendorID"})
            .order(INV.KEYVENDORDATE)
            .project({"INV:InvoiceNo", "INV:Amount", "INV:InvoiceDate", "INV:Posted", "VEN:VendorName",
                      "VEN:Balance"})
            .filter(filter);
    }

    // The loop ends at any nonzero result, a failure included, so callers check the number of rows
    // as well.
    static std::vector<Seen> nextRows(const std::string& filter) {
        rt::View view(INV);
        define(view, filter);
        EXPECT_EQ(view.OPEN(), 0) << rt::ERROR();
        EXPECT_EQ(view.SET(), 0);
        std::vector<Seen> rows;
        while (view.NEXT() == 0)
            rows.emplace_back(INV.InvoiceNo.str(), INV.Amount.value().toUnits(2), INV.InvoiceDate, INV.Posted,
                              VEN.VendorName.str(), VEN.Balance.value().toUnits(2));
        return rows;
    }

    // Amounts arrive as whole units with a number of places: 100.25 is 10025 with 2 places, the
    // same figure toUnits(2) gives on the NEXT side.
    static Seen seen(const rt::View::Row& row) {
        const rt::DecimalUnits amount = row.get(INV, &InvoiceRecord::Amount);
        const rt::DecimalUnits balance = row.get(VEN, &VendorRecord::Balance);
        EXPECT_EQ(amount.places, 2);
        EXPECT_EQ(balance.places, 2);
        return {std::string(row.get(INV, &InvoiceRecord::InvoiceNo)), amount.units,
                row.get(INV, &InvoiceRecord::InvoiceDate), row.get(INV, &InvoiceRecord::Posted),
                std::string(row.get(VEN, &VendorRecord::VendorName)), balance.units};
    }

    // Unlike the NEXT loop this needs no SET first, and reaching the last row counts as success.
    static std::vector<Seen> readRows(const std::string& filter) {
        rt::View view(INV);
        define(view, filter);
        EXPECT_EQ(view.OPEN(), 0) << rt::ERROR();
        std::vector<Seen> rows;
        EXPECT_EQ(view.READ([&](const rt::View::Row& row) { rows.push_back(seen(row)); }), 0) << rt::ERROR();
        return rows;
    }
};

TEST_F(StoreViewRead, EachRowHoldsWhatNextPutsInTheBuffers) {
    struct Case {
        const char* what;
        const char* filter;
        std::size_t rows;
    };
    // Of the amounts 100.25, -40.10, 999.99 and 0.01 three are above zero; Ames has two of the
    // invoices.
    const Case cases[] = {
        {"every row, a vendor not on file blank", "", 4},
        {"a filter SQL applies", "INV:Amount > 0", 3},
        {"a filter evaluated on each row", "INSTRING('-', INV:InvoiceNo) > 0", 4},
        {"a filter on the outer-joined file", "VEN:VendorName = 'Ames'", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<Seen> next = nextRows(c.filter);
        EXPECT_EQ(next.size(), c.rows);
        EXPECT_EQ(readRows(c.filter), next);
        // Made after the first two readings, so those run outside a group and only the last one
        // runs inside it.
        const rt::ReadGroup group;
        EXPECT_EQ(readRows(c.filter), next) << "in a read group";
    }
    const std::vector<Seen> all = readRows("");
    ASSERT_EQ(all.size(), 4u);
    // Vendor 1 sorts first, and its invoice dated 80001 comes before the one dated 80000.
    EXPECT_EQ(all[0], Seen("C-12345678", -4010, 80001, 0, "Ames", 1250)) << "the number cut to its field, newest first";
    EXPECT_EQ(all[3], Seen("Z-9", 1, 80003, 0, "", 0)) << "a vendor not on file reads blank";
}

TEST_F(StoreViewRead, TheBuffersAndTheViewsOwnReadingStayWhereTheyWere) {
    rt::View view(INV);
    define(view, "INSTRING('-', INV:InvoiceNo) > 0");
    ASSERT_EQ(view.OPEN(), 0) << rt::ERROR();
    ASSERT_EQ(view.SET(), 0);
    ASSERT_EQ(view.NEXT(), 0);
    const std::string first = INV.InvoiceNo.str(), vendor = VEN.VendorName.str();
    int rows = 0;
    // All four rows are read although the view already stands on its first.
    ASSERT_EQ(view.READ([&](const rt::View::Row&) { ++rows; }), 0) << rt::ERROR();
    EXPECT_EQ(rows, 4);
    EXPECT_EQ(INV.InvoiceNo.str(), first);
    EXPECT_EQ(VEN.VendorName.str(), vendor);
    ASSERT_EQ(view.NEXT(), 0);
    EXPECT_NE(INV.InvoiceNo.str(), first) << "the view reads on from its row";
}

TEST_F(StoreViewRead, AFieldNotReadIsAFaultAndAClosedViewReadsNothing) {
    rt::View view(INV);
    define(view, "");
    int rows = 0;
    EXPECT_EQ(view.READ([&](const rt::View::Row&) { ++rows; }), rt::kFileNotOpen);
    ASSERT_EQ(view.OPEN(), 0) << rt::ERROR();
    // InvoiceID is not among the projected fields; the exception thrown inside the callback comes
    // out through READ.
    EXPECT_THROW(view.READ([](const rt::View::Row& row) { (void)row.get(INV, &InvoiceRecord::InvoiceID); }),
                 std::invalid_argument);
    // Only the callback of the READ before OPEN counts rows, so zero shows that it was not called.
    EXPECT_EQ(rows, 0);
}

}  // namespace
}  // namespace storetest
