// The scripted user: it answers what the script foresaw and fails at once,
// naming the window and the message, on anything else.

#include "runtime/ui/scripted_user.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "runtime/window/keys.h"
#include "runtime/window/run_window.h"
#include "runtime/window/window.h"

namespace {

using namespace rt;
using enum ControlKind;
using enum ControlFlag;

const WindowDecl kForm{
    .title = "Changing a Vendor  (12  Acme)",
    .procedure = "UpdateAPVendor",
    .controls = {
        {.kind = Sheet, .use = "?CurrentTab"},
        {.kind = Tab, .use = "?Tab:1", .text = "&General", .parent = "?CurrentTab"},
        {.kind = Entry, .use = "?APV:VendorName", .picture = "@s30", .parent = "?Tab:1"},
        {.kind = Entry, .use = "?APV:Balance", .picture = "@n-12.2", .flags = ReadOnly, .parent = "?Tab:1"},
        {.kind = Tab, .use = "?Tab:2", .text = "&Notes", .parent = "?CurrentTab"},
        {.kind = Button, .use = "?Insert:4", .text = "&Insert", .parent = "?Tab:2"},
        {.kind = Tab, .use = "?Tab:3", .text = "Attachments", .flags = Hidden, .parent = "?CurrentTab"},
        {.kind = Button, .use = "?Delete", .text = "&Delete", .flags = Disabled},
        {.kind = Button, .use = "?OK", .text = "&OK"},
    }};

// A form whose buttons ask questions: OK asks to save, Insert asks nothing.
void runForm(const std::function<void(Window&, const Event&)>& more = {}) {
    Window w(kForm);
    vlmtest::runWindow(w, [&](const Event& e) {
        if (more) more(w, e);
        if (e.code == ev::Accepted && e.control == w.number("?OK")) {
            BEEP(Icon::Exclamation);
            if (MESSAGE("Save the changes?|Vendor 12", "Update Vendor", Icon::Question, "&Yes|&No|&Cancel") != 3)
                w.post(ev::CloseWindow);
        }
    });
}

std::string failureOf(ScriptedUser& user, const std::function<void()>& procedure) {
    ThreadUserPort port(user);
    try {
        procedure();
    } catch (const ScriptFailure& e) {
        EXPECT_EQ(activeWindow(), nullptr) << "every window closed on the way out";
        return e.what();
    }
    ADD_FAILURE() << "the script did not fail";
    return "";
}

#define EXPECT_HAS(text, part) EXPECT_NE((text).find(part), std::string::npos) << (text)

TEST(ScriptedUser, AnUnexpectedMessageBoxFailsWithItsTitleTextAndWindow) {
    ScriptedUser user;
    user.window("Changing a Vendor").press("?OK").close();
    std::string failure = failureOf(user, [] { runForm(); });
    EXPECT_HAS(failure, "unexpected message \"Update Vendor\": Save the changes?|Vendor 12");
    EXPECT_HAS(failure, "over window \"Changing a Vendor  (12  Acme)\" (UpdateAPVendor)");
    EXPECT_HAS(failure, "at step 3: close");
    EXPECT_HAS(failure, "| beep Exclamation") << "the transcript's last lines come with the failure";
}

TEST(ScriptedUser, AnUnexpectedWindowFailsWithItsTitle) {
    ScriptedUser user;
    user.window("UpdateAPVendor").choose("?CurrentTab", "Notes").press("?Insert:4");
    std::string failure = failureOf(user, [] {
        runForm([](Window& w, const Event& e) {
            if (e.code == ev::Accepted && e.control == w.number("?Insert:4")) {
                Window note(WindowDecl{.title = "Vendor Note", .procedure = "UpdateNotes"});
                vlmtest::runWindow(note, [](const Event&) {});
            }
        });
    });
    EXPECT_HAS(failure, "unexpected window \"Vendor Note\" (UpdateNotes) over window \"Changing a Vendor");
    EXPECT_HAS(failure, "after the last step (3 taken)");
}

TEST(ScriptedUser, AWindowLeftWaitingAtTheEndOfTheScriptFails) {
    ScriptedUser user;
    user.window("Changing a Vendor").type("?APV:VendorName", "Acme");
    std::string failure = failureOf(user, [] { runForm(); });
    EXPECT_HAS(failure, "window \"Changing a Vendor  (12  Acme)\" (UpdateAPVendor) waits for the user after the script's end");
}

TEST(ScriptedUser, AStepThatCanNeverBecomeDueFailsAtOnceWithoutATimer) {
    ScriptedUser user;
    user.window("Changing a Vendor").answer(1, "Save");
    std::string failure = failureOf(user, [] { runForm(); });
    EXPECT_HAS(failure, "waits for the user, but the script's next step is not for it");
    EXPECT_HAS(failure, "at step 2: answer 1 \"Save\"");
}

TEST(ScriptedUser, AnEndlessRunOfPostedEventsMeetsTheDeadline) {
    ScriptedUser user;
    user.deadline(50).window("Changing a Vendor").choose("?CurrentTab", 2).press("?Insert:4").close();
    std::string failure = failureOf(user, [] {
        runForm([](Window& w, const Event& e) {
            if (e.code == ev::FirstUser || (e.code == ev::Accepted && e.control == w.number("?Insert:4")))
                w.post(ev::FirstUser);
        });
    });
    EXPECT_HAS(failure, "no progress after 50 events in window \"Changing a Vendor");
    EXPECT_HAS(failure, "(last: User 1024)");
}

struct Refusal {
    std::string step;  // what the script does
    std::string failure;
};

class ScriptedUserRefuses : public ::testing::TestWithParam<Refusal> {};

// What a user cannot do, the script cannot do either.
TEST_P(ScriptedUserRefuses, StepsOnControlsTheUserCouldNotUse) {
    ScriptedUser user;
    user.window("Changing a Vendor").read(GetParam().step);
    std::string failure = failureOf(user, [] { runForm(); });
    EXPECT_HAS(failure, GetParam().failure);
}

INSTANTIATE_TEST_SUITE_P(
    Controls, ScriptedUserRefuses,
    ::testing::Values(Refusal{"press ?Missing", "window \"Changing a Vendor  (12  Acme)\" (UpdateAPVendor) has no control ?Missing"},
                      Refusal{"press ?Insert:4", "?Insert:4 of window \"Changing a Vendor"},
                      Refusal{"press ?Delete", "?Delete of window \"Changing a Vendor  (12  Acme)\" (UpdateAPVendor) is disabled"},
                      Refusal{"type ?APV:Balance \"1.00\"", "?APV:Balance of window \"Changing a Vendor  (12  Acme)\" (UpdateAPVendor) is read-only"},
                      Refusal{"type ?OK \"x\"", "nothing can be typed into ?OK"},
                      Refusal{"choose ?CurrentTab \"Attachments\"", "\"Attachments\" cannot be chosen"},
                      Refusal{"choose ?CurrentTab 4", "?CurrentTab of window \"Changing a Vendor  (12  Acme)\" (UpdateAPVendor) has no item 4"},
                      Refusal{"choose ?OK 1", "?OK of window \"Changing a Vendor  (12  Acme)\" (UpdateAPVendor) has nothing to choose"}));

TEST(ScriptedUser, TabsAreChosenByNumberOrByCaptionAndShowTheirControls) {
    ScriptedUser user;
    user.window("Changing a Vendor").choose("?CurrentTab", "Notes").press("?Insert:4").choose("?CurrentTab", 1).close();
    std::vector<std::string> seen;
    ThreadUserPort port(user);
    runForm([&](Window& w, const Event& e) {
        if (e.code == ev::NewSelection || e.code == ev::Accepted) seen.push_back(vlmtest::describe(w, e));
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"NewSelection ?CurrentTab", "Accepted ?Insert:4", "NewSelection ?CurrentTab"}));
}

