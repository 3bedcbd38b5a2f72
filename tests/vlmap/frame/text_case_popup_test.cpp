// The text-case choice of entry fields: the stored case applied when a
// window opens, the popup of a Ctrl + left click with the current case
// marked, the choice taking effect at once and stored only when it changes,
// and another window showing the same field opening with it.

#include "vlmap/frame/text_case_popup.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/files.h"
#include "runtime/ini.h"
#include "runtime/ui/scripted_user.h"
#include "runtime/window/keys.h"
#include "runtime/window/run_window.h"
#include "runtime/window/window.h"
#include "suite/data/globals.h"
#include "suite/misc/text_case.h"
#include "support/company_folder.h"
#include "support/sign_on.h"

namespace {

using namespace rt;
using enum ControlKind;
using enum ControlFlag;

// The name has the Upper flag and the other two entries have none, which lets the tests tell a
// case taken from the design from a stored one. The declaration is static, so the returned
// reference stays valid for every window made from it.
const WindowDecl& VendorDecl() {
    static const WindowDecl decl{.title = "Vendor",
                                 .controls = {
                                     {.kind = Entry, .use = "?APV:VendorName", .picture = "@s50", .flags = Upper},
                                     {.kind = Entry, .use = "?APV:City", .picture = "@s30"},
                                     {.kind = Entry, .use = "?APV:Category", .picture = "@s30"},
                                     {.kind = Button, .use = "?OK", .text = "&OK"},
                                 }};
    return decl;
}
// Has a single control, which makes run() skip the city and category bindings.
const WindowDecl& RemitToDecl() {
    static const WindowDecl decl{.title = "Remit-To Address",
                                 .controls = {{.kind = Entry, .use = "?ARS:Name", .picture = "@s40", .flags = Upper}}};
    return decl;
}

// Pairs each control with the field name its case is stored under: "APV:City" leads to the
// settings key "APV:City Case". The false on the category turns its popup off.
const std::vector<vlmap::TextCase::Field> kVendorFields = {
    {"?APV:VendorName", "APV:VendorName"}, {"?APV:City", "APV:City"}, {"?APV:Category", "APV:Category", false}};

// Each test gets its own company folder and script. A test queues the user's steps first and then
// calls run(), which plays them.
class TextCasePopup : public ::testing::Test {
protected:
    void SetUp() override {
        // Created before sign-on, which is handed this path as the settings folder.
        std::filesystem::create_directories(dir.path() / "settings");
        vlmtest::signOn(dir.path(), {.user = "TST", .settings = (dir.path() / "settings").string()});
    }
    // Fails a test whose script still has steps left, for instance when a popup it meant to answer
    // never came up.
    void TearDown() override { EXPECT_TRUE(user.finished()) << user.pendingSteps(); }

    // Runs a window with its case fields, the popup raised from its field events.
    static void run(const WindowDecl& decl, const std::vector<vlmap::TextCase::Field>& fields,
                    const std::string& defaultCode = "") {
        Window w(decl);
        std::string a, b, c;
        w.bind(decl.controls[0].use, a);
        // Only the four-control vendor window has these two fields; the remit-to window stops
        // after its first control.
        if (decl.controls.size() > 2) {
            w.bind("?APV:City", b);
            w.bind("?APV:Category", c);
        }
        vlmap::TextCase cases(w, fields, defaultCode);
        // Applied before the window runs, so the first inspect step already sees the stored or
        // default case.
        cases.Apply();
        vlmtest::runWindow(w, [&](const Event&) { cases.TakeEvent(); });
    }
    // The popup menus shown, as the transcript has them.
    std::vector<std::string> menus() const {
        std::vector<std::string> shown;
        // The menu text starts after the seven characters of popup " and runs to the next quote,
        // so a line beginning popup "A|B" yields A|B.
        for (const std::string& line : user.transcript())
            if (line.starts_with("popup \"")) shown.push_back(line.substr(7, line.find('"', 7) - 7));
        return shown;
    }
    // Builds one menu line as the popup shows it, padded with blanks to 44 characters: three
    // blanks and "small text" make 13, so 31 follow. Mark and text together must not exceed 44.
    static std::string item(const std::string& mark, const std::string& text) {
        std::string s = mark + text;
        return s + std::string(44 - charCount(s), ' ');
    }

