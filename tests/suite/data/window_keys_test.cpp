// The keys every window alerts: F7 checks the spelling of the entries, the
// calculator's hot key works out the focused entry through GCalc.

#include "suite/data/window_keys.h"

#include <string>

#include <gtest/gtest.h>

#include "runtime/ui/scripted_user.h"
#include "runtime/window/keys.h"
#include "runtime/window/window.h"
#include "suite/data/globals.h"

namespace {

using enum rt::ControlKind;
using enum rt::ControlFlag;

const rt::WindowDecl kForm{
    .title = "Keys",
    .controls = {
        {.kind = Entry, .use = "?Note", .picture = "@s40"},
        {.kind = Entry, .use = "?Amount", .picture = "@n12.2"},
        {.kind = Entry, .use = "?Fixed", .picture = "@s20", .flags = ReadOnly},
        {.kind = Button, .use = "?Close", .text = "Close"},
    }};

class WindowKeys : public ::testing::Test {
protected:
    void TearDown() override { EXPECT_TRUE(user.finished()) << user.pendingSteps(); }

    // Runs the form until Close, handing every event to the window keys.
    void run() {
        rt::Window w(kForm);
        w.bind("?Note", note);
        w.bind("?Amount", amount);
        w.bind("?Fixed", fixed);
        w.open();
        suite::data::AlertWindowKeys(w);
        while (w.accept()) {
            if (suite::data::TakeWindowKeys(w, "en_US")) continue;
            if (w.event().code == rt::ev::Accepted && w.event().control == w.number("?Close")) break;
        }
        w.close();
    }

    rt::Text<40> note;
    rt::Dec<12, 2> amount;
    rt::Text<20> fixed = "12*3";
    rt::ScriptedUser user;
    rt::ThreadUserPort port{user};
};

TEST_F(WindowKeys, F7OffersTheSuggestionsForEachMisspelledWord) {
    note = "Recieve the goods";
    user.window("Keys").key(rt::keys::F7).answerPopup("Receive").press("?Close");
    run();
    EXPECT_EQ(note, "Receive the goods");
}

TEST_F(WindowKeys, TheCalculatorWorksOutTheFocusedEntry) {
    user.window("Keys")
        .type("?Amount", "12")
        .key(123)
        .window("Calculator")
        .inspect([](rt::Window& w) { EXPECT_EQ(w.control("?Expression").text.substr(0, 5), "12.00"); })
        .type("?Expression", "12*3.5")
        .press("?OK")
        .window("Keys")
        .press("?Close");
    run();
    EXPECT_EQ(amount.value().toText(), "42.00");
    EXPECT_EQ(GCALCReturnField, "42");
}

TEST_F(WindowKeys, NothingIsOfferedOnAReadOnlyControlOrWhenTheUserCancels) {
    user.window("Keys")
        .click("?Fixed")
        .key(123)
        .type("?Amount", "7")
        .key(123)
        .window("Calculator")
        .press("?Cancel")
        .window("Keys")
        .press("?Close");
    run();
    EXPECT_EQ(amount.value().toText(), "7.00");
    EXPECT_EQ(fixed, "12*3");
}

}  // namespace
