// "Invoice Date Change" over tagged batches: the three methods with the
// calendar's carrying, the ranges, untagged batches, refused and failed runs,
// and the fields kept for the next use.

#include <sqlite3.h>

#include <functional>
#include <string>
#include <vector>

#include "invoice_fixture.h"
#include "runtime/picture.h"
#include "runtime/store/database.h"
#include "runtime/window/window.h"
#include "suite/books/books.h"
#include "suite/data/globals_queues.h"
#include "suite/data/invoice_files.h"
#include "vlmap/invoices/date_change_limits.h"

namespace invoicetest {
namespace {

struct Dates {
    rt::Date invoice, due, discount;
    bool operator==(const Dates&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Dates& d) {
    return os << rt::FORMAT(static_cast<long long>(d.invoice), "@d2") << " " << rt::FORMAT(static_cast<long long>(d.due), "@d2") << " "
              << rt::FORMAT(static_cast<long long>(d.discount), "@d2");
}

class DateChange : public InvoiceTest {
protected:
    void SetUp() override {
        InvoiceTest::SetUp();
        vlmap::DateChangeLimitsFields = vlmap::DateChangeFields{};
        TAGQUE.free();
    }

    static void tag(uint32_t batch) {
        TAGQUE.TAGQUE = batch;
        TAGQUE.add();
    }

    static void addInvoice(uint32_t id, const char* batch, uint32_t vendor, Dates d) {
        add(APIB, [&] {
            APIB.InvoiceID = id;
            APIB.BatchNo = batch;
            APIB.VendorID = vendor;
            APIB.InvoiceDate = d.invoice;
            APIB.DueDate = d.due;
            APIB.DiscountExpires = d.discount;
        });
    }

    static Dates datesOf(uint32_t id) {
        EXPECT_EQ(APIB.OPEN(), 0);
        APIB.InvoiceID = id;
        EXPECT_EQ(APIB.GET(APIB.key("KEYINVOICEID")), 0);
        const Dates d{APIB.InvoiceDate, APIB.DueDate, rt::Date(APIB.DiscountExpires)};
        APIB.CLOSE();
        return d;
    }