    vlmtest::CompanyFolder dir;
    ScriptedUser user;
    // Holds a reference to user and must therefore be declared after it.
    ThreadUserPort port{user};
};

const ClickAt kCtrlClick{.modifiers = keys::Ctrl};

TEST_F(TextCasePopup, TheStoredCaseOrTheDesignsIsAppliedAtOpen) {
    struct Case {
        const char* stored;  // in the settings file; nullptr: nothing
        CaseMode vendorName, city;
    };
    // DEF is a stored choice in its own right and overrides the Upper flag of the name, whereas
    // the unknown XYZ leaves name and city as designed.
    const Case cases[] = {{nullptr, CaseMode::Upper, CaseMode::AsTyped},
                          {"DEF", CaseMode::AsTyped, CaseMode::AsTyped},
                          {"CAP", CaseMode::Capitalise, CaseMode::Capitalise},
                          {"UPR", CaseMode::Upper, CaseMode::Upper},
                          {"XYZ", CaseMode::Upper, CaseMode::AsTyped}};  // no case: the design stays
    const std::string ini = joinPath(INIPATH().str(), "VYSetup.ini");
    // All rows share one settings file, so both keys are rewritten before the window that reads
    // them is made.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "nothing stored");
        for (const char* key : {"APV:VendorName Case", "APV:City Case"})
            putIni("Brintell Velmora", key, c.stored ? c.stored : "", ini);
        Window w(VendorDecl());
        vlmap::TextCase cases(w, kVendorFields);
        cases.Apply();
        EXPECT_EQ(w.control("?APV:VendorName").caseMode, c.vendorName);
        EXPECT_EQ(w.control("?APV:City").caseMode, c.city);
        EXPECT_EQ(w.control("?APV:Category").alerts.empty(), true) << "the category offers no popup";
    }
}

// Popup positions count from 1: small text, Capitalized Text, ALL CAPS. The city is clicked again
// after the choice to show that the mark has moved, and dismissing that popup must leave the
// choice alone.
TEST_F(TextCasePopup, AChoiceTakesEffectAtOnceAndIsStoredOnlyWhenItChanges) {
    user.window("Vendor")
        .click("?APV:VendorName", kCtrlClick)
        .answerPopup(3)  // ALL CAPS, already marked: nothing stored
        .click("?APV:City", kCtrlClick)
        .answerPopup("Capitalized Text")
        .type("?APV:City", "oak ridge")
        .inspect([](Window& w) { EXPECT_EQ(CLIP(w.control("?APV:City").text), "Oak Ridge"); })
        .click("?APV:City", kCtrlClick)
        .dismissPopup()
        .click("?APV:Category", kCtrlClick)  // no popup here
        .close();
    run(VendorDecl(), kVendorFields);
    // Four clicks give three menus, as the category shows none. The bullet is on ALL CAPS for the
    // name, then on small text and afterwards on Capitalized Text for the city.
    EXPECT_EQ(menus(), (std::vector<std::string>{
                           item("   ", "small text") + "|" + item("   ", "Capitalized Text") + "|" +
                               item(std::string(kBullet) + " ", "ALL CAPS"),
                           item(std::string(kBullet) + " ", "small text") + "|" + item("   ", "Capitalized Text") +
                               "|" + item("   ", "ALL CAPS"),
                           item("   ", "small text") + "|" + item(std::string(kBullet) + " ", "Capitalized Text") +
                               "|" + item("   ", "ALL CAPS")}));
    // Empty because the name's choice was the case already in force. GETCASE takes the field name
    // with "000" in front.
    EXPECT_EQ(GETCASE("000APV:VendorName"), "");
    EXPECT_EQ(GETCASE("000APV:City"), "CAP");

    // The same field in another window opens with the choice.
    user.window("Vendor").inspect([](Window& w) {
        // The city has no case flag in its design, so Capitalise can only come from the choice
        // stored by the first run.
        EXPECT_EQ(w.control("?APV:City").caseMode, CaseMode::Capitalise);
    }).close();
    run(VendorDecl(), kVendorFields);
}

// The window's default CAP wins over the Upper flag of its design as long as nothing is stored.
TEST_F(TextCasePopup, AWindowWithItsOwnDefaultMarksItWhenNothingIsStored) {
    const std::vector<vlmap::TextCase::Field> fields = {{"?ARS:Name", "ARS:Name"}};
    user.window("Remit-To Address")
        .inspect([](Window& w) { EXPECT_EQ(w.control("?ARS:Name").caseMode, CaseMode::Capitalise); })
        .click("?ARS:Name", kCtrlClick)
        .answerPopup(1)
        .inspect([](Window& w) { EXPECT_EQ(w.control("?ARS:Name").caseMode, CaseMode::AsTyped); })
        .close();
    run(RemitToDecl(), fields, "CAP");
    ASSERT_EQ(menus().size(), 1u);
    EXPECT_NE(menus()[0].find(std::string(kBullet) + " Capitalized Text"), std::string::npos);
    // Small text has to be stored as DEF here; with no entry the window would fall back to CAP at
    // its next opening.
    EXPECT_EQ(GETCASE("000ARS:Name"), "DEF");
}

}  // namespace
