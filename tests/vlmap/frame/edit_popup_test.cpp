// The edit menu of the right mouse button: which items it offers, where it
// refuses, and what Copy, Cut and Paste do to the entry and the clipboard.

#include "vlmap/frame/edit_popup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/ui/scripted_user.h"
#include "runtime/window/keys.h"
#include "runtime/window/run_window.h"
#include "runtime/window/window.h"

namespace {

using namespace rt;
using enum ControlKind;
using enum ControlFlag;

// A label right of ?Name whose click lands at `x + 1`: at 139 the mouse is on
// the entry's right edge, at 140 just past it.
WindowDecl formWithLabelAt(int x) {
    return {.title = "Remit-To Address",
            .alerts = {keys::MouseRight},
            .controls = {
                {.kind = Prompt, .use = "?Name:Prompt", .text = "Name:", .at = {4, 4, 30, 10}},
                {.kind = Entry, .use = "?Name", .at = {40, 4, 100, 12}, .picture = "@s40"},
                {.kind = Prompt, .use = "?Beside", .text = "x", .at = {x, 4, 8, 10}},
                {.kind = Entry, .use = "?Code", .at = {40, 20, 40, 12}, .picture = "@s10", .flags = Upper},
                {.kind = Entry, .use = "?Long", .at = {40, 36, 100, 12}},
                {.kind = Spin, .use = "?Days", .at = {40, 52, 30, 12}, .picture = "@n3", .range = {0, 999}},
                {.kind = Check, .use = "?Active", .text = "Active", .at = {4, 68, 40, 10}},
                {.kind = List, .use = "?List", .at = {4, 80, 100, 40}, .columns = {{.header = "Name", .width = 60}}},
                {.kind = Button, .use = "?OK", .text = "&OK", .at = {4, 124, 40, 14}},
                {.kind = Combo, .use = "?Terms", .at = {40, 140, 60, 12}, .picture = "@s20", .from = "Net 30|Net 10"},
            }};
}

// The window answers a right click with EditPopup, as the module's windows do.
struct EditForm {
    std::string name, code, longText;
    int days = 0;
    std::string extras;
    int labelX = 200;
    std::vector<int> answers;

