#pragma once
// A user port that plays prepared answers, for tests and for the host's
// headless runs. Each question must match the next prepared answer; any other
// question fails at once with its title and text, so a run never hangs on a
// question nobody expected.

#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/ui/user_port.h"

namespace rt {

struct UnexpectedQuestion : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class ScriptedAnswers final : public UserPort {
public:
    // Press button `button` on the next message box, whose title or text
    // must contain `match` (an empty match accepts any message).
    ScriptedAnswers& answer(const std::string& match, int button);
    // Confirm the next file dialog with `fileName`.
    ScriptedAnswers& chooseFile(const std::string& fileName);
    // Cancel the next file dialog.
    ScriptedAnswers& cancelFile();
    // Choose item `item` (0 = dismiss) of the next popup menu.
    ScriptedAnswers& choose(int item);

    int message(const MessageBox& box) override;
    std::optional<std::string> chooseFile(const FileDialog& dialog) override;
    int popup(const PopupMenu& menu) override;

    // Every message shown so far, in order.
    const std::vector<MessageBox>& shown() const { return shown_; }
    // Answers prepared but not yet used.
    std::size_t pending() const { return steps_.size(); }

private:
    enum class Kind { Message, File, Popup };
    struct Step {
        Kind kind;
        std::string text;  // message match or file name
        int number = 0;    // button or item; for files 0 = cancel
    };
    Step next(Kind kind, const std::string& what);

    std::deque<Step> steps_;
    std::vector<MessageBox> shown_;
};

}  // namespace rt
