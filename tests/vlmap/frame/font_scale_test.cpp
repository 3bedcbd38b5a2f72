// The user's font on a window designed with another: attribute-by-attribute
// substitution on the window, its controls and the lists' display styles,
// the layout kept in dialog units and the window kept where it stood.

#include "vlmap/frame/font_scale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "runtime/ui/scripted_user.h"
#include "runtime/window/run_window.h"
#include "runtime/window/text_measure.h"
#include "runtime/window/window.h"
#include "suite/data/globals.h"
#include "vlmap/frame/font_measure.h"

namespace {

using namespace rt;
using enum ControlKind;

constexpr Colour kBlack = rgb(0, 0, 0);
constexpr Colour kRed = rgb(255, 0, 0);
constexpr Colour kNavy = rgb(0, 0, 128);
constexpr int kBold = WindowFont::kBold;
constexpr int kRegular = WindowFont::kRegular;

// The font that others are compared with: a control's attribute that equals this one's, or that
// the control leaves unset, follows the user's font. The charset is left at its default, which the
// expectations show as 0.
const WindowFont kDesign{.name = "MS Sans Serif", .size = 8, .colour = kBlack, .style = kRegular};

// Each control departs from the design font in its own way: ?Title in typeface, size and style,
// ?Held in colour, ?Big in size. ?Toolbar names the design font outright, so its staying unchanged
// can't be put down to a difference. A width or height of 0 asks for the default size, which
// depends on the font.
const WindowDecl kSearch{
    .title = "Vendor Search",
    .font = kDesign,
    .at = {120, 60, 300, 200},
    .controls = {
        {.kind = Prompt, .use = "?Name:Prompt", .text = "Name:", .at = {4, 4, 0, 0}},
        {.kind = Entry, .use = "?Name", .at = {40, 4, 120, 12}, .picture = "@s40"},
        {.kind = Prompt, .use = "?Title", .text = "Vendors", .at = {4, 20, 80, 14},
         .font = {.name = "Arial", .size = 14, .style = kBold}},
        {.kind = String, .use = "?Held", .text = "Held", .at = {100, 20, 30, 10}, .font = {.colour = kRed}},
        {.kind = String, .use = "?Big", .text = "Big text", .at = {140, 20, 0, 12}, .font = {.size = 12}},
        {.kind = List, .use = "?List", .at = {4, 40, 200, 100},
         .columns = {{.header = "ID", .width = 40},
                     {.header = "City", .width = 60, .group = 1},
                     {.header = "State", .width = 30, .group = 1}},
         .groups = {"Address"}},
        {.kind = DropList, .use = "?State", .at = {210, 40, 40, 12}, .from = "AK|AL"},
        {.kind = Toolbar, .use = "?Toolbar", .at = {0, 0, 300, 16}, .font = {.name = "MS Sans Serif", .size = 8}},
        {.kind = Button, .use = "?OK", .text = "&OK", .at = {4, 150, 0, 14}},
    }};

// The user's font in the data library's globals.
struct UserFont {
    const char* name;
    int size;
    Colour colour;
    int charset;
    // As with the colour and the charset, -1 keeps the design font's value. The order here is
    // charset then style, but WindowFont's is style then charset, so the two kinds of initialiser
    // can't be copied into one another.
    int style;
    bool disable = false;
};

class FontScale : public ::testing::Test {
protected:
    // The tests that compare widths, heights and pixels depend on this measure being in place.
    void SetUp() override { vlmap::installFontMeasure(); }
    // AnyFont is global and outlives the test, so it is emptied here to keep one test's font out
    // of the next.
    void TearDown() override { setUserFont({"", 0, 0, 0, 0}); }

    // Fills every AnyFont field the tests vary, including Disable, so nothing remains from an
    // earlier call.
    static void setUserFont(const UserFont& f) {
        AnyFont.FontName = rt::Text<31>(f.name);
        AnyFont.FontSize = f.size;
        AnyFont.FontColor = f.colour;
        AnyFont.FontCharset = f.charset;
        AnyFont.FontStyle = f.style;
        AnyFont.Disable = uint8_t(f.disable);
    }

