#pragma once
// Test procedures: open a window, hand every event to a handler until the
// loop ends, close it.

#include <functional>
#include <string>
#include <vector>

#include "runtime/window/window.h"

namespace vlmtest {

inline void runWindow(rt::Window& window, const std::function<void(const rt::Event&)>& handle) {
    window.open();
    while (window.accept()) handle(window.event());
    window.close();
}

// Events as "Accepted ?OK", "OpenWindow", "User 2127": easy to compare.
inline std::string describe(const rt::Window& window, const rt::Event& event) {
    std::string text = rt::eventName(event.code);
    if (const rt::Control* c = window.find(event.control)) text += " " + c->useName();
    return text;
}

}  // namespace vlmtest
