// The remit-to address form as the vendor form and invoice entry run it: a
// new address stored under the vendor handed over, the hand-over spent
// however the window closes, the map and envelope, the text case and the
// history key.

#include "vlmap/vendors/update_remit_to.h"

#include <string>
#include <vector>

#include "classlib/requests.h"
#include "runtime/files.h"
#include "runtime/ini.h"
#include "runtime/store/errors.h"
#include "runtime/text.h"
#include "runtime/window/keys.h"
#include "runtime/window/window.h"
#include "suite/data/call_log.h"
#include "suite/data/globals.h"
#include "suite/data/vendor_files.h"
#include "vendor_fixture.h"

namespace vendortest {
namespace {

constexpr int kHistoryKey = rt::keys::Ctrl + 0xDE;  // Ctrl+'

class RemitToForm : public VendorTest {
protected:
    void SetUp() override {
        VendorTest::SetUp();
        addVendors({{70000, "Far Vendor"}, {3, "Cole Steel"}});
        suite::clearCallLog();
    }

    // Runs the form as its callers do: an insert with the vendor in
    // GLOBALREPORTLIMIT, any other request on the stored row `id`.
    static void run(int request, uint32_t vendor, uint32_t id = 0) {
        ASSERT_EQ(ARS.OPEN(), 0);
        ARS.CLEAR();
        if (request != cl::InsertRecord) {
            ARS.RecordID = id;
            ASSERT_EQ(ARS.GET(ARS.key("KEYRECORDID")), 0) << rt::ERROR();
        }
        GLOBALREPORTLIMIT = vendor;
        GLOBALREQUEST = request;
        UpdateRemitTo();
        ARS.CLOSE();
    }

    // Stores an address of the vendor; answers its number.
    static uint32_t addAddress(uint32_t vendor, const std::string& name, const std::string& address1) {
        EXPECT_EQ(ARS.OPEN(), 0);
        ARS.CLEAR();
        ARS.VendorID = vendor;
        ARS.Name = name;
        ARS.Address1 = address1;
        EXPECT_EQ(ARS.ADD(), 0) << rt::ERROR();
        const uint32_t id = ARS.RecordID;
        ARS.CLOSE();
        return id;
    }

    // The stored addresses as "customer vendor name|address1|phone".
    static std::vector<std::string> stored() {
        std::vector<std::string> rows;
        rt::File<ARSHIPTORecord> probe(ARSHIPTODeclaration(), "ARSHIPTOPROBE", "PRB");
        if (probe.OPEN() != 0) return rows;
        probe.SET();
        while (probe.NEXT() == 0)
            rows.push_back(std::to_string(probe.CustomerID) + " " + std::to_string(probe.VendorID) + " " +
                           probe.Name.str() + "|" + probe.Address1.str() + "|" + probe.Phone.str());
        probe.CLOSE();
        return rows;
    }

