// "Remit To Location": the choice it leaves in the invoice buffer it was
// given, the vendor's address lines, addresses added for the vendor, and
// "Other Address" with nothing to choose.

#include <string>
#include <vector>

#include "classlib/requests.h"
#include "invoice_fixture.h"
#include "runtime/decimal.h"
#include "runtime/window/keys.h"
#include "runtime/window/window.h"
#include "suite/books/books.h"
#include "suite/data/globals.h"
#include "suite/data/invoice_files.h"
#include "suite/data/vendor_files.h"
#include "vlmap/vendors/change_remit_to_location.h"

namespace invoicetest {
namespace {

constexpr const char* kWindow = "Remit To Location";

class RemitToLocation : public InvoiceTest {
protected:
    void SetUp() override {
        InvoiceTest::SetUp();
        books::vendor({.id = 42, .name = "Cole Steel", .more = [](APVENDORRecord& v) {
            v.Address = "1 Mill Rd";
            v.City = "Peoria";
            v.State = "IL";
            v.Zip = "61602";
        }});
        addAddress(5, 42, "Lockbox");
        addAddress(6, 42, "Yard");
        addAddress(7, 43, "Someone else's");
    }

    static void addAddress(uint32_t id, uint32_t vendor, const char* name) {
        add(ARS, [&] {
            ARS.RecordID = id;
            ARS.VendorID = vendor;
            ARS.Name = name;
        });
    }

    // The invoices handed over: batch and posted, both of vendor `vendor`.
    static void invoices(uint32_t vendor, uint32_t batchRemitTo, uint32_t postedRemitTo) {
        APIB.CLEAR();
        APIB.VendorID = vendor;
        APIB.RemitToID = batchRemitTo;
        API.CLEAR();
        API.VendorID = vendor;
        API.RemitToID = postedRemitTo;
    }