    void run() {
        Window w(formWithLabelAt(labelX));
        w.bind("?Name", name);
        w.bind("?Code", code);
        w.bind("?Long", longText);
        w.bind("?Days", days);
        vlmtest::runWindow(w, [&](const Event& e) {
            if (e.code == ev::AlertKey && w.keyCode() == keys::MouseRight) answers.push_back(vlmap::EditPopup(w, extras));
        });
    }
};

// The popup menus shown, as the transcript has them.
std::vector<std::string> popups(const ScriptedUser& user) {
    std::vector<std::string> shown;
    for (const std::string& line : user.transcript())
        if (line.starts_with("popup ")) shown.push_back(line);
    return shown;
}

// Selects characters `start` to `end` of a control (end 0: the caret only).
std::function<void(Window&)> selection(std::string control, int start, int end) {
    return [=](Window& w) {
        w.control(control).selStart = start;
        w.control(control).selEnd = end;
    };
}

TEST(EditPopup, OffersItsItemsByTheSelectionTheClipboardAndTheExtraItems) {
    struct Case {
        const char* what;
        int selEnd;
        const char* clipboard;
        const char* extras;
        const char* menu;  // nullptr: no menu
    } cases[] = {
        {"selection, clipboard", 4, "Tools", "", "&Copy|Cu&t|&Paste"},
        {"selection, empty clipboard", 4, "", "", "&Copy|Cu&t|~&Paste"},
        {"caret, clipboard", 0, "Tools", "", "~&Copy|~Cu&t|&Paste"},
        {"caret, blank clipboard", 0, "   ", "", nullptr},
        {"caret, empty clipboard", 0, "", "", nullptr},
        {"caret, empty clipboard, extra items", 0, "", "Proper Case|~Upper Case",
         "~&Copy|~Cu&t|~&Paste|-|Proper Case|~Upper Case"},
        {"selection, clipboard, extra items", 4, "Tools", "Proper Case", "&Copy|Cu&t|&Paste|-|Proper Case"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedUser user;
        user.setClipboard(c.clipboard);
        user.window("Remit-To Address").type("?Name", "Acme Supply").inspect(selection("?Name", 1, c.selEnd));
        user.rightClick("?Name");
        if (c.menu) user.dismissPopup();
        user.close();
        ThreadUserPort port(user);
        EditForm form;
        form.extras = c.extras;
        form.run();
        EXPECT_EQ(form.answers, std::vector<int>{-1}) << "nothing shown or the menu dismissed";
        EXPECT_EQ(popups(user), c.menu ? std::vector<std::string>{"popup \"" + std::string(c.menu) + "\""}
                                       : std::vector<std::string>{});
        EXPECT_EQ(form.name, "Acme Supply");
        EXPECT_EQ(user.clipboard(), c.clipboard);
    }
}

TEST(EditPopup, SpinsAndCombosAreTextEntriesButOtherControlsSwallowTheClickWithoutAMenu) {
    ScriptedUser user;
    user.setClipboard("12");
    user.window("Remit-To Address")
        .press("?Days").rightClick("?Days").dismissPopup()
        .press("?Terms").rightClick("?Terms").dismissPopup()
        .press("?OK").rightClick("?OK")
        .press("?Active").rightClick("?Active")
        .press("?List").rightClick("?List")
        .close();
    ThreadUserPort port(user);
    EditForm form;
    form.run();
    EXPECT_EQ(form.answers, (std::vector<int>{-1, -1, 0, 0, 0}));
    EXPECT_EQ(popups(user).size(), 2u);
}

TEST(EditPopup, TheMouseMustBeOnTheFocusedEntryItsEdgesIncluded) {
    struct Case {
        int labelX;
        bool onTheEntry;
    } cases[] = {{139, true}, {140, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.labelX);
        ScriptedUser user;
        user.setClipboard("Tools");
        user.window("Remit-To Address").press("?Name").rightClick("?Beside");
        if (c.onTheEntry) user.dismissPopup();
        user.rightClick("?Name:Prompt").rightClick("?Code").close();
        ThreadUserPort port(user);
        EditForm form;
        form.labelX = c.labelX;
        form.run();
        EXPECT_EQ(form.answers, (std::vector<int>{-1, -1, -1})) << "the prompt and the other entry are off it";
        EXPECT_EQ(popups(user).size(), c.onTheEntry ? 1u : 0u);
    }
}

TEST(EditPopup, CopyPutsTheSelectionOnTheClipboardWithoutTrailingBlanks) {
    ScriptedUser user;
    user.setClipboard("old");
    user.window("Remit-To Address")
        .type("?Name", "Acme Supply")
        .inspect(selection("?Name", 1, 5))
        .rightClick("?Name").answerPopup("Copy")
        .inspect([](Window& w) {
            EXPECT_EQ(w.control("?Name").selStart, 1);
            EXPECT_EQ(w.control("?Name").selEnd, 5) << "the selection stays";
        })
        .close();
    ThreadUserPort port(user);
    EditForm form;
    form.run();
    EXPECT_EQ(form.answers, std::vector<int>{0});
    EXPECT_EQ(user.clipboard(), "Acme");
    EXPECT_EQ(form.name, "Acme Supply");
}

TEST(EditPopup, CutTakesTheSelectionOutAndLeavesTheCaretWhereItStarted) {
    struct Case {
        const char* text;
        int start, end;
        const char* clipboard;
        const char* left;
    } cases[] = {
        {"Acme Supply", 6, 11, "Supply", "Acme"},
        {"Acme Supply Co", 6, 12, "Supply ", "Acme Co"},
        {"Acme Supply", 1, 1, "A", "cme Supply"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ScriptedUser user;
        user.window("Remit-To Address")
            .type("?Name", c.text)
            .inspect(selection("?Name", c.start, c.end))
            .rightClick("?Name").answerPopup("Cut")
            .inspect([&](Window& w) {
                EXPECT_EQ(w.control("?Name").text, c.left);
                EXPECT_EQ(w.control("?Name").selStart, c.start);
                EXPECT_EQ(w.control("?Name").selEnd, 0);
            })
            .close();
        ThreadUserPort port(user);
        EditForm form;
        form.run();
        EXPECT_EQ(form.answers, std::vector<int>{0});
        EXPECT_EQ(user.clipboard(), c.clipboard);
        EXPECT_EQ(form.name, c.left) << "the variable takes the change";
    }
}

TEST(EditPopup, PasteReplacesTheSelectionOrGoesInAtTheCaret) {
    const std::string thousand(1000, 'a');
    struct Case {
        const char* what;
        const char* control;
        std::string text;
        int start, end;
        std::string clipboard;
        std::string result;
        int caret;
    } cases[] = {
        {"caret at the first position", "?Name", "Supply", 1, 0, "Acme ", "AcmeSupply", 5},
        {"over a selection", "?Name", "Acme Supply", 6, 11, "Tools", "Acme Tools", 11},
        {"behind the text", "?Name", "Acme", 5, 0, " Inc", "Acme Inc", 9},
        {"into an upper-case entry", "?Code", "AB", 3, 0, "xy-9", "ABXY-9", 7},
        {"past 1024 characters", "?Long", thousand, 1001, 0, std::string(100, 'b'),
         thousand + std::string(24, 'b'), 1101},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedUser user;
        user.setClipboard(c.clipboard);
        user.window("Remit-To Address")
            .type(c.control, c.text)
            .inspect(selection(c.control, c.start, c.end))
            .rightClick(c.control).answerPopup("Paste")
            .inspect([&](Window& w) {
                EXPECT_EQ(w.control(c.control).text, c.result);
                EXPECT_EQ(w.control(c.control).selStart, c.caret);
                EXPECT_EQ(w.control(c.control).selEnd, 0);
            })
            .close();
        ThreadUserPort port(user);
        EditForm form;
        form.run();
        EXPECT_EQ(form.answers, std::vector<int>{0});
        EXPECT_EQ(user.clipboard(), c.clipboard) << "the clipboard keeps its own text and case";
    }
}

TEST(EditPopup, AnExtraItemAnswersItsNumberAmongTheExtraItems) {
    ScriptedUser user;
    user.window("Remit-To Address")
        .type("?Name", "Acme")
        .rightClick("?Name").answerPopup("Upper Case")
        .rightClick("?Name").answerPopup("Proper Case")
        .close();
    ThreadUserPort port(user);
    EditForm form;
    form.extras = "Proper Case|-|Upper Case";
    form.run();
    EXPECT_EQ(form.answers, (std::vector<int>{2, 1})) << "separators are not counted";
    EXPECT_EQ(form.name, "Acme");
}

}  // namespace
