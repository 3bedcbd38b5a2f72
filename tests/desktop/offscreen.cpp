#include "offscreen.h"

#include <cstdlib>

#include "desktop/desktop.h"

namespace vlmdesk {

void offscreenApplication() {
    static desktop::Application* application = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        return new desktop::Application;
    }();
    (void)application;
}

}  // namespace vlmdesk
