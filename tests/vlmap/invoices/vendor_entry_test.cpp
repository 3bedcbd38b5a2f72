// The vendor of an invoice typed as a number or the start of a name.

#include "vlmap/invoices/vendor_entry.h"

#include "classlib/requests.h"
#include "invoice_fixture.h"
#include "suite/books/books.h"
#include "suite/data/access.h"
#include "suite/data/globals.h"
#include "suite/data/system_files.h"
#include "suite/data/vendor_files.h"
#include "vlmap/vendors/browse_ap_vendor.h"
#include "vlmap/vendors/vendor_name_list.h"

namespace invoicetest {
namespace {

using Outcome = vlmap::VendorEntry::Outcome;
constexpr const char* kVendors = "Accounts Payable Vendors";

class VendorEntry : public InvoiceTest {
protected:
    void SetUp() override {
        InvoiceTest::SetUp();
        // The names and numbers overlap on purpose: 12 is also the start of 123 and of "12A
        // Electric", and three names begin with "Smi", one of them inactive.
        books::vendor({.id = 123, .name = "Acme Supply"});
        books::vendor({.id = 12, .name = "Best Tools"});
        books::vendor({.id = 5, .name = "Smithers Paving"});
        books::vendor({.id = 6, .name = "Smith Lumber"});
        books::vendor({.id = 7, .name = "12A Electric"});
        books::vendor({.id = 8, .name = "Smile Glass", .active = 0});
        // A real record under 65532, so an entry that wrongly ended on that number would find a
        // vendor.
        books::vendor({.id = 65532, .name = "Zenith Placeholder"});
        add(USR, [] {
            USR.USERID = "TST";
            USR.VendorAccess = 1;
        });
        ASSERT_EQ(Access.APVENDOR.Open(), cl::Level::Benign);
    }
    // Undoes SetUp in reverse: the vendor file is closed before the base fixture tears down.
    void TearDown() override {
        Access.APVENDOR.Close();
        InvoiceTest::TearDown();
    }
    // Runs one entry with a lookup that counts its calls. The count restarts at each call, so a
    // test that loops can expect the same number on every pass.
    vlmap::VendorEntry enter(const std::string& typed, vlmap::VendorShowFlags shown = {}) {
        lookups = 0;
        return vlmap::EnterVendorText(typed, shown, [this] {
            ++lookups;
            return vlmap::LookupVendor(cl::SelectRecord);
        });
    }
    int lookups = 0;
};

TEST_F(VendorEntry, NumbersAndNamesFindTheirVendor) {
    struct Case {
        const char* typed;
        Outcome outcome;
        uint32_t vendor;
        const char* name;
    };
    // " 12 " must give vendor 12 exactly, though 123 and "12A Electric" start with the same
    // digits. "smi" proposes 6 before 5 because names decide the order, not numbers: the blank in
    // "Smith Lumber" sorts before the "e" of "Smithers".
    const Case cases[] = {
        {"123", Outcome::Chosen, 123, "Acme Supply"},
        {" 12 ", Outcome::Chosen, 12, "Best Tools"},
        {"12A", Outcome::Chosen, 7, "12A Electric"},              // not all digits: a name
        {"smi", Outcome::PickFromList, 6, "Smith Lumber"},        // two active names: the first proposed
        {"SMITHE", Outcome::Chosen, 5, "Smithers Paving"},
        {"acme supply  ", Outcome::Chosen, 123, "Acme Supply"},  // trailing blanks do not count
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Only active vendors are shown here; otherwise "Smile Glass" would sort ahead of "Smith
        // Lumber" and be the one proposed for "smi".
        const vlmap::VendorEntry e = enter(c.typed, {.active = 1, .inactive = 0});
        EXPECT_EQ(e.outcome, c.outcome);
        EXPECT_EQ(e.vendorID, c.vendor);
        EXPECT_EQ(e.name.str(), c.name);
        // Even the ambiguous "smi" is settled without opening the lookup.
        EXPECT_EQ(lookups, 0);
    }
    // With the inactive vendors shown, "smi" has three matches.
    EXPECT_EQ(vlmap::MatchVendorName("smi", {}).count, 3);
    EXPECT_EQ(vlmap::MatchVendorName("smi", {.active = 0, .inactive = 1}).firstID, 8u);
}

TEST_F(VendorEntry, ANameMatchingNothingOpensTheLookupAndNeverChoosesVendor65532) {
    // The window's answers are queued before the entry that opens it.
    user.window(kVendors)
        .inspect([](rt::Window&) { EXPECT_EQ(REPORTFILTER.str(), "Invoice Entry"); })
        .press("?Close");
    const vlmap::VendorEntry none = enter("nobody");
    EXPECT_EQ(none.outcome, Outcome::NotChosen);
    EXPECT_EQ(lookups, 1);
    EXPECT_EQ(REPORTFILTER.str(), "");  // the browse cleared it as it closed

    user.window(kVendors).choose("?Browse:1", 1).press("?Select");
    const vlmap::VendorEntry chosen = enter("nobody");
    EXPECT_EQ(chosen.outcome, Outcome::Chosen);
    EXPECT_NE(chosen.vendorID, 65532u);
    // The number returned must agree with the vendor record the browse left in the buffer.
    EXPECT_EQ(chosen.vendorID, APV.VendorID);
}

TEST_F(VendorEntry, ANumberThatIsNoVendorsOpensTheLookup) {
    // Zero and an all-blank entry end in the lookup just as an unused number does.
    for (const char* typed : {"999", "0", "          "}) {
        SCOPED_TRACE(typed);
        user.window(kVendors).press("?Close");
        EXPECT_EQ(enter(typed).outcome, Outcome::NotChosen);
        EXPECT_EQ(lookups, 1);
    }
}

TEST_F(VendorEntry, TheNameListIsRefilledOnlyWhenTheSettingChanged) {
    vlmap::VendorShowFlags shown{.active = 1, .inactive = 1};
    ASSERT_TRUE(vlmap::FillVendorNameList(shown));
    EXPECT_EQ(vlmap::VendorNameList.records(), 7u);
    EXPECT_FALSE(vlmap::RefillVendorNameListWhenChanged(shown));  // no setting: both shown
    // Storing a setting that differs from the flags in hand triggers the refill, which also
    // updates those flags in place. The list drops from 7 to 6 as "Smile Glass" leaves it.
    vlmap::WriteAPVendors({.active = 1, .inactive = 0});
    EXPECT_TRUE(vlmap::RefillVendorNameListWhenChanged(shown));
    EXPECT_EQ(shown, (vlmap::VendorShowFlags{.active = 1, .inactive = 0}));
    EXPECT_EQ(vlmap::VendorNameList.records(), 6u);
}

}  // namespace
}  // namespace invoicetest
