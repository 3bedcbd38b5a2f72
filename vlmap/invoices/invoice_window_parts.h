#pragma once
// The small controls the invoice forms' windows are laid out with: a
// prompt, an entry, a button, a "..." lookup button and a money entry, each
// placed at x, y inside its parent (none: the window).

#include "runtime/window/decl.h"

namespace vlmap::invoicewindow {

inline rt::ControlDecl prompt(const char* use, const char* text, int x, int y, const char* parent, int w = 56) {
    return {.kind = rt::ControlKind::Prompt, .use = use, .text = text, .at = {x, y, w, 10},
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
inline rt::ControlDecl lookup(const char* use, int x, int y, const char* parent) {
    return {.kind = rt::ControlKind::Button, .use = use, .text = "...", .at = {x, y, 12, 12},
            .parent = parent ? parent : ""};
}
inline rt::ControlDecl money(const char* use, int x, int y, const char* parent,
                             rt::ControlFlag flags = rt::ControlFlag::None) {
    return entry(use, "@n-15.2", x, y, 64, parent, flags);
}

}  // namespace vlmap::invoicewindow
