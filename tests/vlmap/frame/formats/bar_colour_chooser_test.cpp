// The readability bars' colour chooser: a named colour, none, a custom
// colour from the colour dialog, and Cancel, each as DECIMALVARIABLE hands
// it back; the sample line shows the colour chosen.

#include "vlmap/frame/formats/bar_colour_chooser.h"

#include <string>

#include <gtest/gtest.h>

#include "classlib/error_class.h"
#include "runtime/files.h"
#include "runtime/text.h"
#include "runtime/window/window.h"
#include "suite/data/globals.h"
#include "support/module_company.h"
#include "support/sign_on.h"
#include "vlmap/frame/formats/format_file.h"
#include "vlmap/frame/lifecycle.h"

namespace {

class BarColourChooser : public vlmtest::ModuleCompany {
protected:
    BarColourChooser() : ModuleCompany({.who = {.user = "ABC"}}) {}
};

TEST_F(BarColourChooser, TheColourChosenIsHandedBack) {
    struct Case {
        const char* name;
        int before;
        const char* choice;  // nullptr: Cancel
        int after;
        const char* shownBefore;
    } cases[] = {
        {"a pale colour", vlmap::kDefaultBarColour, "Pale Blue", 16771031, "Pale Green"},
        {"none", vlmap::kDefaultBarColour, "None", 0, "Pale Green"},
        {"a colour of none", 0, "Pale Gray", 15461355, "None"},
        {"cancelled", 255, nullptr, 255, "Custom"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string shown;
        rt::Colour sample = 0;
        user.window("Readability Bar Color").inspect([&](rt::Window& w) { shown = rt::CLIP(w.control("?Colour").text); });
        if (c.choice)
            user.choose("?Colour", c.choice)
                .inspect([&](rt::Window& w) { sample = w.control("?Sample").bg; })
                .press("?OK");
        else
            user.press("?Cancel");
        DECIMALVARIABLE = c.before;
        READABILITYBARS();
        EXPECT_EQ(shown, c.shownBefore);
        EXPECT_EQ(DECIMALVARIABLE.value(), rt::Decimal(c.after));
        if (c.choice) { EXPECT_EQ(sample, c.after == 0 ? rt::kNoColour : c.after); }
    }
}

// "Custom" opens the colour dialog on the colour shown; given up there, the
// colour stays.
TEST_F(BarColourChooser, CustomOpensTheColourDialog) {
    user.window("Readability Bar Color")
        .choose("?Colour", "Custom")
        .answerColour(255)
        .inspect([](rt::Window& w) { EXPECT_EQ(rt::CLIP(w.control("?Colour").text), "Custom"); })
        .choose("?Colour", "Custom")
        .cancelColour()
        .inspect([](rt::Window& w) { EXPECT_EQ(w.control("?Sample").bg, 255); })
        .press("?OK");
    DECIMALVARIABLE = vlmap::kDefaultBarColour;
    READABILITYBARS();
    EXPECT_EQ(DECIMALVARIABLE.value(), rt::Decimal(255));
}

}  // namespace
