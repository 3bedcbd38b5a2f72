// The vendor's EFT settings as the vendor form runs them: the routing
// number's test before anything is saved, the pre-notification box over the
// stored status, a view and a delete, and the numbers kept out of auto entry.

#include "vlmap/vendors/update_prddep_vendor.h"

#include <string>

#include "classlib/requests.h"
#include "kits/auto_entry.h"
#include "runtime/files.h"
#include "runtime/store/errors.h"
#include "runtime/window/keys.h"
#include "runtime/window/window.h"
#include "suite/data/vendor_files.h"
#include "suite/data/globals.h"
#include "support/company_folder.h"
#include "vlmap/frame/lifecycle.h"
#include "company_sql.h"
#include "vendor_fixture.h"

namespace vendortest {
namespace {

class EftSettings : public VendorTest {
protected:
    void SetUp() override {
        VendorTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(vlmtest::createFiles({&PRDD}));
        addVendor({12, "Delta Concrete"});
    }

    // As the vendor form runs it: the vendor's first account changed, or a
    // new one added when it has none; `request` overrides that choice.
    static void run(int request = 0) {
        ASSERT_EQ(APV.OPEN(), 0);
        ASSERT_EQ(PRDD.OPEN(), 0);
        APV.VendorID = 12;
        ASSERT_EQ(APV.GET(APV.key("KEYVENDORID")), 0);
        PRDD.CLEAR();
        PRDD.VendorID = APV.VendorID;
        const bool found = PRDD.GET(PRDD.key("KEYVENDORID")) == 0;
        if (!found) PRDD.CLEAR();
        GLOBALREQUEST = request ? request : found ? cl::ChangeRecord : cl::InsertRecord;
        UpdatePRDDepVendor();
        PRDD.CLOSE();
        APV.CLOSE();
    }

    static void storeAccount(int preNoteStatus) {
        ASSERT_EQ(PRDD.OPEN(), 0);
        PRDD.CLEAR();
        PRDD.VendorID = 12;
        PRDD.BankName = "First Bank";
        PRDD.Routing = "011000015";
        PRDD.Account = "4400123";
        PRDD.Type = "S";
        PRDD.PreNoteStatus = preNoteStatus;
        EXPECT_EQ(PRDD.ADD(), 0) << rt::ERROR();
        PRDD.CLOSE();
    }

