/*
 * Lets the user pick one colour and hands it over through DECIMALVARIABLE. The window holds it in
 * colour_, which the constructor fills and keep() writes back; choice_ is only its name in the
 * drop list. Each choice goes through colour_ first, then name() derives the list text from it and
 * show() repaints the sample, so the two stay in step.
 */
#include "vlmap/frame/formats/bar_colour_chooser.h"

#include <optional>
#include <string>
#include <vector>

#include "classlib/requests.h"
#include "runtime/text.h"
#include "runtime/window/user_port.h"
#include "suite/data/globals.h"
#include "vlmap/frame/formats/format_file.h"
#include "vlmap/frame/module_window.h"

namespace vlmap {

namespace {

using cl::Level;

struct NamedColour {
    const char* name;
    rt::Colour colour;
};

constexpr const char* kCustom = "Custom";
constexpr NamedColour kColours[] = {{"None", rt::kNoColour},      {"Pale Green", kDefaultBarColour},
                                    {"Pale Blue", 16771031},      {"Pale Gray", 15461355},
                                    {"Pale Yellow", 14155775},    {"Pale Pink", 15458815}};

// Custom goes last with no bar after it: "None|Pale Green|Pale Blue|Pale Gray|Pale Yellow|Pale
// Pink|Custom".
std::string colourItems() {
    std::string items;
    for (const NamedColour& c : kColours) items += std::string(c.name) + "|";
    return items + kCustom;
}

const rt::WindowDecl kBarColourWindow = [] {
    using enum rt::ControlKind;
    using enum rt::ControlFlag;
    return rt::WindowDecl{
        .title = "Readability Bar Color",
        .procedure = "READABILITYBARS",
        .icon = "ap.ico",
        .font = {.name = "Segoe UI", .size = 9},
        .at = {0, 0, 200, 64},
        .controls = {
            {.kind = Prompt, .use = "?Colour:Prompt", .text = "Bar Color", .at = {8, 10, 40, 10}},
            {.kind = DropList, .use = "?Colour", .at = {52, 10, 80, 80}, .from = colourItems()},
            {.kind = String, .use = "?Sample", .text = "  Sample report line", .at = {8, 26, 184, 12}},
            {.kind = Button, .use = "?OK", .text = "OK", .at = {100, 44, 44, 14}, .flags = DefaultButton},
            {.kind = Button, .use = "?Cancel", .text = "Cancel", .at = {148, 44, 44, 14}},
        }};
}();

class BarColourWindow : public ModuleWindow {
public:
    BarColourWindow() : ModuleWindow(kBarColourWindow, {}) {
        const rt::Decimal current = DECIMALVARIABLE.value();
        // A stored 0 reads as none, the counterpart of what keep() writes; a stored 16771031 comes
        // up as Pale Blue.
        colour_ = current < rt::Decimal(1) ? rt::kNoColour : rt::Colour(current.toInt());
    }

protected:
    Level SetUp() override {
        window.bind("?Colour", choice_);
        CancelControl = control("?Cancel");
        name();
        return Level::Benign;
    }

    void Ready() override { show(); }

    std::vector<OnAccepted> Accepted() override {
        return {{"?Colour", [this] { choose(); }}, {"?OK", [this] { keep(); }}};
    }

private:
    // The list shows the colour's name, or Custom.
    void name() {
        // Custom stands unless a listed colour matches, so a colour picked in the dialog that
        // equals a listed one shows under the listed name.
        choice_ = kCustom;
        for (const NamedColour& c : kColours)
            if (c.colour == colour_) choice_ = c.name;
    }

    void choose() {
        const std::string chosen = rt::CLIP(choice_.str());
        for (const NamedColour& c : kColours)
            if (chosen == c.name) colour_ = c.colour;
        // The dialog may return no colour; colour_ then stays as it was, and name() puts the list
        // back from Custom to, say, Pale Blue.
        if (chosen == kCustom)
            if (std::optional<rt::Colour> custom =
                    rt::userPort().chooseColour({.title = "Readability Bar Color", .colour = colour_}))
                colour_ = *custom;
        name();
        show();
    }

    void show() {
        window.control("?Sample").bg = colour_;
        window.display();
    }

    void keep() {
        DECIMALVARIABLE = colour_ == rt::kNoColour ? rt::Decimal(0) : rt::Decimal(colour_);
        SetResponse(cl::RequestCompleted);
    }

    rt::Colour colour_ = rt::kNoColour;
    // Must hold every name whole, since choose() compares it with the table; the longest, Pale
    // Yellow, has 11 characters.
    rt::Text<12> choice_;
};

}  // namespace

}  // namespace vlmap

void READABILITYBARS() {
    GLOBALREQUEST = 0;
    GLOBALRESPONSE = static_cast<std::uint8_t>(vlmap::BarColourWindow().Run());
}
