// Dragging rows between two lists by their drag and drop ids, with Shift
// and Ctrl held, and files dropped from the desktop.

#include <gtest/gtest.h>

#include "runtime/ui/scripted_user.h"
#include "runtime/window/keys.h"
#include "runtime/window/run_window.h"
#include "runtime/window/window.h"

namespace {

using namespace rt;
using enum ControlKind;

const WindowDecl kCheckRun{
    .title = "Check Printing",
    .controls = {
        {.kind = List, .use = "?List1", .at = {4, 4, 140, 100}, .columns = {{.width = 140}},
         .drag = {"FromList1"}, .drop = {"FromList2"}},
        {.kind = List, .use = "?List2", .at = {150, 4, 140, 100}, .columns = {{.width = 140}},
         .drag = {"FromList2"}, .drop = {"FromList1"}},
        {.kind = List, .use = "?Other", .columns = {{.width = 50}}, .drag = {"Elsewhere"}},
        {.kind = Image, .use = "?Image", .drop = {"~FILE"}},
    }};

// Moves the dragged row to the other list, before the row it lands on.
struct CheckRun {
    std::vector<std::string> events;
    std::vector<int> heldAtDrop;
    std::vector<std::string> files;

    void run(Window& w) {
        vlmtest::runWindow(w, [&](const Event& e) {
            events.push_back(vlmtest::describe(w, e) + (e.code == ev::Drop || e.code == ev::Drag ? " " + w.dragId() : ""));
            if (e.code != ev::Drop) return;
            heldAtDrop.push_back(w.keyState());
            if (w.dragId() == "~FILE") {
                files = w.droppedFiles();
                return;
            }
            Control& from = w.control(w.dragId() == "FromList1" ? "?List1" : "?List2");
            ListBox& source = from.list();
            ListBox& target = w.control(e.control).list();
            ListRow row = source.row(source.selected);
            source.rows.erase(source.rows.begin() + (source.selected - 1));
            int at = w.mouse().row >= 1 ? w.mouse().row : target.rowCount() + 1;
            target.rows.insert(target.rows.begin() + (at - 1), row);
        });
    }
};

std::vector<std::string> texts(const ListBox& list) {
    std::vector<std::string> t;
    for (const ListRow& r : list.rows) t.push_back(r[0].text);
    return t;
}

TEST(DragDrop, RowsMoveBetweenTwoListsByTheirIdsWithShiftAndCtrl) {
    Window w(kCheckRun);
    w.control("?List1").list().rows = {{{"Acme"}}, {{"Best"}}, {{"Cole"}}};
    ScriptedUser user;
    user.window("Check Printing")
        .drag("?List1", 2, "?List2")
        .drag("?List1", 1, "?List2", 1, keys::Shift | keys::Ctrl)
        .drag("?List2", 2, "?List1", 0, keys::Ctrl)
        .inspect([](Window& open) {
            EXPECT_EQ(texts(open.control("?List1").list()), (std::vector<std::string>{"Cole", "Best"}));
            EXPECT_EQ(texts(open.control("?List2").list()), (std::vector<std::string>{"Acme"}));
        })
        .close();
    ThreadUserPort port(user);
    CheckRun run;
    run.run(w);
    EXPECT_EQ(run.heldAtDrop, (std::vector<int>{0, keys::Shift | keys::Ctrl, keys::Ctrl}));
    std::vector<std::string> firstDrag(run.events.begin() + 3, run.events.begin() + 6);
    EXPECT_EQ(firstDrag, (std::vector<std::string>{"NewSelection ?List1", "Drag ?List1 FromList1", "Drop ?List2 FromList1"}))
        << "the dragged row is selected first; the source hears of the drag before the target of the drop";
    EXPECT_TRUE(user.finished()) << user.pendingSteps();
}

TEST(DragDrop, AListThatTakesNoneOfTheIdsIgnoresTheDrop) {
    Window w(kCheckRun);
    w.control("?List1").list().rows = {{{"Acme"}}};
    w.control("?Other").list().rows = {{{"X"}}};
    ScriptedUser user;
    user.window("Check Printing").drag("?List1", 1, "?List1").drag("?Other", 1, "?List2").close();
    ThreadUserPort port(user);
    CheckRun run;
    run.run(w);
    EXPECT_TRUE(run.heldAtDrop.empty());
    EXPECT_EQ(std::count_if(run.events.begin(), run.events.end(),
                            [](const std::string& e) { return e.starts_with("Drag") || e.starts_with("Drop"); }),
              0);
}

TEST(DragDrop, FilesDropOnlyWhereFilesAreTaken) {
    Window w(kCheckRun);
    ScriptedUser user;
    user.window("Check Printing")
        .dropFiles("", {"/tmp/refused.pdf"})
        .inspect([](Window& open) { open.dropIds = {"~FILE"}; })
        .dropFiles("", {"/tmp/a.pdf", "/tmp/b.pdf"})
        .dropFiles("?Image", {"/tmp/c.png"})
        .close();
    ThreadUserPort port(user);
    CheckRun run;
    run.run(w);
    EXPECT_EQ(std::count(run.events.begin(), run.events.end(), "Drop ~FILE"), 1) << "the window only once it took files";
    EXPECT_EQ(std::count(run.events.begin(), run.events.end(), "Drop ?Image ~FILE"), 1);
    EXPECT_EQ(run.files, std::vector<std::string>{"/tmp/c.png"});
}

TEST(DragDrop, TheScriptFailsOnARowTheListDoesNotHave) {
    Window w(kCheckRun);
    ScriptedUser user;
    user.window("Check Printing").drag("?List1", 1, "?List2");
    ThreadUserPort port(user);
    CheckRun run;
    try {
        run.run(w);
        FAIL();
    } catch (const ScriptFailure& e) {
        EXPECT_NE(std::string(e.what()).find("?List1 of window \"Check Printing\" has no row 1"), std::string::npos)
            << e.what();
    }
}

}  // namespace