TEST(ScriptedUser, MessagesAreCheckedAgainstTheirTitleOrTextAndTheirButtons) {
    ScriptedUser wrongText;
    wrongText.window("Changing a Vendor").press("?OK").answer(1, "Delete");
    EXPECT_HAS(failureOf(wrongText, [] { runForm(); }),
               "expected a message with \"Delete\", got message \"Update Vendor\": Save the changes?");
    ScriptedUser noSuchButton;
    noSuchButton.window("Changing a Vendor").press("?OK").answer(4);
    EXPECT_HAS(failureOf(noSuchButton, [] { runForm(); }), "has no button 4");

    ScriptedUser user;
    user.window("Changing a Vendor").press("?OK").answer(3, "Vendor 12").press("?OK").answer(1, "Update");
    ThreadUserPort port(user);
    runForm();
    ASSERT_EQ(user.messages().size(), 2u);
    EXPECT_EQ(user.messages()[0].buttons, "&Yes|&No|&Cancel");
    EXPECT_EQ(std::count(user.transcript().begin(), user.transcript().end(),
                         "message \"Update Vendor\": Save the changes?|Vendor 12 -> Cancel"),
              1);
    EXPECT_TRUE(user.finished());
}

TEST(ScriptedUser, DialogsAreAnsweredInTurn) {
    ScriptedUser user;
    user.answerFiles({"/tmp/a.pdf", "/tmp/b.pdf"})
        .cancelFile()
        .answerFolder("/tmp/data")
        .answerDate(DATE(3, 7, 2016))
        .cancelDate()
        .answerColour(rgb(255, 0, 0))
        .answerPrinter(true)
        .choosePrinter("Yard Laser")
        .answerPrinter(false)
        .answerPopup("Move All")
        .answerPopup(4)
        .dismissPopup();
    ThreadUserPort port(user);
    auto files = userPort().chooseFiles({.title = "Attach", .multiSelect = true});
    EXPECT_EQ(files, (std::vector<std::string>{"/tmp/a.pdf", "/tmp/b.pdf"}));
    EXPECT_EQ(FILEDIALOG({.title = "PDF File Name and Location", .save = true}), std::nullopt);
    EXPECT_EQ(userPort().chooseFolder({.title = "Data Folder"}), "/tmp/data");
    EXPECT_EQ(userPort().chooseDate({}), DATE(3, 7, 2016));
    EXPECT_EQ(userPort().chooseDate({}), std::nullopt);
    EXPECT_EQ(userPort().chooseColour({.title = "Bar Colour"}), 255);
    EXPECT_EQ(userPort().printerSetup({.title = "Printer", .printer = "Office"}), "Office") << "the one offered";
    EXPECT_EQ(userPort().printerSetup({.title = "Printer", .printer = "Office"}), "Yard Laser");
    EXPECT_EQ(userPort().printerSetup({.title = "Printer"}), std::nullopt);
    const std::string menu = "Move Highlighted\tDrag+Drop|Move All\tDrag+Shift+Drop|-|~Copy Highlighted|Copy All";
    EXPECT_EQ(POPUP(menu), 2) << "by its text";
    EXPECT_EQ(POPUP(menu), 4) << "separators are not counted";
    EXPECT_EQ(POPUP(menu), 0);
    EXPECT_TRUE(user.finished());
}

