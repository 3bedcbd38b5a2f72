#include "suite/data/window_keys.h"

#include <mutex>
#include <optional>
#include <string>

#include "kits/window_spelling.h"
#include "runtime/text.h"
#include "runtime/window/user_port.h"
#include "runtime/window/keys.h"
#include "runtime/window/window.h"
#include "suite/data/calculator.h"
#include "suite/data/globals.h"

namespace suite::data {

namespace {

const rt::WindowDecl kCalculatorWindow = [] {
    using enum rt::ControlKind;
    using enum rt::ControlFlag;
    return rt::WindowDecl{
        .title = "Calculator",
        .font = {.name = "Segoe UI", .size = 9},
        .at = {0, 0, 180, 44},
        .controls = {
            {.kind = Prompt, .text = "Expression", .at = {6, 8, 40, 10}},
            {.kind = Entry, .use = "?Expression", .at = {48, 7, 126, 11}, .picture = "@s60"},
            {.kind = Button, .use = "?OK", .text = "OK", .at = {80, 26, 45, 14}, .flags = DefaultButton},
            {.kind = Button, .use = "?Cancel", .text = "Cancel", .at = {129, 26, 45, 14}},
        }};
}();

// Asks for the expression, starting from what is offered; nothing when the
// user cancels or closes the window.
std::optional<std::string> askExpression(int, const std::string& offered) {
    std::string expression = rt::CLIP(rt::LEFT(offered, offered.size()));
    rt::Window window(kCalculatorWindow);
    window.bind("?Expression", expression);
    window.open();
    std::optional<std::string> typed;
    while (window.accept()) {
        const rt::Event& e = window.event();
        if (e.code != rt::ev::Accepted) continue;
        if (e.control == window.number("?OK")) {
            window.update();
            typed = expression;
            break;
        }
        if (e.control == window.number("?Cancel")) break;
    }
    window.close();
    return typed;
}

bool takesText(const rt::Control& c) {
    switch (c.kind()) {
        case rt::ControlKind::Entry:
        case rt::ControlKind::Spin:
        case rt::ControlKind::Combo:
        case rt::ControlKind::DropCombo:
        case rt::ControlKind::TextBox: return true;
        default: return false;
    }
}

void calculate(rt::Window& window) {
    static std::once_flag installed;
    std::call_once(installed, [] { GCalc.setPrompt(askExpression); });
    const int focus = window.focus();
    rt::Control* c = window.find(focus);
    if (!c || c->readOnly || !takesText(*c)) return;
    const std::string result = GCalc.ShowCalculator(focus, c->text);
    if (rt::CLIP(result).empty()) return;
    kits::TakeAsTyped(window, focus, rt::CLIP(result));
    GCALCReturnField = result;
}

void checkSpelling(rt::Window& window, std::string_view language) {
    try {
        kits::CheckWindowSpelling(window, kits::SpellChecker(language));
    } catch (const kits::SpellError& e) {
        rt::MESSAGE(e.what(), "Spelling", rt::Icon::Exclamation);
    }
}

}  // namespace

void AlertWindowKeys(rt::Window& window) {
    window.alert(rt::keys::F7);
    window.alert(GCalc.hotKey());
}

bool TakeWindowKeys(rt::Window& window, std::string_view language) {
    if (window.event().code != rt::ev::AlertKey) return false;
    const int key = window.keyCode();
    if (key == rt::keys::F7)
        checkSpelling(window, language);
    else if (key == GCalc.hotKey())
        calculate(window);
    else
        return false;
    return true;
}

}  // namespace suite::data
