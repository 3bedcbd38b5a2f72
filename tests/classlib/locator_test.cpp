// Locators: what the user types moves the highlight to the first row at or
// after it, in the browse's order.

#include <algorithm>

#include "browse_fixture.h"

namespace browsetest {
namespace {

namespace k = rt::keys;

class LocatorTest : public BrowseTest {
protected:
    void SetUp() override {
        BrowseTest::SetUp();
        addSuppliers();
        names = sortedNames();
    }
    // The first name at or after `text`, without regard to case; the last
    // name when there is none.
    std::string firstFrom(std::string text) const {
        auto upper = [](std::string s) { return rt::UPPER(s); };
        for (const std::string& n : names)
            if (upper(n) >= upper(text)) return n;
        return names.back();
    }
    // The supplier browse with `locator` on the name, shown in ?Locator.
    void withLocator(BrowseProcedure& p, cl::LocatorClass& locator) {
        p.setUp = [&locator](BrowseProcedure& q) {
            supplierBrowse(q);
            locator.Init(q.window.number("?Locator"), "SUP:Name");
            q.browse.AddLocator(locator);
        };
    }
    std::vector<std::string> names;
};

// Each case: the keys typed on the list, then the locator's text and the
// highlighted name (found with firstFrom).
struct TypedCase {
    const char* name;
    std::vector<int> keys;
    std::string text;
    std::string seeks;
};

class IncrementalLocatorTest : public LocatorTest, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(IncrementalLocatorTest, AddsUpWhatIsTypedOnTheList) {
    const TypedCase& c = GetParam();
    cl::IncrementalLocatorClass locator;
    BrowseProcedure p;
    withLocator(p, locator);
    user.window("Suppliers");
    for (int key : c.keys) user.key("?Browse:1", key);
    user.inspect([&](rt::Window& w) {
        EXPECT_EQ(locator.Value(), c.text);
        EXPECT_EQ(p.locatorText.str(), c.text) << "the locator's entry shows it";
        EXPECT_EQ(highlighted(w), firstFrom(c.seeks));
        EXPECT_EQ(nameAt(w, 1), firstFrom(c.seeks)) << "the page starts at the row found";
        EXPECT_EQ(SUP.Name.str(), firstFrom(c.seeks));
    }).press("?Close");
    p.Run();
}

INSTANTIATE_TEST_SUITE_P(
    Typed, IncrementalLocatorTest,
    ::testing::Values(TypedCase{"OneLetter", {'K'}, "k", "k"},
                      TypedCase{"TwoLetters", {'L', 'I'}, "li", "li"},
                      TypedCase{"BackspaceTakesTheLastOff", {'L', 'I', k::Backspace}, "l", "l"},
                      TypedCase{"CapitalsWithShift", {'H' | k::Shift, 'A'}, "Ha", "ha"},
                      TypedCase{"WordsAndDigits", {'G', 'U', 'M', k::Space, 'S', 'U', 'P', 'P', 'L', 'Y', k::Space, '0', '2'},
                                "gum supply 02", "gum supply 02"}),
    [](const ::testing::TestParamInfo<TypedCase>& info) { return std::string(info.param.name); });

TEST_F(LocatorTest, NothingAtOrAfterTheTextShowsTheLastPage) {
    cl::IncrementalLocatorClass locator;
    BrowseProcedure p;
    withLocator(p, locator);
    user.window("Suppliers").key("?Browse:1", 'Z').inspect([&](rt::Window& w) {
        EXPECT_EQ(highlighted(w), names.back());
        EXPECT_EQ(w.control("?Browse:1").list().rowCount(), 10);
        EXPECT_EQ(nameAt(w, 10), names.back());
    }).press("?Close");
    p.Run();
}

TEST_F(LocatorTest, IncrementalLocatorStartsAgainOnceTheHighlightMoves) {
    cl::IncrementalLocatorClass locator;
    BrowseProcedure p;
    withLocator(p, locator);
    user.window("Suppliers").key("?Browse:1", 'E').key("?Browse:1", k::Down).inspect([&](rt::Window&) {
        EXPECT_EQ(locator.Value(), "");
        EXPECT_EQ(p.locatorText.str(), "");
    }).key("?Browse:1", 'C').inspect([&](rt::Window& w) {
        EXPECT_EQ(locator.Value(), "c");
        EXPECT_EQ(highlighted(w), firstFrom("c"));
    }).press("?Close");
    p.Run();
}

TEST_F(LocatorTest, StepLocatorTakesOneCharacterAtATime) {
    cl::StepLocatorClass locator;
    BrowseProcedure p;
    withLocator(p, locator);
    user.window("Suppliers").key("?Browse:1", 'D').key("?Browse:1", 'B').inspect([&](rt::Window& w) {
        EXPECT_EQ(locator.Value(), "b");
        EXPECT_EQ(highlighted(w), firstFrom("b"));
    }).press("?Close");
    p.Run();
}

TEST_F(LocatorTest, EntryLocatorSeeksWhatIsCompletedInItsEntry) {
    cl::EntryLocatorClass locator;
    BrowseProcedure p;
    withLocator(p, locator);
    user.window("Suppliers").key("?Browse:1", 'D').type("?Locator", "juniper supply 001").inspect([&](rt::Window& w) {
        EXPECT_EQ(highlighted(w), firstFrom("juniper supply 001"));
        EXPECT_EQ(SUP.Name.str(), firstFrom("juniper supply 001"));
    }).press("?Close");
    p.Run();
    EXPECT_EQ(locator.Value(), "juniper supply 001") << "keys typed on the list are not the entry locator's";
}

// A range fixes the order's first term: the locator seeks on the next one.
TEST_F(LocatorTest, SeeksWithinTheValueARangeFixes) {
    cl::IncrementalLocatorClass locator;
    rt::Text<1> type = "S";
    BrowseProcedure p;
    p.setUp = [&](BrowseProcedure& q) {
        supplierBrowse(q);
        q.browse.AddSortOrder("+SUP:Type,+UPPER(SUP:Name)");
        q.browse.AddRange(SUP.Type, type);
        locator.Init(q.window.number("?Locator"), "SUP:Name");
        q.browse.AddLocator(locator);
        q.browse.SetSort(2);
    };
    auto even = [](int n) { return n % 2 == 0; };
    std::vector<std::string> evenNames = sortedNames(300, even);
    user.window("Suppliers").key("?Browse:1", 'F').inspect([&](rt::Window& w) {
        auto found = std::find_if(evenNames.begin(), evenNames.end(), [](const std::string& n) { return n >= "F"; });
        EXPECT_EQ(highlighted(w), *found);
        EXPECT_EQ(SUP.Type.str(), "S");
    }).press("?Close");
    p.Run();
}

}  // namespace
}  // namespace browsetest
