// The popup menu: items with their marks, separators, names, the answer,
// and items that press a button of the window.

#include <gtest/gtest.h>

#include "classlib/popup_class.h"
#include "runtime/ui/scripted_user.h"
#include "runtime/window/keys.h"
#include "runtime/window/run_window.h"
#include "runtime/window/window.h"

namespace {

using enum rt::ControlKind;

class PopupTest : public ::testing::Test {
protected:
    void TearDown() override { EXPECT_TRUE(user.finished()) << user.pendingSteps(); }
    // The menu as the user was shown it last.
    std::string lastMenu() const {
        for (auto line = user.transcript().rbegin(); line != user.transcript().rend(); ++line)
            if (line->starts_with("popup ")) return *line;
        return {};
    }

    rt::ScriptedUser user;
    rt::ThreadUserPort port{user};
    cl::PopupClass popup;
};

TEST_F(PopupTest, ShowsItemsWithTheirMarksAndAnswersTheNameChosen) {
    EXPECT_EQ(popup.AddItem("&Insert"), "Insert");
    EXPECT_EQ(popup.AddItem("~&Change"), "Change");
    popup.AddItem("-");
    EXPECT_EQ(popup.AddItem("+Show Inactive", "Inactive"), "Inactive");
    EXPECT_EQ(popup.GetItems(), 4);
    EXPECT_FALSE(popup.GetItemEnabled("Change"));
    EXPECT_TRUE(popup.GetItemChecked("Inactive"));

    user.answerPopup(3).answerPopup("Insert").dismissPopup();
    EXPECT_EQ(popup.Ask(), "Inactive");  // the separator is not counted
    EXPECT_EQ(lastMenu(), "popup \"&Insert|~&Change|-|+Show Inactive\" -> Show Inactive");
    EXPECT_EQ(popup.Ask(), "Insert");
    EXPECT_EQ(popup.Ask(), "");
}

TEST_F(PopupTest, EnableAndCheckChangeWhatIsShown) {
    popup.AddItem("~&Change");
    popup.AddItem("Show Inactive");
    popup.SetItemEnable("Change", true);
    popup.SetItemCheck("Show Inactive", true);
    user.answerPopup("Change");
    EXPECT_EQ(popup.Ask(), "Change");
    EXPECT_EQ(lastMenu(), "popup \"&Change|+Show Inactive\" -> Change");

    popup.SetItemEnable("Change", false);
    popup.SetItemCheck("Show Inactive", false);
    user.answerPopup("Show Inactive");
    popup.Ask();
    EXPECT_EQ(lastMenu(), "popup \"~&Change|Show Inactive\" -> Show Inactive");
}

TEST_F(PopupTest, NamesMustBeKnownAndUnique) {
    popup.AddItem("&Insert");
    EXPECT_THROW(popup.AddItem("Insert"), std::invalid_argument);
    EXPECT_THROW(popup.SetItemEnable("Delete", true), std::invalid_argument);
    EXPECT_THROW(popup.GetItemChecked("-"), std::invalid_argument);
    popup.Kill();
    EXPECT_EQ(popup.GetItems(), 0);
    EXPECT_EQ(popup.Ask(), "");  // an empty menu is not shown
}

// A right click on the list opens its menu; "SendTo" presses the button,
// and is shown disabled while the button is.
TEST_F(PopupTest, MimickingItemPressesItsButtonWhileItCanBePressed) {
    const rt::WindowDecl decl{
        .title = "Vendors",
        .controls = {{.kind = List, .use = "?List", .columns = {{.width = 50}}, .alerts = {rt::keys::MouseRight}},
                     {.kind = Button, .use = "?SendTo", .tip = "Send List Contents To..."},
                     {.kind = Button, .use = "?Close", .text = "Close"}}};
    rt::Window w(decl);
    popup.Init(w);
    popup.AddItem("&Insert");
    if (popup.GetItems() > 0) popup.AddItem("-");
    EXPECT_EQ(popup.AddItemMimic("SendTo", w.number("?SendTo")), "SendTo");

    int sent = 0;
    user.window("Vendors")
        .rightClick("?List")
        .answerPopup("Send List Contents To...")
        .inspect([&](rt::Window& w) {
            EXPECT_EQ(sent, 1);
            w.control("?SendTo").disabled = true;
        })
        .rightClick("?List")
        .answerPopup("Insert")
        .press("?Close");
    std::string chosen;
    vlmtest::runWindow(w, [&](const rt::Event& e) {
        if (e.code == rt::ev::AlertKey && e.control == w.number("?List")) chosen = popup.Ask();
        if (e.code != rt::ev::Accepted) return;
        if (e.control == w.number("?SendTo")) ++sent;
        if (e.control == w.number("?Close")) w.post(rt::ev::CloseWindow);
    });
    EXPECT_EQ(sent, 1);
    EXPECT_EQ(chosen, "Insert");
    EXPECT_EQ(lastMenu(), "popup \"&Insert|-|~Send List Contents To...\" -> Insert");
}

}  // namespace
