// The searches of the invoice and purchase-order histories: the matching
// rules by column, the wrap-around walk, and the search bars on the form.

#include "vlmap/vendors/vendor_history_search.h"

#include <string>
#include <vector>

#include "classlib/requests.h"
#include "runtime/store/errors.h"
#include "runtime/text.h"
#include "runtime/window/keys.h"
#include "runtime/window/window.h"
#include "suite/data/invoice_files.h"
#include "suite/data/po_files.h"
#include "vendor_form_fixture.h"

namespace vendortest {
namespace {

using vlmap::findInvoice;
using vlmap::findPurchaseOrder;
using vlmap::SearchValue;

rt::Decimal dec(const char* text) { return rt::Decimal::fromText(text); }

// Rows count from 1, so a result of 0 in the tests below means no row. The samples tell the rules
// apart: row 1 has "ab" only inside its number and is a credit, rows 2 and 4 begin with "ab" in
// different case and share the amount 100.00, and rows 2 and 3 share a date.
std::vector<vlmap::InvoiceRow> invoiceRows() {
    return {{"XAB", "New roof", "", 100, 0, dec("-100.00"), dec("0"), dec("0")},
            {"AB-1001", "Roofing labour", "C-77", 200, 300, dec("100.00"), dec("40.00"), dec("60.00")},
            {"q9", "Paint", "", 200, 0, dec("55.00"), dec("0"), dec("55.00")},
            {"ab7", "Gravel", "c-78", 400, 0, dec("100.00"), dec("0"), dec("100.00")}};
}

class VendorHistorySearch : public VendorFormTest {
protected:
    void SetUp() override {
        VendorFormTest::SetUp();
        // Both form tests open vendor 5 through runForm and need its record; the tests of the find
        // functions bring their own rows.
        addVendors({{5, "Birch Lumber"}});
    }
};

// Each column's rule, from the highlighted row, the highlighted row last.
TEST_F(VendorHistorySearch, InvoiceColumnsMatchByTheirRule) {
    // Invoice numbers match by their beginning, whatever the case: "ab" from row 2 passes "q9" and
    // finds "ab7" in row 4. Descriptions match anywhere in the text, and a blank at the end of the
    // value does not count, so "roof " finds "New roof". The amount searched for loses its sign
    // but the row's does not: -100.00 from row 2 finds the 100.00 of row 4, while 100 from the top
    // passes the credit in row 1 and finds row 2.
    struct Case {
        const char* column;
        SearchValue value;
        // The walk begins on the row after this one and ends on it, so "AB-1001" from row 2 comes
        // round to row 2 again. 0 starts at the top.
        int start;
        // An empty text and a column the search does not know, here "Vendor", give 0 as well.
        int found;
    } cases[] = {
        {"Invoice #", {"ab"}, 0, 2},          {"Invoice #", {"ab"}, 2, 4},       {"Invoice #", {"ab"}, 4, 2},
        {"Invoice #", {"AB-1001"}, 2, 2},     {"Invoice #", {""}, 0, 0},         {"Invoice #", {"xab"}, 0, 1},
        {"Description", {"roof "}, 0, 1},     {"Description", {"roof"}, 1, 2},   {"Check #", {"C-7"}, 2, 4},
        {"Invoice Date", {"", 200}, 2, 3},    {"Invoice Date", {"", 0}, 0, 0},   {"Paid Date", {"", 300}, 0, 2},
        {"Amount", {"", 0, dec("100")}, 0, 2}, {"Amount", {"", 0, dec("-100.00")}, 2, 4},
        {"Amount", {"", 0, dec("0")}, 0, 0},  {"Amount Paid", {"", 0, dec("40")}, 0, 2},
        {"Amount Remaining", {"", 0, dec("55")}, 3, 3}, {"Vendor", {"ab"}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " \"" + c.value.text + "\" from " + std::to_string(c.start));
        EXPECT_EQ(findInvoice(invoiceRows(), c.column, c.value, c.start), c.found);
    }
    // With no rows there is nothing to wrap round to, so the walk has to end at once.
    EXPECT_EQ(findInvoice({}, "Invoice #", {"ab"}, 0), 0) << "an empty list";
}

// Purchase orders compare whatever the value, amounts both made positive.
TEST_F(VendorHistorySearch, PurchaseOrderColumnsCompareWhateverTheValue) {
    // Unlike the invoices, these rows hold a date of 0 and amounts of 0, so a search for either
    // has something to find.
    const std::vector<vlmap::PurchaseOrderRow> rows{
        {"P-1", "J1", 0, dec("100.00"), dec("0"), dec("100.00")},
        {"P-2", "J2", 500, dec("-100.00"), dec("0"), dec("-100.00")},
        {"Q-3", "J1", 600, dec("0"), dec("0"), dec("0")}};
    // With the sign dropped on both sides, -100 finds 100.00 in row 1 from the top and -100.00 in
    // row 2 from row 1. An empty text matches the very next row. Date 0 from row 1 goes all the
    // way round and returns to row 1, the one row with that date.
    struct Case {
        const char* column;
        SearchValue value;
        int start;
        int found;
    } cases[] = {
        {"Original Amount", {"", 0, dec("-100")}, 0, 1}, {"Original Amount", {"", 0, dec("-100")}, 1, 2},
        {"Remaining Amount", {"", 0, dec("0")}, 0, 3},   {"PO Number", {""}, 1, 2},
        {"PO Number", {"q"}, 0, 3},                      {"Job ID", {"j1"}, 1, 3},
        {"Issue Date", {"", 0}, 1, 1},                   {"Issue Date", {"", 600}, 0, 3},
        {"", {"P"}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " from " + std::to_string(c.start));
        EXPECT_EQ(findPurchaseOrder(rows, c.column, c.value, c.start), c.found);
    }
}

// On the form: Search walks on from the row found; a credit is never found
// by amount; nothing found says so and keeps the focus on the input.
TEST_F(VendorHistorySearch, TheInvoiceBarSearchesTheList) {
    ASSERT_EQ(API.OPEN(), 0);
    const std::pair<const char*, const char*> invoices[] = {{"AB-1", "100.00"}, {"XAB", "-100.00"}, {"ab7", "100.00"}};
    uint32_t id = 0;
    for (const auto& [number, amount] : invoices) {
        API.CLEAR();
        API.InvoiceID = ++id;
        API.VendorID = 5;
        API.InvoiceNo = number;
        // The dates fall from 89999 to 89997 as the ids rise. The list shows AB-1 in row 1, which
        // the check of the selected row further down counts on.
        API.InvoiceDate = rt::Date(90000 - id);
        API.PayStatusFlag = "O";
        API.ApprovedAmount = dec(amount);
        ASSERT_EQ(API.ADD(), 0) << rt::ERROR();
    }
    API.CLOSE();
    auto highlighted = [](rt::Window& w) {
        rt::ListBox& list = w.control("?Browse:2").list();
        return rt::CLIP(list.cell(list.selected, 2));
    };
    // The steps are queued here and play while runForm has the form open. Entering text searches
    // without the button: from AB-1 in row 1, "ab" passes XAB and lands on ab7; the button then
    // goes on from there.
    user.window("Changing a Vendor")
        .choose("?CurrentTab", "Invoice History")
        .type("?SearchText", "ab")
        .inspect([&](rt::Window& w) { EXPECT_EQ(highlighted(w), "ab7"); })
        .press("?Search")
        .inspect([&](rt::Window& w) { EXPECT_EQ(highlighted(w), "AB-1") << "wrapped round"; })
        .choose("?SearchType", "Amount")
        .inspect([](rt::Window& w) {
            EXPECT_TRUE(w.control("?SearchText").hidden);
            EXPECT_FALSE(w.control("?SearchAmount").hidden);
            EXPECT_TRUE(w.control("?SearchDate").hidden);
        })
        .type("?SearchAmount", "-100.00")
        .inspect([&](rt::Window& w) { EXPECT_EQ(highlighted(w), "ab7"); })
        .key(rt::keys::F3)
        .inspect([&](rt::Window& w) { EXPECT_EQ(highlighted(w), "AB-1") << "the credit is passed over"; })
        .type("?SearchAmount", "7.00")
        .answer(1, "Search Unsuccessful")
        .inspect([](rt::Window& w) {
            // No invoice has the amount 7.00. The highlight stays on AB-1, where F3 left it, so a
            // failed search does not lose the user's place.
            EXPECT_EQ(w.focus(), w.number("?SearchAmount"));
            EXPECT_EQ(w.control("?Browse:2").list().selected, 1);
        })
        .press("?Cancel");
    runForm(cl::ChangeRecord, 5);
    EXPECT_EQ(user.messages().back().text, "No invoices found within selected search criteria.");
}

// The purchase-order bar starts without a column: its button does nothing
// and a search from its input finds nothing. A date picked in the calendar
// is searched for at once.
TEST_F(VendorHistorySearch, ThePurchaseOrderBarAndItsCalendar) {
    addPurchaseOrders(5, 2);
    // The button press has no answer scripted after it because it raises no message; the one
    // answer belongs to the text entered in the input.
    user.window("Changing a Vendor")
        .choose("?CurrentTab", "Purchase Order History")
        .press("?POSearchButton")
        .type("?LOC:POSearchString", "PO")
        .answer(1, "Search Unsuccessful")
        .choose("?LOC:POSearchType", "Issue Date")
        .press("?PopCalendar:POSearchDate")
        .answerDate(rt::Date(80001))
        .inspect([](rt::Window& w) {
            rt::ListBox& list = w.control("?POList").list();
            EXPECT_EQ(rt::CLIP(list.cell(list.selected, 1)), "PO-1");
            EXPECT_EQ(w.focus(), w.number("?LOC:POSearchDate"));
        })
        .press("?Cancel");
    runForm(cl::ChangeRecord, 5);
    // One message in all, for the text. A second would mean that the bare button had reported
    // something or that the picked date had found no order.
    EXPECT_EQ(user.messages().size(), 1u);
}

}  // namespace
}  // namespace vendortest