    // Sets the method and its figure through the window, then OK.
    void change(const char* method, const std::string& figure) {
        user.window("Invoice Date Change");
        if (std::string(method) == "A") user.press("?ChangeType:Add").type("?Days", figure);
        if (std::string(method) == "M") user.press("?ChangeType:Months").type("?Days", figure);
        if (std::string(method) == "C") user.press("?ChangeType:Change").type("?NewDate", figure);
        user.press("?OK").answer(1, "Process Complete");
        DateChangeLimits();
    }
};

rt::Date d(int m, int day, int y) { return rt::DATE(m, day, y); }

TEST_F(DateChange, EachMethodMovesTheThreeDates) {
    struct Case {
        const char* name;
        const char* method;
        const char* figure;
        Dates before, after;
    };
    const Case cases[] = {
        {"30 days, no discount date", "A", "30", {d(3, 1, 2026), d(3, 31, 2026), 0}, {d(3, 31, 2026), d(4, 30, 2026), 0}},
        {"a month past 31 January", "M", "1", {d(1, 31, 2025), d(1, 31, 2025), 0}, {d(3, 3, 2025), d(3, 3, 2025), 0}},
        {"a month past 31 January of a leap year", "M", "1", {d(1, 31, 2024), 0, d(1, 31, 2024)},
         {d(3, 2, 2024), 0, d(3, 2, 2024)}},
        {"back a month over the year", "M", "-1", {d(1, 15, 2026), d(2, 14, 2026), 0},
         {d(12, 15, 2025), d(1, 14, 2026), 0}},
        {"a month past 30 November", "M", "1", {d(11, 30, 2025), 0, 0}, {d(12, 30, 2025), 0, 0}},
        {"to 10 May", "C", "5/10/2026", {d(5, 1, 2026), d(5, 31, 2026), d(5, 11, 2026)},
         {d(5, 10, 2026), d(6, 9, 2026), d(5, 20, 2026)}},
        {"an undated invoice keeps its dates", "C", "5/10/2026", {0, d(5, 31, 2026), 0}, {0, d(5, 31, 2026), 0}},
    };
    uint32_t id = 0;
    tag(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        addInvoice(++id, "1", 10, c.before);
        change(c.method, c.figure);
        EXPECT_EQ(datesOf(id), c.after);
        // The invoice is done: move it out of the batch for the next case.
        ASSERT_EQ(APIB.OPEN(), 0);
        APIB.InvoiceID = id;
        ASSERT_EQ(APIB.GET(APIB.key("KEYINVOICEID")), 0);
        APIB.BatchNo = "9";
        ASSERT_EQ(APIB.PUT(), 0);
        APIB.CLOSE();
    }
}

TEST_F(DateChange, OnlyTaggedBatchesInTheRangesChange) {
    books::vendor({.id = 100, .name = "First"});
    books::vendor({.id = 200, .name = "Last"});
    const Dates start{d(6, 1, 2026), d(7, 1, 2026), 0};
    const Dates moved{d(6, 11, 2026), d(7, 11, 2026), 0};
    addInvoice(1, "1", 99, start);
    addInvoice(2, "1", 100, start);
    addInvoice(3, "2", 200, start);
    addInvoice(4, "1", 201, start);
    addInvoice(5, "3", 150, start);  // batch 3 is not tagged
    addInvoice(6, "2", 150, {d(5, 31, 2026), 0, 0});  // before the date range
    tag(2);
    tag(1);
    user.window("Invoice Date Change")
        .press("?SelVend")
        .type("?FirstVendor", "100")
        .type("?LastVendor", "200")
        .press("?SelDate")
        .type("?FirstDate", "6/1/2026")
        .type("?LastDate", "6/30/2026")
        .type("?Days", "10");
    change("A", "10");
    EXPECT_EQ(datesOf(1), start);
    EXPECT_EQ(datesOf(2), moved);
    EXPECT_EQ(datesOf(3), moved);
    EXPECT_EQ(datesOf(4), start);
    EXPECT_EQ(datesOf(5), start);
    EXPECT_EQ(datesOf(6), (Dates{d(5, 31, 2026), 0, 0}));
}

TEST_F(DateChange, NothingTaggedStillCompletes) {
    const Dates start{d(6, 1, 2026), 0, 0};
    addInvoice(1, "1", 10, start);
    change("A", "30");
    EXPECT_EQ(datesOf(1), start);
}

// Changing to a date needs the date; the refusal keeps the window open on it.
TEST_F(DateChange, AnEmptyNewDateIsRefused) {
    const Dates start{d(6, 1, 2026), d(7, 1, 2026), 0};
    addInvoice(1, "1", 10, start);
    tag(1);
    user.window("Invoice Date Change")
        .press("?ChangeType:Change")
        .press("?OK")
        .answer(1, "Enter the date to change all invoice dates to.")
        .inspect([](rt::Window& w) { EXPECT_EQ(w.focus(), w.number("?NewDate")); })
        .press("?Cancel");
    DateChangeLimits();
    EXPECT_EQ(datesOf(1), start);
}

// A row the store refuses keeps its dates, the others change, and the end
// says how many could not be written.
TEST_F(DateChange, UnwrittenInvoicesAreCounted) {
    const Dates start{d(6, 1, 2026), 0, 0};
    addInvoice(1, "1", 10, start);
    addInvoice(2, "1", 11, start);
    tag(1);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(dir.file(rt::kCompanyDatabaseName).c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TRIGGER refuse BEFORE UPDATE ON APINVB WHEN NEW.VendorID = 11 "
                           "BEGIN SELECT RAISE(ABORT, 'disk trouble'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    user.window("Invoice Date Change")
        .type("?Days", "1")
        .press("?OK")
        .answer(1, "Error")
        .answer(1, "1 invoice could not be written");
    DateChangeLimits();
    EXPECT_EQ(datesOf(1), (Dates{d(6, 2, 2026), 0, 0}));
    EXPECT_EQ(datesOf(2), start);
}

// What was typed stays for the next use, Cancel included; the window opens
// showing the controls of the method kept.
TEST_F(DateChange, TheFieldsAreKeptForTheNextUse) {
    books::vendor({.id = 100, .name = "First"});
    user.window("Invoice Date Change")
        .inspect([](rt::Window& w) {
            EXPECT_TRUE(w.control("?FirstVendor").disabled);
            EXPECT_TRUE(w.control("?NewDate").hidden);
            EXPECT_EQ(w.control("?Days:Prompt").text, "Number of Days to add");
        })
        .press("?SelVend")
        .type("?FirstVendor", "100")
        .press("?ChangeType:Months")
        .inspect([](rt::Window& w) { EXPECT_EQ(w.control("?Days:Prompt").text, "Number of Months to add"); })
        .type("?Days", "2")
        .press("?Cancel");
    DateChangeLimits();
    const vlmap::DateChangeFields kept = vlmap::DateChangeLimitsFields();
    EXPECT_EQ(kept.SelVend, 1);
    EXPECT_EQ(kept.FirstVendor, "100");
    EXPECT_EQ(kept.ChangeType, "M");
    EXPECT_EQ(kept.Days, 2);
    user.window("Invoice Date Change")
        .inspect([](rt::Window& w) {
            EXPECT_FALSE(w.control("?FirstVendor").disabled);
            EXPECT_EQ(w.control("?Days:Prompt").text, "Number of Months to add");
        })
        .press("?ChangeType:Change")
        .inspect([](rt::Window& w) {
            EXPECT_TRUE(w.control("?Days").hidden);
            EXPECT_FALSE(w.control("?NewDate").hidden);
        })
        .press("?Cancel");
    DateChangeLimits();
}

}  // namespace
}  // namespace invoicetest