    // Opens the window with two list styles (the first in the design typeface,
    // the second in one of its own) and a drop list style, and applies the
    // user's font as ThisWindow.Init does; `check` looks at the window then.
    static void open(const UserFont& font, const std::function<void(Window&)>& check, bool maximized = false) {
        // ApplyUserFont is given no font, only the helper, so the globals must be filled before it
        // runs.
        setUserFont(font);
        ScriptedUser user;
        user.window("Vendor Search").inspect(check).close();
        ThreadUserPort port(user);
        Window w(kSearch);
        w.maximized = maximized;
        vlmap::FontScaleClass fontScale(w);
        // Bold on purpose: style 1 is expected to end up regular, which shows that it was replaced
        // by the list's font and not adjusted attribute by attribute.
        w.control("?List").list().styles[1] = {.name = "MS Sans Serif", .style = kBold};
        w.control("?List").list().styles[2] = {.name = "Courier New", .size = 8};
        w.control("?State").list().styles[1] = {.name = "MS Sans Serif"};
        w.open();
        // Comes after open and before the first accept, so `check`, which runs inside the loop,
        // sees the substituted fonts.
        vlmap::ApplyUserFont(fontScale);
        // The body is empty because accept itself plays the script; the loop ends at the script's
        // close.
        while (w.accept()) {
        }
        w.close();
    }
};

// The style of -1 leaves bold or regular as designed, while all four other attributes differ from
// the design font, so each substitution is visible.
const UserFont kArial10{"Arial", 10, kNavy, 238, -1};

TEST_F(FontScale, WindowTextMeasuresFourUnitsToTheAverageLetterAndEightToTheLine) {
    const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    for (const WindowFont& window : {kDesign, WindowFont{.name = "Arial", .size = 10}, WindowFont{}}) {
        SCOPED_TRACE(window.name);
        // The 52 letters at an average of 4 units make 208. The empty font falls back to the
        // window's own, so the result is the same for all three windows, even the one that names
        // no font.
        EXPECT_EQ(textMeasure().width(letters, {}, window), 4 * 52);
        EXPECT_EQ(textMeasure().lineHeight({}, window), 8);
    }
    const WindowFont bigger{.name = "MS Sans Serif", .size = 16};
    EXPECT_EQ(textMeasure().width(letters, bigger, kDesign), 8 * 52) << "twice the size, twice the width";
    // Letters are measured one by one; a fixed width for each character would make these two
    // equal.
    EXPECT_GT(textMeasure().width("WWW", {}, kDesign), textMeasure().width("iii", {}, kDesign));
}

TEST_F(FontScale, EachAttributeEqualToTheDesignFontsTakesTheUsersAndTheOthersStay) {
    struct Case {
        const char* control;
        WindowFont font;  // as the control shows it afterwards
    } cases[] = {
        {"?Name", {"Arial", 10, kNavy, kRegular, 238}},
        {"?Title", {"Arial", 14, kNavy, kBold, 238}},
        {"?Held", {"Arial", 10, kRed, kRegular, 238}},
        {"?Big", {"Arial", 12, kNavy, kRegular, 238}},
        {"?List", {"Arial", 10, kNavy, kRegular, 238}},
        {"?State", {"Arial", 10, kNavy, kRegular, 238}},
    };
    open(kArial10, [&](Window& w) {
        EXPECT_EQ(w.font, (WindowFont{"Arial", 10, kNavy, kRegular, 238}));
        for (const Case& c : cases) EXPECT_EQ(w.control(c.control).effectiveFont(), c.font) << c.control;
    });
}

TEST_F(FontScale, StyleOneTakesTheListsFontAndTheOtherStylesAreSubstitutedEachFromItsOwn) {
    open(kArial10, [](Window& w) {
        const auto& styles = w.control("?List").list().styles;
        EXPECT_EQ(styles.at(1), w.control("?List").effectiveFont()) << "style 1 starts from the list's own font";
        EXPECT_EQ(styles.at(1), (WindowFont{"Arial", 10, kNavy, kRegular, 238}));
        // The 8 points equal the design's and become 10, while the typeface differs and stays. The
        // colour the style never set remains kNoColour and does not turn navy.
        EXPECT_EQ(styles.at(2), (WindowFont{"Courier New", 10, kNoColour, 0, 238}));
        EXPECT_EQ(w.control("?State").list().styles.at(1), (WindowFont{.name = "MS Sans Serif"}))
            << "a drop list's styles are left alone";
    });
}

TEST_F(FontScale, ToolbarsAreNotTouched) {
    open(kArial10, [](Window& w) {
        EXPECT_EQ(w.control("?Toolbar").font, (WindowFont{.name = "MS Sans Serif", .size = 8}));
    });
}

TEST_F(FontScale, AnEmptyNameOrMinusOneKeepsThatPartOfTheDesignFont) {
    // The empty name and the two -1 values keep MS Sans Serif, black and charset 0; only 10 points
    // and bold are applied. ?Title still holds on to its 14 points.
    open({"", 10, -1, -1, kBold}, [](Window& w) {
        EXPECT_EQ(w.font, (WindowFont{"MS Sans Serif", 10, kBlack, kBold, 0}));
        EXPECT_EQ(w.control("?Title").effectiveFont(), (WindowFont{"Arial", 14, kBlack, kBold, 0}));
        EXPECT_EQ(w.control("?Held").effectiveFont(), (WindowFont{"MS Sans Serif", 10, kRed, kBold, 0}));
    });
}

TEST_F(FontScale, DisabledTheWindowKeepsItsDesignFontAndPlace) {
    UserFont disabled = kArial10;
    // Only this flag differs from kArial10, so nothing else can account for the font staying as it
    // was.
    disabled.disable = true;
    open(disabled, [](Window& w) {
        EXPECT_EQ(w.font, kDesign);
        EXPECT_EQ(w.control("?Title").font, (WindowFont{.name = "Arial", .size = 14, .style = kBold}));
        // Looks at the control's own font and not the effective one: ?Name must still have none of
        // its own.
        EXPECT_EQ(w.control("?Name").font, WindowFont{});
        EXPECT_EQ(w.x, 120);
        EXPECT_EQ(w.y, 60);
    });
}

TEST_F(FontScale, ControlsKeepTheirLayoutAndDefaultSizesFollowTheNewFont) {
    // A second window from the same declaration, never opened or scaled, serves as the reference.
    // Equal declarations give equal control numbers, which lets the loop compare by number.
    Window design(kSearch);
    const int bigWidth = design.control("?Big").width();
    open(kArial10, [&](Window& w) {
        EXPECT_EQ(w.width(), 300);
        EXPECT_EQ(w.height(), 200);
        for (int n = 1; n <= w.lastControl(); ++n) {
            const Control& c = w.control(n);
            const Control& was = design.control(n);
            SCOPED_TRACE(c.useName());
            EXPECT_EQ(c.x, was.x);
            EXPECT_EQ(c.y, was.y);
            EXPECT_EQ(c.defaultWidth(), was.defaultWidth());
            EXPECT_EQ(c.defaultHeight(), was.defaultHeight());
            // Only sizes given in the declaration must stay; a default size is worked out from the
            // font and may change.
            if (!c.defaultWidth()) {
                EXPECT_EQ(c.width(), was.width());
            }
            if (!c.defaultHeight()) {
                EXPECT_EQ(c.height(), was.height());
            }
        }
        const ListBox& list = w.control("?List").list();
        EXPECT_EQ(list.lineHeight, design.control("?List").list().lineHeight);
        // The two columns of the group are 60 and 30 units wide, together 90, as designed.
        EXPECT_EQ(list.groupWidth(1), 90);
        // The default width follows the ratio of the control's font to the window's: 12 to 8 is
        // 1.5, 12 to 10 only 1.2.
        EXPECT_NE(w.control("?Big").width(), bigWidth) << "12 points against 10, no longer against 8";
    });
}

TEST_F(FontScale, TheWindowKeepsItsTopLeftCornerInPixels) {
    const WindowFont arial{"Arial", 10, kNavy, kRegular, 238};
    const double pixelX = 120 * vlmap::pixelsPerUnitX(kDesign);
    const double pixelY = 60 * vlmap::pixelsPerUnitY(kDesign);
    open(kArial10, [&](Window& w) {
        EXPECT_NE(w.x, 120) << "the dialog units changed size";
        // A dialog unit is a different number of pixels in each font, so x must change for the
        // corner to stay put. It is compared in pixels, and half a unit is allowed for rounding to
        // a whole unit.
        EXPECT_NEAR(w.x * vlmap::pixelsPerUnitX(arial), pixelX, vlmap::pixelsPerUnitX(arial) / 2);
        EXPECT_NEAR(w.y * vlmap::pixelsPerUnitY(arial), pixelY, vlmap::pixelsPerUnitY(arial) / 2);
    });
}

TEST_F(FontScale, AMaximisedWindowStaysMaximisedWhereItIs) {
    open(
        kArial10,
        [](Window& w) {
            EXPECT_TRUE(w.maximized);
            // Unlike the normal window above, the position keeps its numbers and is not converted,
            // although the font does change.
            EXPECT_EQ(w.x, 120);
            EXPECT_EQ(w.y, 60);
            EXPECT_EQ(w.font.name, "Arial");
        },
        true);
}

TEST_F(FontScale, DisabledInitAndSetControlFontDoNothingUntilEnabled) {
    Window w(kSearch);
    vlmap::FontScaleClass fontScale(w);
    fontScale.Disable();
    fontScale.Init("Arial", 10, kNavy, 238, -1);
    fontScale.SetControlFont("Courier New", w.number("?Name"), false, 12, -1, -1, -1);
    EXPECT_EQ(w.font, kDesign);
    EXPECT_EQ(w.control("?Name").font, WindowFont{});
    fontScale.Enable();
    // The same call that was ignored before now takes effect, so the disabled Init must not count
    // as already done.
    fontScale.Init("Arial", 10, kNavy, 238, -1);
    EXPECT_EQ(w.font, (WindowFont{"Arial", 10, kNavy, kRegular, 238}));
}

TEST_F(FontScale, SetControlFontSetsTheNameUnlessKeptSizesAbove0AndTheRest0OrAbove) {
    struct Case {
        const char* name;
        bool keepName;
        int size, charset, style;
        Colour colour;
        // In the last row, colour 0 and style 0 are real values and are set, whereas size -1 keeps
        // 14. In the third, size 0 keeps 14 as well, since only sizes above 0 count. The arguments
        // run size, charset, style, colour, an order different from Init's.
        WindowFont font;  // ?Title's afterwards; it was Arial 14 bold
    } cases[] = {
        {"Courier New", false, 12, -1, -1, -1, {"Courier New", 12, kNoColour, kBold, 0}},
        {"Courier New", true, 12, -1, -1, -1, {"Arial", 12, kNoColour, kBold, 0}},
        {"", false, 0, 0, kRegular, kRed, {"Arial", 14, kRed, kRegular, 0}},
        {"Verdana", false, -1, 238, 0, 0, {"Verdana", 14, 0, 0, 238}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new window for each row, because every row expects to start from Arial 14 bold.
        Window w(kSearch);
        vlmap::FontScaleClass fontScale(w);
        fontScale.SetControlFont(c.name, w.number("?Title"), c.keepName, c.size, c.charset, c.style, c.colour);
        EXPECT_EQ(w.control("?Title").font, c.font);
        EXPECT_EQ(w.font, kDesign);
    }
    Window w(kSearch);
    vlmap::FontScaleClass fontScale(w);
    fontScale.SetControlFont("Arial", 0, false, 10, -1, -1, -1);
    EXPECT_EQ(w.font, (WindowFont{"Arial", 10, kBlack, kRegular, 0})) << "control 0 is the window";
}

TEST_F(FontScale, SetFontByTypeSetsEveryControlOfTheType) {
    const WindowDecl decl{.title = "Buttons",
                          .font = kDesign,
                          .controls = {{.kind = Button, .use = "?OK", .text = "OK"},
                                       {.kind = Entry, .use = "?Name", .picture = "@s20"},
                                       {.kind = Button, .use = "?Cancel", .text = "Cancel",
                                        .font = {.name = "Arial"}}}};
    Window w(decl);
    vlmap::FontScaleClass fontScale(w);
    fontScale.SetFontByType("Tahoma", Button, false, 9, -1, -1, -1);
    EXPECT_EQ(w.control("?OK").font, (WindowFont{.name = "Tahoma", .size = 9}));
    EXPECT_EQ(w.control("?Cancel").font, (WindowFont{.name = "Tahoma", .size = 9}));
    EXPECT_EQ(w.control("?Name").font, WindowFont{});
    // keepName is now true, so Verdana is ignored and Tahoma from the first call stays, while the
    // size still goes to 11.
    fontScale.SetFontByType("Verdana", Button, true, 11, -1, -1, -1);
    EXPECT_EQ(w.control("?Cancel").font, (WindowFont{.name = "Tahoma", .size = 11})) << "the typeface kept";
}

TEST_F(FontScale, AControlTheSettingsMarkKeepsItsFont) {
    Window w(kSearch);
    vlmap::FontScaleClass fontScale(w);
    // Has the design's typeface and size, so it would be substituted if the mark on ?List did not
    // also cover its styles.
    w.control("?List").list().styles[2] = {.name = "MS Sans Serif", .size = 8};
    fontScale.Init("Arial", 10, kNavy, 238, -1,
                   {{.control = w.number("?Title"), .noFontChange = true},
                    {.control = w.number("?List"), .noResize = true, .noFontChange = true},
                    {.control = w.number("?Name"), .noResize = true}});
    EXPECT_EQ(w.control("?Title").font, (WindowFont{.name = "Arial", .size = 14, .style = kBold}));
    EXPECT_EQ(w.control("?List").font, WindowFont{});
    EXPECT_EQ(w.control("?List").list().styles.at(2), (WindowFont{.name = "MS Sans Serif", .size = 8}));
    // Style 1 is not created either when the list's font is left alone.
    EXPECT_FALSE(w.control("?List").list().styles.contains(1));
    EXPECT_EQ(w.control("?Name").font, (WindowFont{"Arial", 10, kNavy, kRegular, 238})) << "noResize alone";
}

TEST_F(FontScale, ScaleWindowPutsTheWindowBackOnceAndNeverAtOrLeftOfTheEdge) {
    WindowDecl atEdge = kSearch;
    atEdge.at = {0, 0, 300, 200};
    struct Case {
        const WindowDecl* decl;
        int x, y;
    } cases[] = {{&kSearch, 120, 60}, {&atEdge, 1, 1}};
    for (const Case& c : cases) {
        Window w(*c.decl);
        // Wider than the window's 300 units, so that the lowering to 300 further down can be seen.
        w.minWidth = 400;
        vlmap::FontScaleClass fontScale(w);
        // This early call must neither change anything nor use up the single time that ScaleWindow
        // acts.
        fontScale.ScaleWindow();
        EXPECT_EQ(w.minWidth, 400) << "nothing before Init";
        fontScale.Init("Arial", 10, kNavy, 238, -1);
        fontScale.ScaleWindow();
        EXPECT_EQ(w.x, c.x);
        EXPECT_EQ(w.y, c.y);
        EXPECT_EQ(w.width(), 300);
        EXPECT_EQ(w.height(), 200);
        EXPECT_EQ(w.minWidth, 300) << "lowered to the new width";
        // Moves the window by hand; a second scaling would put x back to where the first one left
        // it.
        w.x = 50;
        fontScale.ScaleWindow();
        EXPECT_EQ(w.x, 50) << "once only";
    }
}

TEST_F(FontScale, TakeEventCallsTakeRefreshOnTheRefreshEvent) {
    struct Refreshing : vlmap::FontScaleClass {
        using FontScaleClass::FontScaleClass;
        int refreshed = 0;
        void TakeRefresh() override { ++refreshed; }
    };
    ScriptedUser user;
    user.window("Vendor Search")
        .inspect([](Window& w) {
            // Two refresh events with a different one between them: a count of 2 shows that
            // TakeEvent tells them apart, as 3 would mean that it reacts to any.
            w.post(2127);
            w.post(2128);
            w.post(2127);
        })
        .close();
    ThreadUserPort port(user);
    Window w(kSearch);
    Refreshing fontScale(w);
    fontScale.REFRESHEVENT = 2127;
    vlmtest::runWindow(w, [&](const Event&) { fontScale.TakeEvent(); });
    EXPECT_EQ(fontScale.refreshed, 2);
}

}  // namespace
