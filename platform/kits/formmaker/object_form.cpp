// The object form of the layout designer.

#include <charconv>
#include <cstdio>

#include "kits/formmaker/designer_forms.h"
#include "runtime/window/user_port.h"
#include "runtime/window/window.h"

namespace kits::formmaker {

namespace {

using enum rt::ControlKind;

// Shows one layout object in a window and lets the user change it. The table declares the
// controls, and editObject copies the object into local variables, binds them to the controls by
// name and hands the window to runOkCancel. Two callbacks do the rest: one serves the Fields and
// Image buttons, the other checks the input on OK and writes it back. The object changes only in
// that OK step, so Cancel leaves it as it was.
const rt::WindowDecl kObjectWindow{
    .title = "Object",
    .procedure = "EditPage",
    .at = {0, 0, 300, 190},
    .controls = {
        {.kind = Prompt, .text = "&Kind:", .at = {6, 8, 50, 10}},
        {.kind = DropList, .use = "?Kind", .at = {60, 6, 80, 12}, .from = "Label|Field|Total|Line|Box|Image"},
        {.kind = Prompt, .text = "&Place:", .at = {6, 24, 50, 10}},
        {.kind = Entry, .use = "?X", .at = {60, 22, 36, 12}, .picture = "@n-6"},
        {.kind = Entry, .use = "?Y", .at = {100, 22, 36, 12}, .picture = "@n-6"},
        {.kind = Entry, .use = "?Width", .at = {140, 22, 36, 12}, .picture = "@n6"},
        {.kind = Entry, .use = "?Height", .at = {180, 22, 36, 12}, .picture = "@n6"},
        {.kind = Prompt, .text = "&Text:", .at = {6, 40, 50, 10}},
        {.kind = Entry, .use = "?Text", .at = {60, 38, 180, 12}, .picture = "@s255"},
        {.kind = Button, .use = "?Fields", .text = "&Fields...", .at = {244, 37, 50, 14}},
        {.kind = Button, .use = "?Image", .text = "I&mage...", .at = {244, 53, 50, 14}},
        {.kind = Prompt, .text = "&Picture:", .at = {6, 56, 50, 10}},
        {.kind = Entry, .use = "?Picture", .at = {60, 54, 80, 12}, .picture = "@s40"},
        {.kind = Prompt, .text = "F&ont:", .at = {6, 72, 50, 10}},
        {.kind = Entry, .use = "?Font", .at = {60, 70, 80, 12}, .picture = "@s40"},
        {.kind = Prompt, .text = "&Size:", .at = {150, 72, 30, 10}},
        {.kind = Entry, .use = "?Size", .at = {184, 70, 30, 12}, .picture = "@n3"},
        {.kind = Check, .use = "?Bold", .text = "&Bold", .at = {60, 88, 40, 10}},
        {.kind = Check, .use = "?Italic", .text = "&Italic", .at = {104, 88, 40, 10}},
        {.kind = Check, .use = "?Underline", .text = "&Underline", .at = {148, 88, 50, 10}},
        {.kind = Prompt, .text = "&Align:", .at = {6, 104, 50, 10}},
        {.kind = DropList, .use = "?Align", .at = {60, 102, 60, 12}, .from = "Left|Right|Center"},
        {.kind = Prompt, .text = "Tota&l:", .at = {6, 120, 50, 10}},
        {.kind = DropList, .use = "?Total", .at = {60, 118, 60, 12}, .from = "Sum|Count|Min|Max"},
        {.kind = Prompt, .text = "&Reset:", .at = {130, 120, 30, 10}},
        {.kind = DropList, .use = "?Reset", .at = {164, 118, 60, 12}, .from = "Group|Page|Report"},
        {.kind = Prompt, .text = "Pe&n:", .at = {6, 136, 50, 10}},
        {.kind = Entry, .use = "?Pen", .at = {60, 134, 36, 12}, .picture = "@n4"},
        {.kind = Prompt, .text = "Fi&ll:", .at = {130, 136, 30, 10}},
        {.kind = Entry, .use = "?Fill", .at = {164, 134, 50, 12}, .picture = "@s7"},
        {.kind = Button, .use = "?OK", .text = "&OK", .at = {200, 170, 44, 14}, .flags = rt::ControlFlag::DefaultButton},
        {.kind = Button, .use = "?Cancel", .text = "Cancel", .at = {250, 170, 44, 14}},
    }};

// The reverse of fillColour: no colour gives a blank, and the lowest byte, red, is written first.
std::string fillText(rt::Colour fill) {
    if (fill == rt::kNoColour) return "";
    char hex[8];
    std::snprintf(hex, sizeof hex, "#%02X%02X%02X", fill & 0xFF, fill >> 8 & 0xFF, fill >> 16 & 0xFF);
    return hex;
}

// "#RRGGBB" as a colour; blank for none; nothing for another text.
std::optional<rt::Colour> fillColour(const std::string& text) {
    // A blank is a valid answer meaning no fill, kept apart from the empty optional that marks
    // text of the wrong form.
    if (text.empty()) return rt::kNoColour;
    unsigned v = 0;
    const char* end = text.data() + text.size();
    // The length is tested first, so text[0] and the six digits are known to be there.
    if (text.size() != 7 || text[0] != '#') return std::nullopt;
    const auto [p, ec] = std::from_chars(text.data() + 1, end, v, 16);
    // Reading stops at the first character that is not a hex digit, so "#12G456" ends early and is
    // refused.
    if (ec != std::errc() || p != end) return std::nullopt;
    // Red stands highest in the number read: #FF8000 gives 255, 128 and 0.
    return rt::rgb(static_cast<int>(v >> 16 & 0xFF), static_cast<int>(v >> 8 & 0xFF), static_cast<int>(v & 0xFF));
}

// The words must match those in the window's drop list. Their order belongs to this file, because
// editObject translates to and from rt::Align by hand.
const char* const kAligns[] = {"Left", "Right", "Center"};
// Here and in kResets the position is the enum's value, so the order must follow the enum and the
// words must match the drop list.
const char* const kTotals[] = {"Sum", "Count", "Min", "Max"};
const char* const kResets[] = {"Group", "Page", "Report"};

}  // namespace

// Returns true only when OK was accepted and the object has been written.
bool editObject(FormObject& object, std::string_view title, std::string_view dictionary, const ImageFileAsk& imageFile) {
    rt::Window window(kObjectWindow);
    window.title = std::string(title);
    std::string kind = kObjectNames[static_cast<int>(object.kind)];
    int x = object.box.x, y = object.box.y, width = object.box.width, height = object.box.height;
    // The lengths here and below are the same as in the entries' pictures: 255 for the text, 40
    // for picture and font, 7 for the fill.
    rt::Text<255> text(object.text);
    rt::Text<40> picture(object.picture), font(object.font);
    int size = static_cast<int>(object.size);
    // Each style bit becomes a 0 or 1 for its check box, and OK puts the bits together again.
    int bold = (object.style & rt::kBold) ? 1 : 0, italic = (object.style & rt::kItalic) ? 1 : 0,
        underline = (object.style & rt::kUnderline) ? 1 : 0;
    const int alignIndex = object.align == rt::Align::Right ? 1 : object.align == rt::Align::Center ? 2 : 0;
    std::string align = kAligns[alignIndex], total = kTotals[static_cast<int>(object.total)],
                reset = kResets[static_cast<int>(object.reset)];
    int pen = object.pen;
    rt::Text<7> fill(fillText(object.fill));
    window.bind("?Kind", kind);
    window.bind("?X", x);
    window.bind("?Y", y);
    window.bind("?Width", width);
    window.bind("?Height", height);
    window.bind("?Text", text);
    window.bind("?Picture", picture);
    window.bind("?Font", font);
    window.bind("?Size", size);
    window.bind("?Bold", bold);
    window.bind("?Italic", italic);
    window.bind("?Underline", underline);
    window.bind("?Align", align);
    window.bind("?Total", total);
    window.bind("?Reset", reset);
    window.bind("?Pen", pen);
    window.bind("?Fill", fill);
    // Handles accepted controls other than OK and Cancel; those that are neither Image nor Fields
    // are ignored.
    const auto fields = [&](int control) {
        if (control == window.number("?Image")) {
            // The update comes before text is read and the display after it is changed, so the
            // callback works with what the user has typed.
            window.update();
            if (const auto name = imageFile(text.str())) {
                // A chosen image replaces the whole text, while a chosen field is added to the end
                // of it.
                text = *name;
                window.display();
            }
            return;
        }
        if (control != window.number("?Fields")) return;
        window.update();
        if (const auto name = chooseField(dictionary)) {
            const std::string before = text.str();
            // A space goes before the name unless the text is empty or ends with an opening
            // bracket: "Price *" and Qty give "Price * Qty", but "ABS(" gives "ABS(Qty".
            text = before + (before.empty() || before.ends_with('(') ? "" : " ") + *name;
            window.display();
        }
    };
    return runOkCancel(window, [&] {
        // The fill is checked before anything is written, so a refused colour leaves the object
        // untouched and the window open.
        const auto colour = fillColour(fill.str());
        if (!colour) {
            rt::MESSAGE("A fill colour is written #RRGGBB.", "Object", rt::Icon::Exclamation);
            return false;
        }
        object.kind = static_cast<ObjectKind>(indexOf(kObjectNames, kind));
        object.box = {x, y, width, height};
        object.text = text.str();
        object.picture = picture.str();
        object.font = font.str();
        object.size = size;
        object.style = (bold ? rt::kBold : 0u) | (italic ? rt::kItalic : 0u) | (underline ? rt::kUnderline : 0u);
        const int a = indexOf(kAligns, align);
        // An index other than 1 or 2 falls back to left.
        object.align = a == 1 ? rt::Align::Right : a == 2 ? rt::Align::Center : rt::Align::Left;
        object.total = static_cast<TotalKind>(indexOf(kTotals, total));
        object.reset = static_cast<TotalReset>(indexOf(kResets, reset));
        object.pen = pen;
        object.fill = *colour;
        return true;
    }, fields);
}

}  // namespace kits::formmaker
