#include "runtime/ui/user_port.h"

#include <atomic>
#include <stdexcept>

namespace rt {

namespace {

// Answers nothing: a question with no port installed is a programming error
// that must surface, never a silent default answer.
class NoPort final : public UserPort {
public:
    int message(const MessageBox& box) override {
        throw std::logic_error("no user port for message \"" + box.title + "\": " + box.text);
    }
    std::optional<std::string> chooseFile(const FileDialog& dialog) override {
        throw std::logic_error("no user port for file dialog \"" + dialog.title + "\"");
    }
    int popup(const PopupMenu& menu) override {
        throw std::logic_error("no user port for popup menu " + menu.items);
    }
};

NoPort noPort;
std::atomic<UserPort*> processPort{nullptr};
thread_local UserPort* threadPort = nullptr;

}  // namespace

UserPort& userPort() {
    if (threadPort) return *threadPort;
    UserPort* port = processPort.load();
    return port ? *port : noPort;
}

void setProcessUserPort(UserPort* port) { processPort.store(port); }

ThreadUserPort::ThreadUserPort(UserPort& port) : previous_(threadPort) { threadPort = &port; }
ThreadUserPort::~ThreadUserPort() { threadPort = previous_; }

int MESSAGE(const std::string& text, const std::string& title, Icon icon, const std::string& buttons,
            int defaultButton) {
    return userPort().message(MessageBox{text, title, icon, buttons, defaultButton});
}

std::string buttonCaption(const std::string& buttons, int position) {
    int index = 1;
    std::string caption;
    for (char c : buttons) {
        if (c == '|') {
            if (index == position) return caption;
            ++index;
            caption.clear();
        } else if (c != '&') {
            caption += c;
        }
    }
    return index == position ? caption : std::string();
}

}  // namespace rt
