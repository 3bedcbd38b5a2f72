// GetCoPayee: the co-payee typed or looked up, its name, the primary vendor
// and a vendor number a payment row cannot hold refused.

#include "vlmap/payments/get_co_payee.h"

#include <string>

#include "select_fixture.h"
#include "suite/books/books.h"
#include "suite/data/vendor_files.h"
#include "vlmap/payments/payment_values.h"

namespace paytest {
namespace {

constexpr const char* kAssign = "Assign Co-Payee";

class CoPayee : public SelectTest {
protected:
    void SetUp() override {
        SelectTest::SetUp();
        books::vendor({.id = 10, .name = "Primary Builders"});
        books::vendor({.id = 20, .name = "Supply House With A Very Long Name Indeed"});
        books::vendor({.id = 30, .name = "Gravel Co"});
        books::vendor({.id = 65536, .name = "Big Number Supply"});
        APV.CLEAR();
        APV.VendorID = 10;
        ASSERT_EQ(APV.GET(APV.key("KEYVENDORID")), 0);
    }
};

TEST_F(CoPayee, TypedVendorShowsItsNameCutTo30) {
    user.window(kAssign)
        .type("?CoPayee", "20")
        .inspect([](rt::Window&) { EXPECT_EQ(vlmap::SelectedVendorName, "Supply House With A Very Long "); })
        .press("?OK");
    GetCoPayee();
    EXPECT_EQ(vlmap::CoPayee, 20u);
    EXPECT_EQ(APV.VendorID, 10u);  // the caller's vendor stays in its buffer
    EXPECT_EQ(APV.VendorName, "Primary Builders");
}

TEST_F(CoPayee, NoneClosesAtOnce) {
    user.window(kAssign).press("?OK");
    GetCoPayee();
    EXPECT_EQ(vlmap::CoPayee, 0u);
}

// The vendor paid is no co-payee of its own check: "No" gives none, "Yes"
// lets the user choose another. A suggestion of the vendor itself is asked
// about the same way.
TEST_F(CoPayee, PrimaryVendorIsRefused) {
    struct Case {
        int answer;
        uint32_t result;
    } cases[] = {{2, 0}, {1, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        vlmap::CoPayee = 10;
        vlmap::SelectedVendorName = "Primary Builders";
        user.window(kAssign).press("?OK").answer(c.answer, "You have selected the primary vendor");
        if (c.answer == 1)
            user.inspect([](rt::Window& w) { EXPECT_EQ(w.focus(), w.number("?CoPayee")); })
                .type("?CoPayee", "30")
                .press("?OK");
        GetCoPayee();
        EXPECT_EQ(vlmap::CoPayee, c.result);
    }
}

// A number that is no vendor opens the vendor list: a choice takes its
// place, a cancel keeps the dialog on the field.
TEST_F(CoPayee, UnknownVendorOpensTheLookup) {
    user.window(kAssign)
        .type("?CoPayee", "99")
        .window("Select a Vendor")
        .press("?Close")
        .window(kAssign)
        .inspect([](rt::Window& w) { EXPECT_EQ(w.focus(), w.number("?CoPayee")); })
        .type("?CoPayee", "98")
        .window("Select a Vendor")
        .choose("?Browse:1", 2)  // by name: Big Number Supply, Gravel Co, ...
        .press("?Select:2")
        .window(kAssign)
        .inspect([](rt::Window&) { EXPECT_EQ(vlmap::SelectedVendorName, "Gravel Co"); })
        .press("?OK");
    GetCoPayee();
    EXPECT_EQ(vlmap::CoPayee, 30u);
}

// A payment row keeps its co-payee in 16 bits: vendor 65536 would be stored
// as vendor 0.
TEST_F(CoPayee, VendorAbove65535IsRefused) {
    user.window(kAssign)
        .type("?CoPayee", "65536")
        .press("?OK")
        .answer(1, "at most 65535")
        .inspect([](rt::Window& w) { EXPECT_EQ(w.focus(), w.number("?CoPayee")); })
        .type("?CoPayee", "20")
        .press("?OK");
    GetCoPayee();
    EXPECT_EQ(vlmap::CoPayee, 20u);
}

TEST_F(CoPayee, LookupButtonChoosesTheVendor) {
    user.window(kAssign)
        .press("?LookupVendor")
        .window("Select a Vendor")
        .choose("?Browse:1", 4)
        .press("?Select:2")
        .window(kAssign)
        .press("?OK");
    GetCoPayee();
    EXPECT_EQ(vlmap::CoPayee, 20u);
    EXPECT_EQ(vlmap::SelectedVendorName, "Supply House With A Very Long ");
}

}  // namespace
}  // namespace paytest
