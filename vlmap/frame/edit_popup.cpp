#include "vlmap/frame/edit_popup.h"

#include <string>

#include "runtime/text.h"
#include "runtime/window/user_port.h"
#include "runtime/window/window.h"

namespace vlmap {

namespace {

// Texts the menu works on hold at most this many characters.
constexpr std::size_t kWorkingWidth = 1024;

std::string working(std::string_view text) { return std::string(rt::cutChars(text, kWorkingWidth)); }

// The characters of `text` from `position` (1-based) on.
std::string tail(const std::string& text, long position) {
    long length = static_cast<long>(rt::charCount(text));
    return position > length ? std::string() : rt::SUB(text, position, length - position + 1);
}

bool isTextEntry(rt::ControlKind kind) {
    return kind == rt::ControlKind::Entry || kind == rt::ControlKind::Combo || kind == rt::ControlKind::Spin;
}

// Edges included.
bool mouseOn(const rt::Window& window, const rt::Control& control) {
    const rt::MouseInfo& mouse = window.mouse();
    rt::Bounds b = control.bounds();
    return mouse.x >= b.x && mouse.x <= b.x + b.width && mouse.y >= b.y && mouse.y <= b.y + b.height;
}

enum Item { Copy = 1, Cut, Paste, FirstExtra };

}  // namespace

int EditPopup(rt::Window& window, std::string_view extraItems) {
    rt::Control* control = window.find(window.focus());
    if (!control) return -1;
    if (!isTextEntry(control->kind())) return 0;
    if (!mouseOn(window, *control)) return -1;

    std::string clipboard = rt::CLIP(working(rt::CLIPBOARD()));
    if (control->caseMode == rt::CaseMode::Upper) clipboard = rt::UPPER(clipboard);
    std::string screen = working(control->text);
    const long start = control->selStart;
    const long end = control->selEnd;
    const bool selection = end != 0;
    std::string selected = selection ? rt::SUB(screen, start, end - start + 1) : std::string();

    if (!selection && clipboard.empty() && extraItems.empty()) return -1;
    std::string menu = selection ? "&Copy|Cu&t|" : "~&Copy|~Cu&t|";
    menu += clipboard.empty() ? "~&Paste" : "&Paste";
    if (!extraItems.empty()) menu += "|-|" + std::string(extraItems);

    int choice = rt::POPUP(menu);
    if (choice == 0) return -1;
    if (choice >= FirstExtra) return choice - (FirstExtra - 1);

    std::string before = rt::SUB(screen, 1, start - 1);
    std::string changed;
    int caret = 0;
    switch (choice) {
        case Copy: rt::SETCLIPBOARD(rt::CLIP(selected)); return 0;
        case Cut:
            rt::SETCLIPBOARD(selected);
            changed = before + tail(screen, end + 1);
            caret = static_cast<int>(start);
            break;
        default:  // Paste
            changed = before + clipboard + tail(screen, selection ? end + 1 : start);
            caret = static_cast<int>(start + rt::charCount(clipboard));
            break;
    }
    window.change(control->number(), rt::CLIP(working(changed)));
    control->selStart = caret;
    control->selEnd = 0;
    return 0;
}

}  // namespace vlmap