    std::string accounts() {
        return companySql(dir.path(),
                          "SELECT EmployeeID, VendorID, BankName, Routing, Account, Type, PreNoteStatus / 100 FROM PRDDEP");
    }
};

// A routing number is blank or nine digits with the right check digit; a
// wrong one stops the OK's pass on the field and nothing is written.
TEST_F(EftSettings, TheRoutingNumberIsTestedBeforeAnythingIsSaved) {
    const std::string length = "The ABA Routing Number must be 9 numeric digits in length";
    const std::string invalid = "The ABA Routing Number is invalid.";
    struct Case {
        std::string routing;
        std::string message;  // empty: taken
    } cases[] = {
        {"", ""},
        {"12345678", length},
        {"01100001A", length},
        {"+11000015", length},
        {"0110000150", length},
        {"011000016", invalid},
        {"011000015", ""},
        {"091000019", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("routing \"" + c.routing + "\"");
        user.window("EFT Settings").type("?PRDD:BankName", "First Bank").type("?PRDD:Routing", c.routing);
        if (c.message.empty()) {
            user.press("?OK");
        } else {
            user.answer(1, c.message)
                .press("?OK")
                .answer(1, c.message)
                .inspect([](rt::Window& w) { EXPECT_EQ(w.focus(), w.number("?PRDD:Routing")); })
                .press("?Cancel");
        }
        run(cl::InsertRecord);
        EXPECT_EQ(GLOBALRESPONSE, c.message.empty() ? cl::RequestCompleted : cl::RequestCancelled);
        for (const rt::MessageBox& box : user.messages()) {
            EXPECT_EQ(box.title, "Invalid Number");
            EXPECT_EQ(box.icon, rt::Icon::Information);
            EXPECT_EQ(box.buttons, "&OK");
        }
    }
    EXPECT_EQ(accounts(), "0|12|First Bank|||C|0\n0|12|First Bank|011000015||C|0\n0|12|First Bank|091000019||C|0\n");
}

// The box shows whether a pre-notification is due (status 0); leaving it
// keeps the status, ticking it makes one due, clearing it makes none due.
TEST_F(EftSettings, ThePreNotificationBoxOverTheStoredStatus) {
    struct Case {
        int stored;  // -1: no account yet
        bool shownTicked;
        bool press;
        std::string status;
    } cases[] = {
        {-1, true, false, "0"}, {-1, true, true, "1"}, {1, false, false, "1"},
        {1, false, true, "0"},  {0, true, false, "0"}, {0, true, true, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stored) + (c.press ? " pressed" : " left"));
        companySql(dir.path(), "DELETE FROM PRDDEP");
        if (c.stored >= 0) storeAccount(c.stored);
        user.window("EFT Settings").inspect([&](rt::Window& w) {
            EXPECT_EQ(w.control("?PreNote").checked, c.shownTicked);
        });
        if (c.press) user.press("?PreNote");
        user.press("?OK");
        run();
        EXPECT_EQ(companySql(dir.path(), "SELECT PreNoteStatus / 100 FROM PRDDEP"), c.status + "\n");
    }
}

// Enter moves on as Tab does; on OK it saves.
TEST_F(EftSettings, EnterMovesToTheNextEntry) {
    user.window("EFT Settings")
        .type("?PRDD:BankName", "First Bank")
        .key("?PRDD:BankName", rt::keys::Enter)
        .inspect([](rt::Window& w) { EXPECT_EQ(w.focus(), w.number("?PRDD:Routing")); })
        .key("?OK", rt::keys::Enter);
    run();
    EXPECT_EQ(GLOBALRESPONSE, cl::RequestCompleted);
    EXPECT_EQ(accounts(), "0|12|First Bank|||C|0\n");
}

// The stored row as the outside tool reads it: the vendor's, no employee's.
TEST_F(EftSettings, AChangeIsWrittenToTheVendorsRow) {
    storeAccount(1);
    user.window("EFT Settings")
        .inspect([](rt::Window& w) { EXPECT_EQ(w.control("?PRDD:Type").choice, 2); })
        .type("?PRDD:Account", "99-1200")
        .choose("?PRDD:Type", 1)
        .press("?OK");
    run();
    EXPECT_EQ(accounts(), "0|12|First Bank|011000015|99-1200|C|1\n");
}

// A view shows the entries read-only and closes on OK with nothing saved; a
// delete is refused before any window opens.
TEST_F(EftSettings, AViewSavesNothingAndADeleteIsRefused) {
    storeAccount(1);
    user.window("EFT Settings")
        .inspect([](rt::Window& w) {
            for (const char* use : {"?PRDD:BankName", "?PRDD:Routing", "?PRDD:Account"})
                EXPECT_TRUE(w.control(use).readOnly) << use;
        })
        .press("?OK");
    run(cl::ViewRecord);
    EXPECT_EQ(GLOBALRESPONSE, cl::RequestCancelled);
    user.answer(1, "Delete Not Allowed");
    run(cl::DeleteRecord);
    EXPECT_EQ(GLOBALRESPONSE, cl::RequestCancelled);
    EXPECT_EQ(accounts(), "0|12|First Bank|011000015|4400123|S|1\n");
}

// The routing and account numbers are never kept for auto entry: what an
// older store held for them is gone once the form has opened.
TEST_F(EftSettings, TheBankNumbersStayOutOfTheAutoEntryStore) {
    kits::EasyAutoEntryClass& store = vlmap::autoEntry();
    for (const char* entry : {"PRDD:Routing", "PRDD:Account"}) store.registerEntry("UpdatePRDDepVendor", entry);
    store.remember("UpdatePRDDepVendor", "PRDD:Routing", "011000015");
    store.remember("UpdatePRDDepVendor", "PRDD:Account", "4400123");
    user.window("EFT Settings")
        .type("?PRDD:Routing", "091000019")
        .type("?PRDD:Account", "55-0001")
        .inspect([&](rt::Window&) {  // while the form holds its entries
            store.remember("UpdatePRDDepVendor", "PRDD:Routing", "091000019");
            store.remember("UpdatePRDDepVendor", "PRDD:Account", "55-0001");
            store.remember("UpdatePRDDepVendor", "PRDD:BankName", "Second Bank");
        })
        .press("?OK");
    run();
    store.CloseWindow();
    const vlmtest::ToolRun dump = vlmtest::runTool({"sqlite3", rt::mapPath(vlmap::autoEntryStore()), ".dump"});
    ASSERT_EQ(dump.status, 0) << dump.output;
    EXPECT_NE(dump.output.find("Second Bank"), std::string::npos) << dump.output;
    for (const char* secret : {"011000015", "4400123", "091000019", "55-0001"})
        EXPECT_EQ(dump.output.find(secret), std::string::npos) << secret;
}

}  // namespace
}  // namespace vendortest