TEST(ScriptedUser, DialogAnswersTheDialogCannotTakeFail) {
    ScriptedUser two;
    two.answerFiles({"/tmp/a.pdf", "/tmp/b.pdf"});
    EXPECT_HAS(failureOf(two, [] { FILEDIALOG({.title = "Open"}); }), "file dialog \"Open\" takes one file");
    ScriptedUser disabled;
    disabled.answerPopup(3);
    EXPECT_HAS(failureOf(disabled, [] { POPUP("Move|Copy|-|~Paste"); }), "\"Paste\" is disabled");
    ScriptedUser wrongKind;
    wrongKind.answerFile("/tmp/a.pdf");
    EXPECT_HAS(failureOf(wrongKind, [] { POPUP("Move|Copy"); }), "unexpected popup \"Move|Copy\"");
}

TEST(ScriptedUser, BeepsAndCursorsAreRecorded) {
    ScriptedUser user;
    ThreadUserPort port(user);
    BEEP(Icon::Exclamation);
    SETCURSOR("wait");
    EXPECT_EQ(user.cursor(), "wait");
    SETCURSOR();
    EXPECT_EQ(user.transcript(), (std::vector<std::string>{"beep Exclamation", "cursor wait", "cursor normal"}));
    SETCLIPBOARD("Acme");
    EXPECT_EQ(CLIPBOARD(), "Acme");
}

