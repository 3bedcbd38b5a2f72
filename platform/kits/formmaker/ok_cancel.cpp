// The accept loop of the designer's OK/Cancel windows.

#include "kits/formmaker/designer_forms.h"
#include "runtime/window/window.h"

namespace kits::formmaker {

// Runs a window until it closes and returns true only if ok accepted the input; Cancel posts the
// close without calling ok, and other controls go to the optional callback.
bool runOkCancel(rt::Window& window, const std::function<bool()>& ok, const std::function<void(int)>& other) {
    bool done = false;
    window.open();
    while (window.accept()) {
        const rt::Event& e = window.event();
        if (e.code != rt::ev::Accepted) continue;
        if (e.control == window.number("?OK")) {
            window.update();
            // A refusal keeps the window open for another try.
            if (!ok()) continue;
            done = true;
            window.post(rt::ev::CloseWindow);
        } else if (e.control == window.number("?Cancel")) {
            window.post(rt::ev::CloseWindow);
        } else if (other) {
            other(e.control);
        }
    }
    window.close();
    return done;
}

}  // namespace kits::formmaker
