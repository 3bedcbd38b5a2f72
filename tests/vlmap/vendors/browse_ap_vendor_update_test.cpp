// BrowseAPVendor's insert, change and delete: the right to change vendors,
// the leftover vendor 0, and a delete that takes the vendor's attachments and
// writes the activity log only once the vendor is gone.

#include "vlmap/vendors/browse_ap_vendor.h"

#include <filesystem>
#include <string>
#include <vector>

#include "browse_vendors.h"
#include "classlib/file_manager.h"
#include "runtime/decimal.h"
#include "runtime/store/errors.h"
#include "runtime/window/keys.h"
#include "suite/data/access.h"
#include "suite/data/call_log.h"
#include "suite/data/globals.h"
#include "suite/data/system_files.h"
#include "suite/data/vendor_files.h"
#include "suite/standin/registry.h"
#include "vendor_fixture.h"

namespace vendortest {
namespace {

namespace fs = std::filesystem;

// The vendor forms the user saw opened, by their titles (the request and
// the vendor).
std::vector<std::string> formCalls(const rt::ScriptedUser& user) {
    const std::string opened = "open window \"";
    const std::string form = "\" (UpdateAPVendor)";
    std::vector<std::string> calls;
    for (const std::string& line : user.transcript())
        if (line.starts_with(opened) && line.ends_with(form))
            calls.push_back(line.substr(opened.size(), line.size() - opened.size() - form.size()));
    return calls;
}

// The vendor form deletes the vendor it shows: OK, and Yes to its question.
void deleteOnTheForm(rt::ScriptedUser& user) { user.window("UpdateAPVendor").press("?OK").answer(1, "Delete Record"); }

class VendorUpdates : public VendorTest {
protected:
    void SetUp() override {
        VendorTest::SetUp();
        addVendors({{1, "Acme Supply", true}, {2, "Best Tools", false}, {3, "cole steel", true}});
    }
};

TEST_F(VendorUpdates, WithoutTheRightNothingIsChanged) {
    setVendorRight(0);
    addVendor({0, "Leftover", true});
    user.window(kVendors);
    for (const char* button : {"?Insert:2", "?Change:2", "?Delete:2"})
        user.press(button).answer(1, "Your user access level is insufficient to make changes to the Vendor File.");
    user.key(rt::keys::Insert).answer(1, "Access Denied").press("?Close");
    BrowseAPVendor();
    for (const rt::MessageBox& m : user.messages()) {
        EXPECT_EQ(m.title, "Access Denied");
        EXPECT_EQ(m.icon, rt::Icon::Exclamation);
        EXPECT_EQ(m.buttons, "&OK");
    }
    EXPECT_TRUE(formCalls(user).empty());
    EXPECT_TRUE(vendorExists(0));
}

// A user whose record cannot be read is told so, and may not change vendors.
TEST_F(VendorUpdates, AUserWithoutARecordIsToldAndRefused) {
    USERID = "XYZ";
    user.window(kVendors).answer(1, " Getting User Record").press("?Insert:2").answer(1, "Access Denied").press("?Close");
    BrowseAPVendor();
    EXPECT_EQ(user.messages().front().title, "");
    EXPECT_TRUE(formCalls(user).empty());
}

TEST_F(VendorUpdates, InsertRemovesALeftoverVendorZeroWhateverTheFormDoes) {
    for (bool completes : {false, true}) {
        SCOPED_TRACE(completes ? "completed" : "cancelled");
        rt::ScriptedUser user;
        rt::ThreadUserPort port{user};
        addVendor({0, "Leftover", true});
        user.window(kVendors).press("?Insert:2").window("UpdateAPVendor").inspect([](rt::Window& w) {
            EXPECT_EQ(w.title, "Adding a Vendor  (New)");
            EXPECT_FALSE(vendorExists(0));
        });
        if (completes) user.type("?APV:VendorName", "Dale Lumber").press("?OK").answer(2, "Missing Federal ID");
        user.press("?Cancel").window(kVendors).press("?Close");
        BrowseAPVendor();
        EXPECT_EQ(formCalls(user).size(), 1u);
        EXPECT_FALSE(vendorExists(0));
    }
}

TEST_F(VendorUpdates, ChangeAndTheInsertKeyRunTheForm) {
    user.window(kVendors).choose("?Browse:1", 3).press("?Change:2").window("UpdateAPVendor").press("?Cancel");
    user.window(kVendors).key(rt::keys::Insert).window("UpdateAPVendor").press("?Cancel");
    user.window(kVendors).press("?Close");
    BrowseAPVendor();
    EXPECT_EQ(formCalls(user), (std::vector<std::string>{"Changing a Vendor  (3  cole steel)", "Adding a Vendor  (New)"}));
}

// Every field of the vendor's record as stored.
std::vector<rt::SqlValue> storedFields() {
    std::vector<rt::SqlValue> values;
    for (const rt::FieldDecl& f : APV.declaration().fields())
        values.push_back(f.type->store(static_cast<const char*>(APV.recordData()) + f.member));
    return values;
}

// The fields the vendor form shows take values its controls can show and
// give back as they are: checks on, options on one of their choices,
// numbers within their pictures and ranges.
void fitTheForm() {
    APV.Extension = "12345";
    APV.Type = "S";
    APV.RetentionRate = rt::Decimal::fromText("12.5");
    APV.CoPayeeVendorID = 99999;
    APV.DefaultTax = 8.25;
    APV.Print1099 = 1;
    APV.DueDays = 30;
    APV.DueType = "N";
    APV.FloatDays = 3;
    APV.DueCutoff = 25;
    APV.DiscountDays = 10;
    APV.DiscountType = "D";
    APV.DiscountRate = 2;
    APV.DiscountCutoff = 20;
    for (uint8_t* check : {&APV.Active, &APV.CoPayeeRequired, &APV.HoldPayment, &APV.MailingList,
                           &APV.SeparateChecks, &APV.LineItemCheckStub, &APV.PrintLienWaiver, &APV.AccountOnCheck,
                           &APV.DBA, &APV.LiabFile, &APV.AutoFile, &APV.ExLiabFile, &APV.WCompFile, &APV.WarnInvoice,
                           &APV.WarnAdvance})
        *check = 1;
    for (int32_t* date : {&APV.LiabExpire, &APV.AutoExpire, &APV.ExLiabExpire, &APV.WCompExpire}) *date = 80000;
}

// The list reads a few of a vendor's fields; a change from it reads the
// vendor whole first, so the form writes back every field it did not edit
// as it was.
TEST_F(VendorUpdates, AChangeWritesBackEveryFieldItDidNotEdit) {
    ASSERT_EQ(APV.OPEN(), 0);
    APV.CLEAR(rt::Fill::Highest);
    APV.VendorID = 9;
    APV.VendorName = "Zenith Mills";
    APV.Active = 1;
    fitTheForm();
    ASSERT_EQ(APV.ADD(), 0) << rt::ERROR();
    const std::vector<rt::SqlValue> before = storedFields();
    APV.CLOSE();
    user.window(kVendors).choose("?Browse:1", 4).press("?Change:2");
    user.window("UpdateAPVendor").type("?APV:Phone", "217-555-0199").press("?OK");
    user.window(kVendors).press("?Close");
    BrowseAPVendor();
    ASSERT_EQ(formCalls(user), std::vector<std::string>{"Changing a Vendor  (9  Zenith Mills)"});

    ASSERT_EQ(APV.OPEN(), 0);
    APV.VendorID = 9;
    ASSERT_EQ(APV.GET(APV.key("KEYVENDORID")), 0);
    EXPECT_EQ(APV.Phone, "(217) 555-0199");  // as the phone editor forms it
    const std::vector<rt::SqlValue> after = storedFields();
    const std::vector<rt::FieldDecl>& fields = APV.declaration().fields();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (fields[i].name != "Phone") { EXPECT_TRUE(after[i] == before[i]) << fields[i].name; }
    }
    APV.CLOSE();
}

TEST_F(VendorUpdates, DeleteAskedNoRunsNothing) {
    user.window(kVendors).press("?Delete:2").answer(2, "Are you sure you want to delete the highlighted vendor?");
    user.press("?Close");
    BrowseAPVendor();
    const rt::MessageBox& asked = user.messages().front();
    EXPECT_EQ(asked.title, "Confirm Delete");
    EXPECT_EQ(asked.icon, rt::Icon::Question);
    EXPECT_EQ(asked.buttons, "&Yes|&No");
    EXPECT_TRUE(formCalls(user).empty());
    EXPECT_TRUE(vendorExists(1));
}

TEST_F(VendorUpdates, ADeletedVendorTakesOnlyItsOwnAttachmentsAndIsLogged) {
    GLO.LOGUSERACTIVITY = 2;
    const std::string own1 = addAttachment("APVendor", 3, "w9.txt");
    const std::string otherVendor = addAttachment("APVendor", 1, "acme.txt");
    const std::string own2 = addAttachment("APVendor", 3, "insurance.txt");
    const std::string otherType = addAttachment("APInvB", 3, "invoice.txt");
    user.window(kVendors).choose("?Browse:1", 3).press("?Delete:2").answer(1, "Confirm Delete");
    deleteOnTheForm(user);
    user.window(kVendors)
        .inspect([](rt::Window& w) { EXPECT_EQ(listedNames(w), (std::vector<std::string>{"Acme Supply", "Best Tools"})); })
        .press("?Close");
    BrowseAPVendor();
    EXPECT_EQ(formCalls(user), std::vector<std::string>{"  (3  cole steel)"});
    EXPECT_FALSE(vendorExists(3));
    EXPECT_EQ(attachments(), (std::vector<std::string>{"APVendor 1 acme.txt", "APInvB 3 invoice.txt"}));
    EXPECT_FALSE(fs::exists(own1));
    EXPECT_FALSE(fs::exists(own2));
    EXPECT_TRUE(fs::exists(otherVendor));
    EXPECT_TRUE(fs::exists(otherType));
    EXPECT_EQ(logRows(), std::vector<std::string>{"TST|AP Vendors|Deleted vendor (3) cole steel"});
}

TEST_F(VendorUpdates, ADeleteThatFailsKeepsTheVendorItsAttachmentsAndWritesNoLog) {
    GLO.LOGUSERACTIVITY = 2;
    const std::string stored = addAttachment("APVendor", 3, "w9.txt");
    user.window(kVendors).choose("?Browse:1", 3).press("?Delete:2").answer(1, "Confirm Delete");
    user.window("UpdateAPVendor").press("?OK").answer(2, "Delete Record").press("?Cancel");
    user.window(kVendors).press("?Close");
    BrowseAPVendor();
    EXPECT_EQ(formCalls(user), std::vector<std::string>{"  (3  cole steel)"});
    EXPECT_TRUE(vendorExists(3));
    EXPECT_EQ(attachments(), std::vector<std::string>{"APVendor 3 w9.txt"});
    EXPECT_TRUE(fs::exists(stored));
    EXPECT_TRUE(logRows().empty());
}

TEST_F(VendorUpdates, TheLogIsWrittenOnlyWhenTheUserAsksForIt) {
    GLO.LOGUSERACTIVITY = 1;
    user.window(kVendors).choose("?Browse:1", 1).press("?Delete:2").answer(1, "Confirm Delete");
    deleteOnTheForm(user);
    user.window(kVendors).press("?Close");
    BrowseAPVendor();
    EXPECT_FALSE(vendorExists(1));
    EXPECT_TRUE(logRows().empty());
}

// Opened to view, the list has no update buttons and changes nothing.
TEST_F(VendorUpdates, AViewChangesNothing) {
    addVendor({0, "Leftover", true});
    GLOBALREQUEST = 6;
    user.window(kVendors)
        .inspect([](rt::Window& w) {
            for (const char* button : {"?Insert:2", "?Change:2", "?Delete:2", "?Select"})
                EXPECT_TRUE(w.control(button).hidden) << button;
        })
        .key(rt::keys::Insert)
        .press("?ShowInactive")
        .inspect([](rt::Window& w) { EXPECT_EQ(listedNames(w), (std::vector<std::string>{"Acme Supply", "cole steel", "Leftover"})); })
        .doubleClick("?Browse:1", {.row = 1, .column = 2})
        .press("?Close");
    BrowseAPVendor();
    EXPECT_EQ(GLOBALRESPONSE, 1);
    EXPECT_TRUE(formCalls(user).empty());
    EXPECT_TRUE(vendorExists(0));
}

}  // namespace
}  // namespace vendortest