TEST(ScriptedUser, AnswersQuestionsInOrder) {
    ScriptedUser script;
    script.answer(2, "View PDF?").answerFile("/tmp/out.pdf").cancelFile().answerPopup(3).dismissPopup();
    ThreadUserPort port(script);
    EXPECT_EQ(MESSAGE("Do you wish to view it?", "View PDF?", Icon::Question, "&Yes|&No"), 2);
    EXPECT_EQ(FILEDIALOG({.title = "PDF File Name and Location", .fileName = "a.pdf", .save = true}), "/tmp/out.pdf");
    EXPECT_EQ(FILEDIALOG({.title = "Again"}), std::nullopt);
    EXPECT_EQ(POPUP("small text|Capitalized Text|ALL CAPS"), 3);
    EXPECT_EQ(POPUP("small text|Capitalized Text|ALL CAPS"), 0);
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_TRUE(script.finished());
    EXPECT_THROW(MESSAGE("Nothing to Print.", "Report Empty"), ScriptFailure);
}

TEST(ScriptedUser, AMessagesIconFileIsRecordedAndCanBeMatched) {
    ScriptedUser user;
    user.answer(1, "~bell.ico").answer(1, "Vendor Note");
    ThreadUserPort port(user);
    EXPECT_EQ(MESSAGE("Call before shipping.", "Vendor Note", "~bell.ico"), 1);
    EXPECT_EQ(MESSAGE("Plain.", "Vendor Note", Icon::Information), 1);
    ASSERT_EQ(user.messages().size(), 2u);
    EXPECT_EQ(user.messages()[0].iconFile, "~bell.ico");
    EXPECT_EQ(user.messages()[1].iconFile, "");
    EXPECT_EQ(user.messages()[1].icon, Icon::Information);
    EXPECT_EQ(user.transcript()[0], "message \"Vendor Note\" [~bell.ico]: Call before shipping. -> OK");
    EXPECT_HAS(failureOf(user.answer(1, "~stop.ico"), [] { MESSAGE("Note.", "Vendor Note", "~bell.ico"); }),
               "expected a message with \"~stop.ico\"");
}

// A script that ends with steps it never played (the procedure returned
// before them) is reported with those steps; a script that failed already,
// or played every step, is not.
TEST(ScriptedUser, AScriptEndingWithStepsNotPlayedIsReported) {
    static std::vector<std::string> reports;
    auto previous = ScriptedUser::setUnplayedStepsHandler([](const std::string& r) { reports.push_back(r); });
    {
        ScriptedUser early;
        early.window("Changing a Vendor").close().inspect([](Window&) {}).answer(1, "Never Asked");
        ThreadUserPort port(early);
        runForm();
    }
    {
        ScriptedUser failed;
        failed.window("Changing a Vendor").press("?OK").press("?OK");
        failureOf(failed, [] { runForm(); });
    }
    {
        ScriptedUser played;
        played.window("Changing a Vendor").close();
        ThreadUserPort port(played);
        runForm();
    }
    ScriptedUser::setUnplayedStepsHandler(previous);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_HAS(reports[0], "the script ended with 2 steps not played (2 played):\ninspect\nanswer 1 \"Never Asked\"\n");
    EXPECT_HAS(reports[0], "| close window \"Changing a Vendor  (12  Acme)\" (UpdateAPVendor)");
}

// The test programs' own handler fails the running test.
TEST(ScriptedUser, InATestAScriptWithStepsNotPlayedFailsTheTest) {
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedUser user;
            user.window("Changing a Vendor").close().press("?OK");
            ThreadUserPort port(user);
            runForm();
        },
        "1 step not played (2 played):\npress ?OK");
}

}  // namespace
