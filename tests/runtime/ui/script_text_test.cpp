// Scripts in their text form: one step per line, read into the same steps
// the C++ form builds.

#include <fstream>

#include <gtest/gtest.h>

#include "runtime/date.h"
#include "runtime/ui/scripted_user.h"
#include "runtime/window/run_window.h"
#include "runtime/window/window.h"
#include "support/temp_dir.h"

namespace {

using namespace rt;
using enum ControlKind;

TEST(ScriptText, EveryStepReadsBackAsTheCppFormWritesIt) {
    // The script is only read, never played: its steps are left on purpose.
    struct NotPlayed {
        ScriptedUser::UnplayedStepsHandler previous = ScriptedUser::setUnplayedStepsHandler(nullptr);
        ~NotPlayed() { ScriptedUser::setUnplayedStepsHandler(previous); }
    } notPlayed;
    ScriptedUser user;
    user.read(R"(# a vendor's changes
window "Accounts Payable Vendors"
  type ?APV:VendorName "Acme \"Best\" Supply"   # quotes and comments
type ?Browse:1[3,2] 1099
press ?Insert:2
click ?Browse:1 row 0 column 2 divider shift ctrl
doubleclick ?Browse:1 row 3
rightclick ?APV:Address
mousedown ?Browse:1 row 0 column 2
mousemove ?Browse:1 row 0 column 3
mousemove window
mouseup
key F2
key ?Browse:1 Ctrl+Space
choose ?Browse:1 3
choose ?CurrentTab "&Notes"
drag ?List1 2 ?List2 1 shift
drag ?List1 2 ?List2 ctrl
drop window "C:\a.pdf" "b.pdf"
drop ?Image x.png
ticks 5
close
answer 2 "Confirm Delete"
answer 1
file "C:\out.pdf"
file a.txt b.txt
file cancel
folder "/tmp/data"
folder cancel
date 3/7/2016
date cancel
colour 255
colour cancel
printer ok
printer cancel
printer "Yard Laser"
popup 2
popup "Move All"
popup cancel
deadline 500
)");
    EXPECT_EQ(user.pendingSteps(), R"(window "Accounts Payable Vendors"
type ?APV:VendorName "Acme \"Best\" Supply"
type ?Browse:1[3,2] "1099"
press ?Insert:2
click ?Browse:1 row 0 column 2 divider shift ctrl
doubleclick ?Browse:1 row 3
rightclick ?APV:Address
mousedown ?Browse:1 row 0 column 2
mousemove ?Browse:1 row 0 column 3
mousemove window
mouseup
key F2
key ?Browse:1 Ctrl+Space
choose ?Browse:1 3
choose ?CurrentTab "&Notes"
drag ?List1 2 ?List2 1 shift
drag ?List1 2 ?List2 0 ctrl
drop window "C:\\a.pdf" "b.pdf"
drop ?Image "x.png"
ticks 5
close
answer 2 "Confirm Delete"
answer 1
file "C:\\out.pdf"
file "a.txt" "b.txt"
file cancel
folder "/tmp/data"
folder cancel
date 3/7/2016
date cancel
colour 255
colour cancel
printer ok
printer cancel
printer "Yard Laser"
popup 2
popup "Move All"
popup cancel
)");
}

TEST(ScriptText, ALineThatDoesNotReadIsRefusedWithItsNumber) {
    struct Case {
        std::string line;
        std::string error;
    };
    for (const Case& c : {Case{"jump ?OK", "script line 2: \"jump\" is not a step: jump ?OK"},
                          Case{"type ?Name \"Acme", "script line 2: a quote is not closed"},
                          Case{"ticks five", "script line 2: \"five\" is not a number"},
                          Case{"key Ctrl+Hyper", "script line 2: \"Ctrl+Hyper\" is not a key"},
                          Case{"press", "script line 2: too few words"},
                          Case{"close now", "script line 2: too many words"},
                          Case{"click ?List row", "script line 2: \"row\" is not a place to click"},
                          Case{"date 2/30/2016", "script line 2: \"2/30/2016\" is not a date"},
                          Case{"printer maybe", "script line 2: printer takes ok, cancel or a quoted printer name"}}) {
        ScriptedUser user;
        try {
            user.read("window \"Vendors\"\n" + c.line + "\n");
            ADD_FAILURE() << c.line;
        } catch (const ScriptFailure& e) {
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
        }
    }
}

TEST(ScriptText, AScriptFileDrivesAWindow) {
    vlmtest::TempDir dir;
    std::string path = (dir.path() / "vendor.script").string();
    std::ofstream(path) << "window Vendors\r\ntype ?Name \"Acme Supply\"\r\npress ?OK\r\nanswer 1 \"Saved\"\r\n";
    ScriptedUser user;
    user.readFile(path);
    Text<20> name;
    Window w(WindowDecl{.title = "Vendors",
                        .controls = {{.kind = Entry, .use = "?Name", .picture = "@s20", .flags = ControlFlag::Upper},
                                     {.kind = Button, .use = "?OK", .text = "&OK"}}});
    w.bind("?Name", name);
    ThreadUserPort port(user);
    vlmtest::runWindow(w, [&](const Event& e) {
        if (e.code == ev::Accepted && e.control == w.number("?OK")) {
            MESSAGE("Saved " + name.str());
            w.post(ev::CloseWindow);
        }
    });
    EXPECT_EQ(name, "ACME SUPPLY") << "an upper-case entry takes what is typed in capitals";
    EXPECT_TRUE(user.finished()) << user.pendingSteps();
    EXPECT_THROW(ScriptedUser().readFile((dir.path() / "missing").string()), ScriptFailure);
}

}  // namespace
