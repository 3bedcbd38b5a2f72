#pragma once
// The vendor form walked as a wizard: the sheet without its tab headers,
// the current tab's title above it, and Back and Next skipping the tabs the
// user may not see.

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace rt {
class Window;
}

namespace vlmap {

class VendorWizard {
public:
    static constexpr int kSteps = 10;  // the tabs of the vendor form

    // `refresh` resets the window once a step is shown (the tab captions'
    // emphasis follows the vendor).
    VendorWizard(rt::Window& window, std::function<void()> refresh);

    // Each tab's caption without its first "&", as that step's title.
    void takeTitles();
    // Applies `on` (the "Wizard" check) to the window, at step 1 either way.
    void setMode(bool on);
    bool on() const { return flag_ != 0; }
    uint8_t& flag() { return flag_; }  // the check's variable
    int step() const { return step_; }
    const std::string& title(int step) const { return titles_.at(std::size_t(step - 1)); }

    // The nearest step before or after the current one whose tab is not
    // hidden; none: the button is disabled and nothing moves.
    void back();
    void next();
    // Sends the wizard to `step` by way of Back from the step after it, so
    // that a hidden tab gives way to the one before it; only in wizard mode.
    void goBackTo(int step);

private:
    bool stepShown(int step) const;
    void showStep(int step);
    int tab(int step) const;

    rt::Window& window_;
    std::function<void()> refresh_;
    uint8_t flag_ = 0;
    int step_ = 1;
    std::array<std::string, 16> titles_{};
};

}  // namespace vlmap
