#include "runtime/window/user_port.h"

#include <atomic>
#include <stdexcept>

#include "runtime/window/popup_icons.h"
#include "runtime/window/window.h"

namespace rt {

namespace {

// Answers nothing: a question with no port installed is a programming error
// that must surface, never a silent default answer.
class NoPort final : public UserPort {
public:
    int message(const MessageBox& box) override {
        throw std::logic_error("no user port for message \"" + box.title + "\": " + box.text);
    }
    std::optional<std::vector<std::string>> chooseFiles(const FileDialog& dialog) override {
        throw std::logic_error("no user port for file dialog \"" + dialog.title + "\"");
    }
    std::optional<std::string> chooseFolder(const FolderDialog& dialog) override {
        throw std::logic_error("no user port for folder dialog \"" + dialog.title + "\"");
    }
    std::optional<Date> chooseDate(const CalendarDialog& dialog) override {
        throw std::logic_error("no user port for calendar \"" + dialog.title + "\"");
    }
    std::optional<Colour> chooseColour(const ColourDialog& dialog) override {
        throw std::logic_error("no user port for colour dialog \"" + dialog.title + "\"");
    }
    std::optional<std::string> printerSetup(const PrinterDialog& dialog) override {
        throw std::logic_error("no user port for printer set-up \"" + dialog.title + "\"");
    }
    int popup(const PopupMenu& menu) override { throw std::logic_error("no user port for popup menu " + menu.items); }
    UserInput nextInput(Window& window) override {
        throw std::logic_error("no user port for window \"" + window.title + "\"");
    }
    void windowOpened(Window& window) override {
        throw std::logic_error("no user port for window \"" + window.title + "\"");
    }
};

NoPort noPort;
std::atomic<UserPort*> processPort{nullptr};
thread_local UserPort* threadPort = nullptr;

std::mutex printerGuard;
std::optional<std::string> printerChosen;

}  // namespace

std::string UserPort::clipboard() {
    std::lock_guard lock(clipboardMutex_);
    return clipboard_;
}

void UserPort::setClipboard(std::string text) {
    std::lock_guard lock(clipboardMutex_);
    clipboard_ = std::move(text);
}

namespace {

// Takes a leading "[file]" mark off `text`; the file, or "" when it has none.
std::string takeIconMark(std::string_view& text) {
    if (!text.starts_with('[')) return "";
    const std::size_t close = text.find(']');
    if (close == std::string_view::npos) return "";
    std::string file(text.substr(1, close - 1));
    text.remove_prefix(close + 1);
    return file;
}

// The menu's entries, and their icons into `icons` when given.
std::vector<PopupItem> readPopup(std::string_view items, std::vector<std::string>* icons) {
    std::vector<PopupItem> result;
    for (;;) {
        std::size_t bar = items.find('|');
        std::string_view text = items.substr(0, bar);
        PopupItem item;
        std::string icon;
        if (text == "-") {
            item.separator = true;
        } else {
            for (; !text.empty() && (text[0] == '~' || text[0] == '+'); text.remove_prefix(1))
                (text[0] == '~' ? item.disabled : item.checked) = true;
            icon = takeIconMark(text);
            item.text = std::string(text.substr(0, text.find('\t')));
        }
        result.push_back(std::move(item));
        if (icons) icons->push_back(std::move(icon));
        if (bar == std::string_view::npos) break;
        items.remove_prefix(bar + 1);
    }
    return result;
}

}  // namespace

std::vector<PopupItem> popupItems(std::string_view items) { return readPopup(items, nullptr); }

std::vector<std::string> popupIcons(std::string_view items) {
    std::vector<std::string> icons;
    readPopup(items, &icons);
    return icons;
}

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

int MESSAGE(const std::string& text, const std::string& title, const std::string& iconFile,
            const std::string& buttons, int defaultButton) {
    return userPort().message(MessageBox{text, title, Icon::None, buttons, defaultButton, iconFile});
}

std::optional<std::string> FILEDIALOG(const FileDialog& dialog) {
    auto files = userPort().chooseFiles(dialog);
    if (!files || files->empty()) return std::nullopt;
    return files->front();
}

bool PRINTERDIALOG(std::string_view title, std::string_view offered) {
    std::string shown(offered);
    if (auto earlier = chosenPrinter()) shown = *earlier;
    std::optional<std::string> chosen = userPort().printerSetup(PrinterDialog{std::string(title), shown});
    if (!chosen) return false;
    std::lock_guard lock(printerGuard);
    printerChosen = std::move(chosen);
    return true;
}

std::optional<std::string> chosenPrinter() {
    std::lock_guard lock(printerGuard);
    return printerChosen;
}

void forgetChosenPrinter() {
    std::lock_guard lock(printerGuard);
    printerChosen.reset();
}

int POPUP(const std::string& items) { return userPort().popup(PopupMenu{items}); }
void BEEP(Icon sound) { userPort().beep(sound); }
void SETCURSOR(std::string_view cursor) { userPort().setCursor(cursor); }
std::string CLIPBOARD() { return userPort().clipboard(); }
void SETCLIPBOARD(std::string text) { userPort().setClipboard(std::move(text)); }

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

int buttonCount(const std::string& buttons) {
    int count = 1;
    for (char c : buttons) count += c == '|';
    return count;
}

}  // namespace rt
