#pragma once
// The small controls the invoice forms' windows are laid out with: a
// prompt, an entry, a button, a "..." lookup button, a money entry, a shown
// value and a required-entry mark, each placed at x, y inside its parent
// (none: the window); the vendor-name drop list, the pay type and dates of
// a header; the row of buttons under each form and the window around them.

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

// The drop list of vendor names (?LocalVendorName), each in the colours the
// shared vendor-name list gives it.
inline rt::ControlDecl vendorNames(int x, int y, int w, const char* parent) {
    return {.kind = rt::ControlKind::DropList, .use = "?LocalVendorName", .at = {x, y, w, 11}, .picture = "@s50",
            .parent = parent,
            .columns = {{.header = "", .width = w, .picture = "@s50", .flags = rt::ColumnFlag::Colours}}};
}

// The pay type of an invoice header, its options Open, Paid by Handcheck and
// Paid by Credit Card at `optionY`; then, from `y` down a row every 14, the
// invoice date, the due date or in its place the paid date (each with its
// calendar), the check number with "Print Check", the checking or card
// account with its lookup and description, and the hold with its reason.
std::vector<rt::ControlDecl> payTypeAndDates(int optionY, int y, const char* parent);

// An invoice form's window: its areas in order, then the row of buttons
// under them at `buttonsY` (formButtons), the window ending below it.
rt::WindowDecl invoiceFormWindow(const char* title, const char* procedure,
                                 std::vector<std::vector<rt::ControlDecl>> areas, int buttonsY,
                                 rt::ControlFlag wizardParts, const char* cancelText);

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
