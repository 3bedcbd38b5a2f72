// Controls showing program variables: DISPLAY formats them with the
// control's picture, UPDATE reads the text back, CHANGE does both.

#include <gtest/gtest.h>

#include "runtime/date.h"
#include "runtime/decimal.h"
#include "runtime/text.h"
#include "runtime/ui/scripted_user.h"
#include "runtime/window/keys.h"
#include "runtime/window/run_window.h"
#include "runtime/window/window.h"

namespace {

using namespace rt;
using enum ControlKind;

WindowDecl entryWith(std::string picture) {
    return {.title = "T", .controls = {{.kind = Entry, .use = "?Field", .picture = std::move(picture)}}};
}

template <class T>
std::string shown(T& variable, const std::string& picture) {
    Window w(entryWith(picture));
    w.bind("?Field", variable);
    w.display();
    return w.control("?Field").text;
}

TEST(WindowVariables, DisplayFormatsEachKindOfVariableWithThePicture) {
    Text<20> name = "Acme Supply";
    Dec<15, 2> amount = Decimal::fromText("-1234.5");
    Decimal rate = Decimal::fromText("7.125");
    Date invoiceDate = DATE(3, 7, 2016);
    unsigned char active = 1;
    long vendorId = 1234;
    double factor = 2.5;
    std::string free = "free text";
    EXPECT_EQ(shown(name, "@s12"), "Acme Supply ");
    EXPECT_EQ(shown(amount, "@n-12.2"), "   -1,234.50");
    EXPECT_EQ(shown(rate, "@n7.3"), "  7.125");
    EXPECT_EQ(shown(invoiceDate, "@d1"), "  3/7/16");
    EXPECT_EQ(shown(active, "@n1"), "1");
    EXPECT_EQ(shown(vendorId, "@n_6"), "  1234");
    EXPECT_EQ(shown(factor, "@n5.1"), "  2.5");
    EXPECT_EQ(shown(free, ""), "free text") << "no picture: the plain value";
    EXPECT_EQ(shown(vendorId, ""), "1234");
}

struct Typed {
    std::string picture;
    std::string typed;
    bool reads;
    std::string stored;  // the variable's plain value afterwards
};

class WindowVariablesRead : public ::testing::TestWithParam<Typed> {};

TEST_P(WindowVariablesRead, UpdateReadsTypedTextOrLeavesTheVariable) {
    const Typed& t = GetParam();
    Dec<9, 2> amount = Decimal::fromText("5.00");
    Window w(entryWith(t.picture));
    w.bind("?Field", amount);
    w.control("?Field").text = t.typed;
    EXPECT_EQ(w.update(w.number("?Field")), t.reads);
    EXPECT_EQ(amount.value().toText(), t.stored);
}

INSTANTIATE_TEST_SUITE_P(Amounts, WindowVariablesRead,
                         ::testing::Values(Typed{"@n-12.2", "$1,234.56", true, "1234.56"},
                                           Typed{"@n-12.2", "(12.00)", true, "-12.00"},
                                           Typed{"@n-12.2", "", true, "0.00"},
                                           Typed{"@n-12.2", "12.345", false, "5.00"},
                                           Typed{"@n-12.2", "abc", false, "5.00"},
                                           Typed{"@n-15.2", "12345678.00", false, "5.00"},
                                           Typed{"", "7.5", true, "7.50"},
                                           Typed{"", "seven", false, "5.00"}));

// A value finer or wider than its picture is shown rounded or as '#'s;
// reading the untouched entry back keeps the value itself, and only what
// the user types replaces it.
TEST(WindowVariables, AnEntryNotTypedOverKeepsItsVariable) {
    struct Case {
        const char* value;
        const char* shows;
    };
    for (const Case c : {Case{"1.234567", "  1.23"}, Case{"100000", "######"}, Case{"-0.004", "      "}}) {
        SCOPED_TRACE(c.value);
        Decimal rate = Decimal::fromText(c.value);
        Window w(entryWith("@n-6.2b"));
        w.bind("?Field", rate);
        w.display();
        EXPECT_EQ(w.control("?Field").text, c.shows);
        EXPECT_TRUE(w.update());
        EXPECT_EQ(rate, Decimal::fromText(c.value));
        EXPECT_TRUE(w.change(1, "2"));
        EXPECT_EQ(rate.toText(), "2.00");
    }
}

TEST(WindowVariables, IntegersRefuseValuesTheyCannotHold) {
    unsigned char flag = 1;
    Window w(entryWith("@n5"));
    w.bind("?Field", flag);
    for (const char* typed : {"256", "-1", "1.5"}) {
        w.control("?Field").text = typed;
        EXPECT_FALSE(w.update(1)) << typed;
        EXPECT_EQ(flag, 1) << typed;
    }
    w.control("?Field").text = "255";
    EXPECT_TRUE(w.update(1));
    EXPECT_EQ(flag, 255);
}

TEST(WindowVariables, DatesReadWhatAClerkTypes) {
    Date d = 0;
    Window w(entryWith("@d1b"));
    w.bind("?Field", d);
    EXPECT_TRUE(w.change(1, "3/7/2016"));
    EXPECT_EQ(d, DATE(3, 7, 2016));
    EXPECT_FALSE(w.change(1, "the seventh"));
    EXPECT_EQ(d, DATE(3, 7, 2016));
    EXPECT_TRUE(w.change(1, ""));
    EXPECT_EQ(d, 0);
    w.display(1);
    EXPECT_EQ(w.control(1).text, "        ");
}

const WindowDecl kChoices{
    .title = "T",
    .controls = {
        {.kind = Check, .use = "?Active", .text = "Active"},
        {.kind = Check, .use = "?DBA", .text = "DBA", .value = "Y", .offValue = "N"},
        {.kind = Option, .use = "?Type"},
        {.kind = Radio, .use = "?Type:1", .text = "Vendor", .parent = "?Type", .value = "V"},
        {.kind = Radio, .use = "?Type:2", .text = "Subcontractor", .parent = "?Type", .value = "S"},
        {.kind = Option, .use = "?Print1099"},
        {.kind = Radio, .text = "Don't Print 1099", .parent = "?Print1099", .value = "0"},
        {.kind = Radio, .text = "Print 1099-MISC", .parent = "?Print1099", .value = "1"},
        {.kind = DropList, .use = "?PayType", .from = "No Preference|Open|Paid by Handwritten Check"},
        {.kind = Sheet, .use = "?Sheet"},
        {.kind = Tab, .text = "One", .parent = "?Sheet"},
        {.kind = Tab, .text = "Two", .parent = "?Sheet"},
    }};

TEST(WindowVariables, CheckBoxesOptionsDropListsAndSheetsShowAndTakeTheirValues) {
    int active = 1;
    Text<1> dba = "N";
    Text<1> type = "S";
    Dec<3, 0> print1099 = 1;
    Text<25> payType = "Open";
    int tab = 2;
    Window w(kChoices);
    w.bind("?Active", active);
    w.bind("?DBA", dba);
    w.bind("?Type", type);
    w.bind("?Print1099", print1099);
    w.bind("?PayType", payType);
    w.bind("?Sheet", tab);
    w.display();
    EXPECT_TRUE(w.control("?Active").checked);
    EXPECT_FALSE(w.control("?DBA").checked);
    EXPECT_EQ(w.choice(w.number("?Type")), 2);
    EXPECT_EQ(w.choice(w.number("?Print1099")), 2) << "numbers compare as numbers";
    EXPECT_EQ(w.choice(w.number("?PayType")), 2);
    EXPECT_EQ(w.choice(w.number("?Sheet")), 2);

    w.control("?Active").checked = false;
    w.control("?DBA").checked = true;
    w.control("?Type").choice = 1;
    w.control("?Print1099").choice = 1;
    EXPECT_TRUE(w.update());
    EXPECT_EQ(active, 0);
    EXPECT_EQ(dba, "Y");
    EXPECT_EQ(type, "V");
    EXPECT_EQ(print1099.value(), Decimal(0));

    EXPECT_TRUE(w.change(w.number("?PayType"), "Paid by Handwritten Check"));
    EXPECT_EQ(payType, "Paid by Handwritten Check");
    EXPECT_EQ(w.choice(w.number("?PayType")), 3);
    EXPECT_TRUE(w.change(w.number("?Type"), "S"));
    EXPECT_EQ(w.choice(w.number("?Type")), 2);
    type = "X";
    w.display(w.number("?Type"));
    EXPECT_EQ(w.choice(w.number("?Type")), 0) << "a value no radio has chooses none";
}

TEST(WindowVariables, TheUserChangesThemByTypingSpinningAndChoosing) {
    const WindowDecl decl{
        .title = "Check Printing",
        .controls = {
            {.kind = Spin, .use = "?PostingFP", .picture = "@n3", .flags = ControlFlag::Immediate, .range = {1, 12, 1}},
            {.kind = Spin, .use = "?Copies", .picture = "@n3", .range = {1, 9, 2}},
            {.kind = DropList, .use = "?PrintHeight", .from = "Highest|Higher|Normal|Lower|Lowest"},
            {.kind = Entry, .use = "?Name", .picture = "@s30", .flags = ControlFlag::Capitalise},
        }};
    unsigned short period = 11;
    int copies = 1;
    Text<7> height = "Normal";
    Text<30> name;
    ScriptedUser user;
    user.window("Check Printing")
        .key("?PostingFP", keys::Up)
        .key("?PostingFP", keys::Up)
        .key("?Copies", keys::Up)
        .key("?Copies", keys::Down)
        .key("?Copies", keys::Down)
        .choose("?PrintHeight", "Lower")
        .key("?PrintHeight", keys::Up)
        .type("?Name", "mc donald's  STEEL co")
        .close();
    ThreadUserPort port(user);
    Window w(decl);
    w.bind("?PostingFP", period);
    w.bind("?Copies", copies);
    w.bind("?PrintHeight", height);
    w.bind("?Name", name);
    std::vector<std::string> seen;
    vlmtest::runWindow(w, [&](const Event& e) {
        if (e.code == ev::Accepted || e.code == ev::NewSelection) seen.push_back(vlmtest::describe(w, e));
    });
    EXPECT_EQ(period, 12) << "a spin stops at the end of its range, and a step beyond it changes nothing";
    EXPECT_EQ(copies, 1) << "3, then back down to 1, never below";
    EXPECT_EQ(height, "Normal");
    EXPECT_EQ(name, "Mc Donald's  Steel Co");
    EXPECT_EQ(seen, (std::vector<std::string>{"NewSelection ?PostingFP", "Accepted ?PostingFP", "NewSelection ?Copies",
                                              "NewSelection ?Copies", "NewSelection ?PrintHeight",
                                              "Accepted ?PrintHeight", "NewSelection ?PrintHeight",
                                              "Accepted ?PrintHeight", "Accepted ?Name"}))
        << "only an immediate spin is accepted at every step";
}

TEST(WindowVariables, ControlsWithoutAVariableKeepTheirText) {
    Window w(kChoices);
    w.control("?PayType").text = "typed";
    w.display();
    EXPECT_EQ(w.control("?PayType").text, "typed");
    EXPECT_TRUE(w.update());
}

}  // namespace
