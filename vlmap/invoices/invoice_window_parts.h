#pragma once
// The small controls the invoice forms' windows are laid out with: a
// prompt, an entry, a button, a "..." lookup button, a money entry, a shown
// value and a required-entry mark, each placed at x, y inside its parent
// (none: the window); and the row of buttons under each form.

#include <vector>

#include "runtime/window/decl.h"

namespace vlmap::invoicewindow {

inline rt::ControlDecl prompt(const char* use, const char* text, int x, int y, const char* parent, int w = 56,
                              rt::ControlFlag flags = rt::ControlFlag::None) {
    return {.kind = rt::ControlKind::Prompt, .use = use, .text = text, .at = {x, y, w, 10}, .flags = flags,
            .parent = parent ? parent : ""};
}
inline rt::ControlDecl entry(const char* use, const char* picture, int x, int y, int w, const char* parent,
                             rt::ControlFlag flags = rt::ControlFlag::None) {
    return {.kind = rt::ControlKind::Entry, .use = use, .at = {x, y, w, 11}, .picture = picture, .flags = flags,
            .parent = parent ? parent : ""};
}
inline rt::ControlDecl button(const char* use, const char* text, int x, int y, int w, const char* parent,
                              rt::ControlFlag flags = rt::ControlFlag::None) {
    return {.kind = rt::ControlKind::Button, .use = use, .text = text, .at = {x, y, w, 14}, .flags = flags,
            .parent = parent ? parent : ""};
}
inline rt::ControlDecl lookup(const char* use, int x, int y, const char* parent,
                              rt::ControlFlag flags = rt::ControlFlag::None) {
    return {.kind = rt::ControlKind::Button, .use = use, .text = "...", .at = {x, y, 12, 12}, .flags = flags,
            .parent = parent ? parent : ""};
}
inline rt::ControlDecl money(const char* use, int x, int y, const char* parent,
                             rt::ControlFlag flags = rt::ControlFlag::None) {
    return entry(use, "@n-15.2", x, y, 64, parent, flags);
}
// A value the form shows but the user does not type.
inline rt::ControlDecl shown(const char* use, const char* picture, int x, int y, int w, const char* parent) {
    return {.kind = rt::ControlKind::String, .use = use, .at = {x, y, w, 10}, .picture = picture,
            .parent = parent ? parent : ""};
}
// The "*" beside a required entry, shown in wizard mode.
inline rt::ControlDecl requiredMark(const char* use, int x, int y, const char* parent) {
    return {.kind = rt::ControlKind::String, .use = use, .text = "*", .at = {x, y, 4, 10},
            .flags = rt::ControlFlag::Hidden, .parent = parent ? parent : ""};
}

// The row under a form at y: the wizard box, the required-entry legend, the
// wizard's Back and Next, OK, Cancel and Help. `wizardParts` flags the
// legend, Back and Next (hidden until the wizard is on, or shown).
inline std::vector<rt::ControlDecl> formButtons(int y, rt::ControlFlag wizardParts, const char* cancelText) {
    return {
        {.kind = rt::ControlKind::Check, .use = "?EntryWizard", .text = "Wizard", .at = {6, y + 2, 40, 10}},
        {.kind = rt::ControlKind::String, .use = "?RequiredLegend", .text = "* Required Entry",
         .at = {50, y + 2, 60, 10}, .flags = wizardParts},
        button("?Back", "< &Back", 300, y, 48, nullptr, wizardParts),
        button("?Next", "&Next >>", 352, y, 48, nullptr, wizardParts),
        button("?OK", "&OK", 404, y, 48, nullptr, rt::ControlFlag::DefaultButton),
        button("?Cancel", cancelText, 456, y, 48, nullptr),
        button("?Help", "&Help", 508, y, 48, nullptr),
    };
}

}  // namespace vlmap::invoicewindow