    static std::string storedCase(const std::string& field) {
        return rt::getIni("Brintell Velmora", field + " Case", "(none)", rt::joinPath(INIPATH().str(), "VYSetup.ini"));
    }
};

// A new address belongs to the vendor handed over, whatever its number;
// the names are capitalised where no case is stored, the phone edited.
TEST_F(RemitToForm, ANewAddressIsStoredUnderTheVendorHandedOver) {
    user.window("Adding a Remit To Address")
        .inspect([](rt::Window& w) { EXPECT_EQ(w.title, "Adding a Remit To Address"); })
        .type("?ARS:Name", "north yard")
        .type("?ARS:Address1", "12 dock st")
        .type("?ARS:Phone", "3125551212")
        .press("?OK");
    run(cl::InsertRecord, 70000);
    EXPECT_EQ(GLOBALRESPONSE, cl::RequestCompleted);
    EXPECT_EQ(GLOBALREPORTLIMIT, 0u);
    EXPECT_EQ(stored(), std::vector<std::string>{"0 70000 North Yard|12 Dock St|(312) 555-1212"});
}

// However the window closes, the hand-over is spent; the title follows the
// request; a view writes nothing.
TEST_F(RemitToForm, TheHandOverIsSpentHoweverTheWindowCloses) {
    const uint32_t row = addAddress(3, "Mill", "4 Mill Rd");
    struct Case {
        int request;
        std::string title;
        std::string how;
    } cases[] = {
        {cl::InsertRecord, "Adding a Remit To Address", "?Cancel"},
        {cl::InsertRecord, "Adding a Remit To Address", "close"},
        {cl::ChangeRecord, "Changing a Remit To Address", "?OK"},
        {cl::ViewRecord, "View Record", "?OK"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title + " " + c.how);
        user.window(c.title).inspect([&](rt::Window& w) {
            EXPECT_EQ(w.title, c.title);
            EXPECT_EQ(w.control("?ARS:Name").readOnly, c.request == cl::ViewRecord);
        });
        if (c.how == "close")
            user.close();
        else
            user.press(c.how);
        run(c.request, 3, row);
        EXPECT_EQ(GLOBALREPORTLIMIT, 0u);
    }
    EXPECT_EQ(stored(), std::vector<std::string>{"0 3 Mill|4 Mill Rd|"});
}

TEST_F(RemitToForm, ADeleteAsksAndRemovesTheRow) {
    const uint32_t row = addAddress(3, "Mill", "4 Mill Rd");
    user.window("UpdateRemitTo").press("?OK").answer(1, "Delete Record");
    run(cl::DeleteRecord, 0, row);
    EXPECT_EQ(GLOBALRESPONSE, cl::RequestCompleted);
    EXPECT_TRUE(stored().empty());
}

// The map needs a first address line; either way the focus goes there. The
// envelope names the row the buffer holds; the right button's edit menu
// pastes.
TEST_F(RemitToForm, TheMapAndTheEnvelope) {
    const uint32_t row = addAddress(3, "Mill", "");
    user.window("Changing a Remit To Address")
        .press("?MapAddress")
        .inspect([](rt::Window& w) { EXPECT_EQ(w.focus(), w.number("?ARS:Address1")); })
        .type("?ARS:Address1", "4 Mill Rd")
        .press("?PrintEnvelope")
        .press("?MapAddress")
        .rightClick("?ARS:Address1")
        .answerPopup("&Paste")
        .inspect([](rt::Window& w) { EXPECT_NE(w.control("?ARS:Address1").text.find("Rear"), std::string::npos); })
        .press("?Cancel");
    user.setClipboard("Rear");
    run(cl::ChangeRecord, 3, row);
    EXPECT_EQ(suite::lastCall("DISPLAYMAP").input("JOBFIELD"), "ShipTo");
    EXPECT_EQ(suite::lastCall("DISPLAYMAP").input("address"), "4 Mill Rd");
    EXPECT_EQ(suite::lastCall("BROWSEENVELOPE").input("REPORTFILTER"), "ARShipTo  " + std::to_string(row));
}

// Nothing stored: capitalised, and choosing it again stores nothing; another
// choice is stored for the field and the next opening applies it.
TEST_F(RemitToForm, TheTextCaseOfTheNameFields) {
    const rt::ClickAt ctrlClick{.modifiers = rt::keys::Ctrl};
    user.window("Adding a Remit To Address")
        .inspect([](rt::Window& w) {
            for (const char* use : {"?ARS:Name", "?ARS:Address1", "?ARS:Address2", "?ARS:City"})
                EXPECT_EQ(w.control(use).caseMode, rt::CaseMode::Capitalise) << use;
        })
        .click("?ARS:Name", ctrlClick)
        .answerPopup(2)
        .click("?ARS:City", ctrlClick)
        .answerPopup(3)
        .press("?Cancel");
    run(cl::InsertRecord, 3);
    EXPECT_EQ(storedCase("ARS:Name"), "(none)");
    EXPECT_EQ(storedCase("ARS:City"), "UPR");
    user.window("Adding a Remit To Address")
        .inspect([](rt::Window& w) { EXPECT_EQ(w.control("?ARS:City").caseMode, rt::CaseMode::Upper); })
        .press("?Cancel");
    run(cl::InsertRecord, 3);
}

// The history key puts back what the form saved last on this thread.
TEST_F(RemitToForm, TheHistoryKeyBringsBackTheAddressSavedLast) {
    user.window("Adding a Remit To Address").type("?ARS:Name", "North Yard").type("?ARS:Zip", "60601").press("?OK");
    run(cl::InsertRecord, 3);
    user.window("Adding a Remit To Address")
        .key("?ARS:Zip", kHistoryKey)
        .inspect([](rt::Window& w) {
            EXPECT_EQ(rt::CLIP(w.control("?ARS:Zip").text), "60601");
            EXPECT_EQ(rt::CLIP(w.control("?ARS:Name").text), "");
        })
        .press("?Cancel");
    run(cl::InsertRecord, 3);
}

}  // namespace
}  // namespace vendortest
