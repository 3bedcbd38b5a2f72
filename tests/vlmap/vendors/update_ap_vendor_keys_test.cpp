// The vendor form's own keys and window events: Enter on Copy From and on
// the dropped category list, the right mouse button's edit menu, the settings written when it closes, and
// how its controls follow the window's size.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "classlib/requests.h"
#include "runtime/files.h"
#include "runtime/ini.h"
#include "runtime/window/keys.h"
#include "runtime/window/window.h"
#include "suite/data/globals.h"
#include "vendor_form_fixture.h"

namespace vendortest {
namespace {

class VendorFormKeys : public VendorFormTest {
protected:
    void SetUp() override {
        VendorFormTest::SetUp();
        addVendor({1, "Acme Supply", true, "12 Main St"});
    }
};

// Enter on Copy From moves on to the next control instead of pressing it.
TEST_F(VendorFormKeys, EnterOnCopyFromMovesOn) {
    user.window("Adding a Vendor")
        .key("?CopyFrom", rt::keys::Enter)
        .inspect([](rt::Window& w) { EXPECT_EQ(w.focus(), w.number("?APV:ExternalID")); })
        .press("?Cancel");
    runForm(cl::InsertRecord);
}

// Enter on the dropped category list closes it and moves on as Tab does;
// once the list is closed, Enter on a button presses it again.
TEST_F(VendorFormKeys, EnterOnTheDroppedCategoryListMovesOn) {
    user.window("Changing a Vendor")
        .choose("?CurrentTab", "&Miscellaneous")
        .dropDown("?APV:Category")
        .key(rt::keys::Enter)
        .inspect([](rt::Window& w) {
            EXPECT_EQ(w.droppedDown(), 0);
            EXPECT_EQ(w.focus(), w.number("?APV:FederalID"));
        })
        .key("?Cancel", rt::keys::Enter);
    runForm(cl::ChangeRecord, 1);
}

// The right mouse button on an entry offers the edit menu.
TEST_F(VendorFormKeys, TheRightButtonOffersTheEditMenu) {
    user.setClipboard("Apex");
    user.window("Changing a Vendor")
        .inspect([](rt::Window& w) {
            w.control("?APV:VendorName").selStart = 1;
            w.control("?APV:VendorName").selEnd = 4;
        })
        .rightClick("?APV:VendorName")
        .answerPopup("&Copy")
        .press("?Cancel");
    runForm(cl::ChangeRecord, 1);
    EXPECT_EQ(user.clipboard(), "Acme");
}

// Both settings are written when the window closes, in files an ordinary
// INI reader reads.
TEST_F(VendorFormKeys, TheSettingsAreWrittenOnClose) {
    user.window("Changing a Vendor").press("?EntryWizard").press("?Cancel");
    runForm(cl::ChangeRecord, 1);
    const std::string folder = INIPATH().str();
    const std::string script = (dir.path() / "read.py").string();
    std::ofstream(script) << "import configparser, sys\n"
                             "for name, key in (('Velmora.ini', 'APInvSortByDate'), ('VYSetup.ini', 'APVendorEntryWizard')):\n"
                             "    c = configparser.ConfigParser(delimiters=('=',))\n"
                             "    c.read(sys.argv[1] + '/' + name)\n"
                             "    print(key, c['Brintell Velmora'][key])\n";
    const std::string out = (dir.path() / "read.txt").string();
    ASSERT_EQ(std::system(("python3 " + script + " '" + folder + "' > " + out).c_str()), 0);
    std::ifstream read(out);
    std::string text((std::istreambuf_iterator<char>(read)), {});
    EXPECT_EQ(text, "APInvSortByDate 0\nAPVendorEntryWizard 1\n");
}

// A taller window: the buttons below keep their distance from the bottom,
// the notes list and the expirations grow, the fixed groups keep their size.
TEST_F(VendorFormKeys, TheControlsFollowTheWindowsHeight) {
    struct Placed {
        int y, height;
    };
    static Placed next, notes, expirations, general;
    user.window("Changing a Vendor")
        .inspect([](rt::Window& w) {
            next = {w.control("?Help").y, w.control("?Help").height()};
            notes = {w.control("?List:4").y, w.control("?List:4").height()};
            expirations = {w.control("?ExpGroup").y, w.control("?ExpGroup").height()};
            general = {w.control("?Group1").y, w.control("?Group1").height()};
            w.setSize(w.width(), w.height() + 100);
        })
        .key(rt::keys::Tab)  // the loop goes round
        .inspect([](rt::Window& w) {
            EXPECT_EQ(w.control("?Help").y, next.y + 100);
            EXPECT_EQ(w.control("?List:4").y, notes.y);
            EXPECT_EQ(w.control("?List:4").height(), notes.height + 100);
            EXPECT_EQ(w.control("?ExpGroup").height(), expirations.height + 100);
            EXPECT_EQ(w.control("?Group1").y, general.y);
            EXPECT_EQ(w.control("?Group1").height(), general.height);
        })
        .press("?Cancel");
    runForm(cl::ChangeRecord, 1);
}

}  // namespace
}  // namespace vendortest
