#include "runtime/store/bind.h"

#include <cstdint>
#include <latch>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

using namespace rt;

namespace {

std::string eval(std::string_view text) { return Filter::compile(text).evaluate().text(); }

TEST(Bind, ReadsEachKindOfVariableWhenEvaluated) {
    BindScope scope;
    int i = 1;
    long l = -2;
    std::uint8_t byte = 1;
    std::uint32_t vendorId = 4000000000u;
    Decimal d = Decimal::fromText("1.25");
    Dec<15, 2> money = Decimal::fromText("10.50");
    std::string s = "abc  ";
    Text<10> t = "Acme";
    double r = 0.1;
    const int fixed = 7;
    BIND("I", i);
    BIND("L", l);
    BIND("ShowActive", byte);
    BIND("VendorID", vendorId);
    BIND("D", d);
    BIND("LOC:Money", money);
    BIND("S", s);
    BIND("T", t);
    BIND("R", r);
    BIND("Fixed", fixed);
    BIND("Computed", [&] { return FilterValue(Decimal(i * 100)); });

    struct Case {
        const char* text;
        const char* before;
        const char* after;
    };
    const Case cases[] = {
        {"I", "1", "2"},
        {"L", "-2", "-3"},
        {"showactive", "1", "0"},
        {"VendorID", "4000000000", "4000000001"},
        {"D", "1.25", "2.25"},
        {"loc:money", "10.5", "11.5"},
        {"S & '|'", "abc  |", "x|"},
        {"T", "Acme", "Zenith"},
        {"R = 0.1", "1", "0"},
        {"R = 0.3", "0", "1"},  // 0.1 + 0.2 as the number it shows
        {"Fixed", "7", "7"},
        {"Computed", "100", "200"},
    };
    std::vector<Filter> filters;
    for (const Case& c : cases) {
        filters.push_back(Filter::compile(c.text));
        EXPECT_EQ(filters.back().evaluate().text(), c.before) << c.text;
    }
    i = 2;
    l = -3;
    byte = 0;
    ++vendorId;
    d = d + 1;
    money = money.value() + 1;
    s = "x";
    t = "Zenith";
    r = r + 0.2;
    for (std::size_t k = 0; k < filters.size(); ++k)
        EXPECT_EQ(filters[k].evaluate().text(), cases[k].after) << cases[k].text;
}

TEST(Bind, RealsReadAsTheNumberTheyShow) {
    BindScope scope;
    double r = 0;
    BIND("R", r);
    Filter f = Filter::compile("R & ''");
    struct Case {
        double value;
        const char* shown;
    };
    for (Case c : {Case{1.0 / 3, "0.333333333333333"}, Case{-2.5, "-2.5"}, Case{123456.789, "123456.789"},
                   Case{0.000125, "0.000125"}, Case{1e20, "100000000000000000000"}}) {
        r = c.value;
        EXPECT_EQ(f.evaluate().text(), c.shown) << c.value;
    }
}

TEST(Bind, ScopesHideAndRestoreBinds) {
    BindScope outerScope;
    int outer = 1, inner = 2, local = 3;
    BIND("X", outer);
    Filter x = Filter::compile("X");
    {
        BindScope procedure;
        BIND("X", inner);
        BIND("Local", local);
        EXPECT_EQ(x.evaluate().text(), "2");
        EXPECT_EQ(eval("X + Local"), "5");
        Filter usesLocal = Filter::compile("Local");
        {
            BindScope nested;
            EXPECT_EQ(usesLocal.evaluate().text(), "3");  // outer scopes stay visible
        }
        x = usesLocal;
    }
    // The procedure returned: its binds are gone, the outer one is back.
    EXPECT_EQ(eval("X"), "1");
    EXPECT_THROW(x.evaluate(), FilterError);
    EXPECT_THROW(Filter::compile("Local"), FilterError);
    EXPECT_EQ(findBind("local"), nullptr);
}

TEST(Bind, BindingANameAgainInOneScopeReplacesIt) {
    BindScope scope;
    int a = 1, b = 2;
    BIND("N", a);
    BIND("n", b);
    EXPECT_EQ(eval("N"), "2");
    {
        BindScope inner;
        BIND("N", a);
    }
    // Had the second bind been added beside the first, popping would not
    // matter; it replaced it, so N still reads b.
    EXPECT_EQ(eval("N"), "2");
}

TEST(Bind, RefusesWhatCannotBeAName) {
    BindScope scope;
    int v = 0;
    for (const char* name : {"", "Show Active", "1st", "AND", "not", "A-B", "x'y"})
        EXPECT_THROW(BIND(name, v), FilterError) << name;
    EXPECT_THROW(BIND("Empty", FilterReader()), FilterError);
    EXPECT_NO_THROW(BIND("LOC:EmpCode_2", v));
}

TEST(Bind, FieldsOfTheCallerComeBeforeBinds) {
    BindScope scope;
    struct Names : FilterNames {
        FilterReader find(std::string_view name) const override {
            if (name == "NOTE:DATE") return [] { return FilterValue(Decimal(80000)); };
            return {};
        }
    } names;
    int date = 1;
    BIND("NOTE:Date", date);
    EXPECT_EQ(Filter::compile("NOTE:Date", &names).evaluate().text(), "80000");
    EXPECT_EQ(Filter::compile("NOTE:Date").evaluate().text(), "1");
}

// Both threads bind the same name to their own variable, then evaluate at
// the same time; each must only ever see its own value.
TEST(Bind, ThreadsNeverSeeEachOthersBinds) {
    constexpr int kRounds = 20000;
    std::latch bothBound(2);
    Filter shared = [] {
        BindScope scope;
        int mine = 0;
        BIND("Who", mine);
        return Filter::compile("Who * 10 + 1");
    }();
    int mismatches[2] = {0, 0};
    auto run = [&](int who, int& bad) {
        BindScope procedure;
        int value = who;
        BIND("Who", value);
        Filter own = Filter::compile("Who = " + std::to_string(who));
        bothBound.arrive_and_wait();
        for (int k = 0; k < kRounds; ++k) {
            if (!own.matches()) ++bad;
            if (shared.evaluate().text() != std::to_string(who * 10 + 1)) ++bad;
        }
    };
    std::thread a(run, 1, std::ref(mismatches[0]));
    std::thread b(run, 2, std::ref(mismatches[1]));
    a.join();
    b.join();
    EXPECT_EQ(mismatches[0], 0);
    EXPECT_EQ(mismatches[1], 0);
    // This thread has no bind of Who at all.
    EXPECT_THROW(shared.evaluate(), FilterError);
}

TEST(Bind, ANewThreadStartsWithoutBinds) {
    BindScope scope;
    int v = 5;
    BIND("OnlyHere", v);
    bool seen = true;
    std::thread t([&] { seen = findBind("OnlyHere") != nullptr; });
    t.join();
    EXPECT_FALSE(seen);
    EXPECT_NE(findBind("ONLYHERE"), nullptr);
}

}  // namespace
