#pragma once
// A scripted user that does something of the test's at the moment a message
// shows whose title or text holds `match`, once: it kills its program, say,
// or gives a full disk room again. The message is then answered by the
// script's next step, as any other.
//
//     vlmtest::ActAtMessage dying("ORDER has", [] { ::raise(SIGKILL); });
//     rt::ThreadUserPort port(dying);
//     dying.window("Check Printing").press("?OKBUTTON").answer(1, "ORDER has");

#include <functional>
#include <string>
#include <utility>

#include "runtime/ui/scripted_user.h"

namespace vlmtest {

class ActAtMessage : public rt::ScriptedUser {
public:
    ActAtMessage(std::string match, std::function<void()> act) : match_(std::move(match)), act_(std::move(act)) {}

    int message(const rt::MessageBox& box) override {
        if (act_ && (box.title.find(match_) != std::string::npos || box.text.find(match_) != std::string::npos))
            std::exchange(act_, {})();
        return ScriptedUser::message(box);
    }

    // The act was done.
    bool acted() const { return !act_; }

private:
    std::string match_;
    std::function<void()> act_;
};

}  // namespace vlmtest
