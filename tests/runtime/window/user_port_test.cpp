#include "runtime/window/user_port.h"

#include <thread>

#include <gtest/gtest.h>

#include "runtime/ui/scripted_user.h"
#include "runtime/window/popup_icons.h"

namespace {

TEST(UserPort, WithoutAPortEveryQuestionIsAnError) {
    EXPECT_THROW(rt::MESSAGE("Anyone?"), std::logic_error);
    EXPECT_THROW(rt::POPUP("&Copy|&Paste"), std::logic_error);
    EXPECT_THROW(rt::FILEDIALOG({.title = "Open"}), std::logic_error);
    rt::SETCLIPBOARD("kept");
    EXPECT_EQ(rt::CLIPBOARD(), "kept") << "the clipboard is no question";
}

TEST(UserPort, ThreadPortsDoNotLeakAcrossThreads) {
    rt::ScriptedUser mine;
    mine.answer(1);
    rt::ThreadUserPort port(mine);
    std::thread other([] { EXPECT_THROW(rt::MESSAGE("from another thread"), std::logic_error); });
    other.join();
    EXPECT_EQ(rt::MESSAGE("mine"), 1);
}

TEST(UserPort, TheProcessPortServesThreadsWithoutOneOfTheirOwn) {
    rt::ScriptedUser shared;
    shared.answer(2);
    rt::setProcessUserPort(&shared);
    std::thread other([] { EXPECT_EQ(rt::MESSAGE("from another thread", "", rt::Icon::None, "&Yes|&No"), 2); });
    other.join();
    rt::setProcessUserPort(nullptr);
    EXPECT_TRUE(shared.finished());
}

TEST(UserPort, ButtonCaptionsDropAccessMarks) {
    EXPECT_EQ(rt::buttonCaption("&Yes|&No|&Cancel", 1), "Yes");
    EXPECT_EQ(rt::buttonCaption("&Yes|&No|&Cancel", 3), "Cancel");
    EXPECT_EQ(rt::buttonCaption("&Yes|&No", 3), "");
    EXPECT_EQ(rt::buttonCount("&Yes|&No|&Cancel"), 3);
    EXPECT_EQ(rt::buttonCount("&OK"), 1);
}

TEST(UserPort, PopupItemsReadTheirMarksSeparatorsAndHints) {
    auto items = rt::popupItems("&Copy|~Cu&t|-|+Show &Inactive|Move All\tDrag+Shift+Drop|~+Locked");
    ASSERT_EQ(items.size(), 6u);
    EXPECT_EQ(items[0].text, "&Copy");
    EXPECT_TRUE(items[1].disabled);
    EXPECT_EQ(items[1].text, "Cu&t");
    EXPECT_TRUE(items[2].separator);
    EXPECT_TRUE(items[3].checked);
    EXPECT_EQ(items[3].text, "Show &Inactive");
    EXPECT_EQ(items[4].text, "Move All") << "the hint after the tab is not the item";
    EXPECT_TRUE(items[5].disabled && items[5].checked);
}

TEST(UserPort, PopupItemsShowTheirIconsApart) {
    const char* menu = "[~preview.ico]&Preview|-|~[~print.ico]&Print|Cancel|[unclosed";
    auto items = rt::popupItems(menu);
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(items[0].text, "&Preview");
    EXPECT_TRUE(items[2].disabled);
    EXPECT_EQ(items[2].text, "&Print");
    EXPECT_EQ(items[4].text, "[unclosed") << "a bracket without its end is text";
    EXPECT_EQ(rt::popupIcons(menu), (std::vector<std::string>{"~preview.ico", "", "~print.ico", "", ""}));
}

}  // namespace