    static std::vector<std::string> names(rt::Window& w) {
        std::vector<std::string> shown;
        const rt::ListBox& list = w.control("?List").list();
        for (int row = 1; row <= list.rowCount(); ++row) shown.push_back(rt::CLIP(list.cell(row, 1)));
        return shown;
    }
};

TEST_F(RemitToLocation, OKSetsOnlyTheGivenInvoicesField) {
    struct Case {
        const char* name;
        int decimal;
        uint32_t before;
        const char* opensOn;
        int highlighted;  // the list's row on opening; 0 none
        std::function<void(rt::ScriptedUser&)> act;
        uint32_t batch, posted;  // the fields afterwards
    };
    const Case cases[] = {
        {"no remit-to, OK", 0, 0, "?RemitType:Default", 1, [](auto& u) { u.press("?OK"); }, 0, 9},
        {"remit-to back to the default", 0, 6, "?RemitType:Other", 2,
         [](auto& u) { u.press("?RemitType:Default").press("?OK"); }, 0, 9},
        {"another address of the batch invoice", 0, 5, "?RemitType:Other", 1,
         [](auto& u) { u.choose("?List", 2).press("?OK"); }, 6, 9},
        {"an address for the posted invoice", 1, 0, "?RemitType:Default", 1,
         [](auto& u) { u.press("?RemitType:Other").choose("?List", 1).press("?OK"); }, 9, 5},
        {"Cancel keeps the field", 0, 5, "?RemitType:Other", 1,
         [](auto& u) { u.choose("?List", 2).press("?Cancel"); }, 5, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The other invoice buffer holds 9, which must stay.
        invoices(42, c.decimal == 0 ? c.before : 9, c.decimal == 0 ? 9 : c.before);
        DECIMALVARIABLE = c.decimal;
        user.window(kWindow).inspect([&](rt::Window& w) {
            EXPECT_EQ(w.focus(), w.number(c.opensOn));
            EXPECT_EQ(w.control("?List").enabled(), std::string(c.opensOn) == "?RemitType:Other");
            EXPECT_EQ(names(w), (std::vector<std::string>{"Lockbox", "Yard"}));
            EXPECT_EQ(w.control("?List").list().selected, c.highlighted);
        });
        c.act(user);
        ChangeRemitToLocation();
        EXPECT_EQ(APIB.RemitToID, c.batch);
        EXPECT_EQ(API.RemitToID, c.posted);
    }
}

TEST_F(RemitToLocation, TheVendorsAddressClosesUp) {
    struct Case {
        const char *name, *address, *address2, *city, *state, *zip;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"all lines", "1 Mill Rd", "Dock 4", "Peoria", "IL", "61602", {"1 Mill Rd", "Dock 4", "Peoria, IL  61602"}},
        {"no second line", "1 Mill Rd", "", "Peoria", "IL", "61602", {"1 Mill Rd", "Peoria, IL  61602", ""}},
        {"no city", "1 Mill Rd", "Dock 4", "", "IL", "61602", {"1 Mill Rd", "Dock 4", "IL  61602"}},
        {"no city or state", "1 Mill Rd", "", "", "", "61602", {"1 Mill Rd", "61602", ""}},
        {"no street", "", "", "Peoria", "IL", "61602", {"Peoria, IL  61602", "", ""}},
    };
    uint32_t vendor = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        books::vendor({.id = ++vendor, .name = c.name, .more = [&](APVENDORRecord& v) {
            v.Address = c.address;
            v.Address2 = c.address2;
            v.City = c.city;
            v.State = c.state;
            v.Zip = c.zip;
        }});
        invoices(vendor, 0, 0);
        DECIMALVARIABLE = 0;
        user.window(kWindow)
            .inspect([&](rt::Window& w) {
                EXPECT_EQ(rt::CLIP(w.control("?APV:VendorName").text), c.name);
                std::vector<std::string> lines;
                for (const char* use : {"?LOC:Ad1", "?LOC:Ad2", "?LOC:Ad3"}) lines.push_back(rt::CLIP(w.control(use).text));
                EXPECT_EQ(lines, c.lines);
            })
            .press("?Cancel");
        ChangeRemitToLocation();
    }
    // A vendor that is gone shows no name or address, and its addresses all the same.
    invoices(43, 0, 0);
    user.window(kWindow)
        .inspect([](rt::Window& w) {
            EXPECT_EQ(rt::CLIP(w.control("?APV:VendorName").text), "");
            EXPECT_EQ(rt::CLIP(w.control("?LOC:Ad1").text), "");
            EXPECT_EQ(names(w), (std::vector<std::string>{"Someone else's"}));
        })
        .press("?Cancel");
    ChangeRemitToLocation();
}

// The vendor number goes to the address form whole, however large.
TEST_F(RemitToLocation, AnAddressAddedBelongsToTheInvoicesVendor) {
    books::vendor({.id = 70000, .name = "Big Number Supply"});
    invoices(70000, 0, 0);
    DECIMALVARIABLE = 0;
    user.window(kWindow)
        .press("?RemitType:Other")
        .key(rt::keys::Insert)
        .window("Adding a Remit To Address")
        .type("?ARS:Name", "North Yard")
        .press("?OK")
        .window(kWindow)
        .inspect([](rt::Window& w) { EXPECT_EQ(names(w), (std::vector<std::string>{"North Yard"})); })
        .press("?OK");
    ChangeRemitToLocation();
    ASSERT_EQ(ARS.OPEN(), 0);
    ARS.CLEAR();
    ARS.RecordID = APIB.RemitToID;
    ASSERT_EQ(ARS.GET(ARS.key("KEYRECORDID")), 0);
    EXPECT_EQ(ARS.VendorID, 70000u);
    EXPECT_EQ(ARS.Name, "North Yard");
    ARS.CLOSE();
    EXPECT_EQ(GLOBALREPORTLIMIT, 0u);
}

// With no address to name, "Other Address" cannot be taken: the list gets
// the focus and the field keeps its value.
TEST_F(RemitToLocation, OtherAddressNeedsAnAddress) {
    books::vendor({.id = 44, .name = "No Addresses"});
    invoices(44, 0, 0);
    DECIMALVARIABLE = 0;
    user.window(kWindow)
        .press("?RemitType:Other")
        .press("?OK")
        .answer(1, "Select the address to remit payment to")
        .inspect([](rt::Window& w) { EXPECT_EQ(w.focus(), w.number("?List")); })
        .press("?RemitType:Default")
        .press("?OK");
    ChangeRemitToLocation();
    EXPECT_EQ(APIB.RemitToID, 0u);
    EXPECT_EQ(GLOBALRESPONSE, 1);
}

// Opened to view only, the list's Insert, Change and Delete do nothing:
// neither the Insert key nor a double click reaches the address form.
TEST_F(RemitToLocation, OpenedToViewTheAddressesCannotBeChanged) {
    invoices(42, 5, 0);
    DECIMALVARIABLE = 0;
    GLOBALREQUEST = uint8_t(cl::ViewRecord);
    user.window(kWindow)
        .inspect([](rt::Window& w) {
            EXPECT_EQ(names(w), (std::vector<std::string>{"Lockbox", "Yard"}));
            for (const char* use : {"?Insert", "?Change", "?Delete"})
                EXPECT_FALSE(w.control(use).visible() && w.control(use).enabled()) << use;
        })
        .key(rt::keys::Insert)
        .doubleClick("?List", {.row = 1})
        .press("?Cancel");
    ChangeRemitToLocation();
    EXPECT_EQ(APIB.RemitToID, 5u);
    ASSERT_EQ(ARS.OPEN(), 0);
    EXPECT_EQ(ARS.RECORDS(), 3);
    ARS.CLOSE();
}

}  // namespace
}  // namespace invoicetest
