#pragma once
// Prepared answers in the form the first tests wrote them: answer(match,
// button), choose(item) for a popup, shown(), pending(). The scripted user
// does the work; new code uses ScriptedUser directly.

#include <cstddef>
#include <string>
#include <vector>

#include "runtime/ui/scripted_user.h"

namespace rt {

class ScriptedAnswers : public ScriptedUser {
public:
    // Button `button` on the next message box, whose title or text must
    // contain `match` (an empty match accepts any message).
    ScriptedAnswers& answer(const std::string& match, int button) {
        ScriptedUser::answer(button, match);
        return *this;
    }
    ScriptedAnswers& chooseFile(const std::string& fileName) {
        answerFile(fileName);
        return *this;
    }
    ScriptedAnswers& cancelFile() {
        ScriptedUser::cancelFile();
        return *this;
    }
    // Item `item` of the next popup menu; 0 dismisses it.
    ScriptedAnswers& choose(int item) {
        if (item == 0)
            dismissPopup();
        else
            answerPopup(item);
        return *this;
    }
    const std::vector<MessageBox>& shown() const { return messages(); }
    std::size_t pending() const { return stepsLeft(); }
};

}  // namespace rt
