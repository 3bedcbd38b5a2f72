#pragma once
// The one Qt application of the desktop tests, drawing off screen.

namespace vlmdesk {

// Makes the application on first use (on the test's thread, which is then
// the GUI thread).
void offscreenApplication();

}  // namespace vlmdesk
