// The vendor form walked as a wizard: Back and Next over the tabs the user
// may see, the title and buttons of each step, the mode kept for the next
// opening.

#include <functional>
#include <string>
#include <vector>

#include "classlib/requests.h"
#include "runtime/files.h"
#include "runtime/ini.h"
#include "runtime/text.h"
#include "runtime/window/window.h"
#include "suite/data/globals.h"
#include "vendor_form_fixture.h"

namespace vendortest {
namespace {

class VendorWizard : public VendorFormTest {
protected:
    void SetUp() override {
        VendorFormTest::SetUp();
        addVendor({1, "Acme Supply", true});
    }

    static void storeWizardMode(const std::string& value) {
        rt::putIni("Brintell Velmora", "APVendorEntryWizard", value, rt::joinPath(INIPATH().str(), "VYSetup.ini"));
    }
    static std::string storedWizardMode() {
        return rt::getIni("Brintell Velmora", "APVendorEntryWizard", "(none)",
                          rt::joinPath(INIPATH().str(), "VYSetup.ini"));
    }
};

// What a step shows: its tab, its title, and whether Back and Next can be pressed.
struct Step {
    int tab;
    std::string title;
    bool back;
    bool next;
    friend bool operator==(const Step&, const Step&) = default;
};

std::ostream& operator<<(std::ostream& out, const Step& s) {
    return out << s.tab << " " << s.title << (s.back ? " back" : "") << (s.next ? " next" : "");
}

std::function<void(rt::Window&)> expectStep(Step expected) {
    return [expected](rt::Window& w) {
        const Step shown{w.control("?CurrentTab").choice, rt::CLIP(w.control("?TabTitle").text),
                         !w.control("?Back").disabled, !w.control("?Next").disabled};
        EXPECT_EQ(shown, expected);
    };
}

TEST_F(VendorWizard, NineNextsWalkTheTenTabs) {
    storeWizardMode("1");
    const char* titles[] = {"General",         "Miscellaneous",          "Terms",    "Expirations", "User Defined",
                            "Invoice History", "Purchase Order History", "Remit To", "Attachments", "Notes"};
    user.window("Changing a Vendor").inspect([](rt::Window& w) {
        EXPECT_TRUE(w.control("?CurrentTab").wizard);
        EXPECT_EQ(w.control("?OK").text, "&Finish");
        EXPECT_TRUE(w.control("?RequiredField1").visible());
        EXPECT_TRUE(w.control("?RequiredFieldLegend").visible());
    });
    user.inspect(expectStep({1, titles[0], false, true}));
    for (int step = 2; step <= 10; ++step)
        user.press("?Next").inspect(expectStep({step, titles[step - 1], true, step < 10}));
    user.press("?Back").inspect(expectStep({9, "Attachments", true, true}));
    user.press("?Cancel");
    runForm(cl::ChangeRecord, 1);
}

TEST_F(VendorWizard, HiddenTabsAreSkipped) {
    storeWizardMode("1");
    setTabFlags("1100111111");  // no Terms, no Expirations
    user.window("Changing a Vendor")
        .press("?Next")
        .press("?Next")
        .inspect(expectStep({5, "User Defined", true, true}))
        .press("?Back")
        .inspect(expectStep({2, "Miscellaneous", true, true}))
        .press("?Cancel");
    runForm(cl::ChangeRecord, 1);
}

// With no step left that way, the button is disabled and nothing moves.
TEST_F(VendorWizard, NoStepLeftDisablesTheButtonWithoutMoving) {
    storeWizardMode("1");
    setTabFlags("1111111110");  // no Notes
    user.window("Changing a Vendor");
    for (int step = 2; step <= 9; ++step) user.press("?Next");
    user.inspect(expectStep({9, "Attachments", true, true}))
        .press("?Next")
        .inspect(expectStep({9, "Attachments", true, false}))
        .press("?Cancel");
    runForm(cl::ChangeRecord, 1);

    setTabFlags("0111111111");  // no General
    user.window("Changing a Vendor")
        .press("?Next")
        .inspect(expectStep({2, "Miscellaneous", true, true}))
        .press("?Back")
        .inspect(expectStep({2, "Miscellaneous", false, true}))
        .press("?Cancel");
    runForm(cl::ChangeRecord, 1);
}

// Turning the wizard on starts at the first tab; off shows the headers
// again without a title. The check's state is what the next opening uses.
TEST_F(VendorWizard, TheCheckSwitchesTheModeAndIsKept) {
    storeWizardMode("0");
    user.window("Changing a Vendor")
        .inspect([](rt::Window& w) {
            EXPECT_FALSE(w.control("?CurrentTab").wizard);
            EXPECT_FALSE(w.control("?Next").visible());
            EXPECT_FALSE(w.control("?RequiredFieldLegend").visible());
        })
        .choose("?CurrentTab", "Notes")
        .press("?EntryWizard")
        .inspect(expectStep({1, "General", false, true}))
        .press("?Next")
        .press("?EntryWizard")
        .inspect([](rt::Window& w) {
            EXPECT_FALSE(w.control("?CurrentTab").wizard);
            EXPECT_EQ(w.control("?CurrentTab").choice, 1);
            EXPECT_EQ(rt::CLIP(w.control("?TabTitle").text), "");
            EXPECT_EQ(w.control("?OK").text, "&OK");
        })
        .press("?EntryWizard")
        .press("?Cancel");
    runForm(cl::ChangeRecord, 1);
    EXPECT_EQ(storedWizardMode(), "1");
    user.window("Changing a Vendor").inspect([](rt::Window& w) { EXPECT_TRUE(w.control("?CurrentTab").wizard); });
    user.press("?EntryWizard").press("?Cancel");
    runForm(cl::ChangeRecord, 1);
    EXPECT_EQ(storedWizardMode(), "0");
}

// A settings folder that cannot be written (here a file stands where the
// folder should be) costs the settings, never the window: each is told with
// its cause and the form closes as usual.
TEST_F(VendorWizard, SettingsThatCannotBeWrittenAreToldAndTheFormCloses) {
    const std::string settings = INIPATH().str();
    const std::string blocker = rt::joinPath(settings, "blocker");
    rt::writeFile(blocker, "not a folder");
    INIPATH = rt::joinPath(blocker, "settings");
    user.window("Changing a Vendor").press("?Cancel").answer(1, "Setting Not Saved").answer(1, "Setting Not Saved");
    runForm(cl::ChangeRecord, 1);
    INIPATH = settings;
    ASSERT_EQ(user.messages().size(), 2u);
    const char* keys[] = {"APInvSortByDate", "APVendorEntryWizard"};
    for (int i = 0; i < 2; ++i) {
        EXPECT_NE(user.messages()[i].text.find(keys[i]), std::string::npos) << user.messages()[i].text;
        EXPECT_NE(user.messages()[i].text.find("Not a directory"), std::string::npos) << user.messages()[i].text;
    }
}

// Files dropped from the desktop are taken on the Attachments step only.
TEST_F(VendorWizard, OnlyTheAttachmentsStepTakesDroppedFiles) {
    storeWizardMode("1");
    user.window("Changing a Vendor").inspect([](rt::Window& w) { EXPECT_TRUE(w.dropIds.empty()); });
    for (int step = 2; step <= 9; ++step) user.press("?Next");
    user.inspect([](rt::Window& w) { EXPECT_EQ(w.dropIds, std::vector<std::string>{"~FILE"}); })
        .press("?Next")
        .inspect([](rt::Window& w) { EXPECT_TRUE(w.dropIds.empty()); })
        .press("?Cancel");
    runForm(cl::ChangeRecord, 1);
}

// A new vendor saved, the wizard starts the next one at the first step.
TEST_F(VendorWizard, TheNextNewVendorStartsAtTheFirstStep) {
    storeWizardMode("1");
    user.window("Adding a Vendor")
        .type("?APV:VendorName", "Quarry Supply")
        .press("?Next")
        .press("?Next")
        .press("?OK")
        .answer(2, "Missing Federal ID")
        .inspect(expectStep({1, "General", false, true}))
        .press("?Cancel");
    runForm(cl::InsertRecord);
    EXPECT_EQ(storedVendor(2).VendorName.str(), "Quarry Supply");
}

}  // namespace
}  // namespace vendortest
