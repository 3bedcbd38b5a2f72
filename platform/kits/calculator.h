#pragma once
// The pop-up calculator (GCalc). A window opens it with the calculator's hot
// key on the focused control: the user is offered the control's text as an
// expression to work out (calculator_expression.h), and the result comes
// back as a text of 26 characters, the number left-aligned and padded with
// blanks; all blanks when the user cancels.

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace kits {

class GCALCClass {
public:
    static constexpr std::size_t kResultWidth = 26;

    // Asks the user for the expression, starting from `offered`, beside
    // control number `control`; nothing when the user cancels. The window
    // runtime installs it once, before windows open.
    using Prompt = std::function<std::optional<std::string>(int control, const std::string& offered)>;
    void setPrompt(Prompt prompt);

    // The key code that opens the calculator: F12.
    int hotKey() const { return 123; }

    // The result of the expression the user confirms. An expression that
    // cannot be worked out is explained in a message through the user port
    // and asked again, starting from what was typed. A result is shown with
    // as many places as fit the 26 characters (rounded half away from zero,
    // trailing zeros dropped); one whose whole part does not fit counts as an
    // expression that cannot be worked out. Throws std::logic_error when no
    // prompt is installed.
    std::string ShowCalculator(int control, std::string_view text);

private:
    std::mutex mutex_;
    Prompt prompt_;
};

}  // namespace kits
