#pragma once
// The user-interface port: every message box, file dialog and popup menu the
// system shows reaches the user through it. The desktop, the host's script
// player and the tests each install their own port.

#include <optional>
#include <string>

namespace rt {

enum class Icon { None, Information, Question, Exclamation, Stop };

struct MessageBox {
    std::string text;     // "|" starts a new line
    std::string title;
    Icon icon = Icon::None;
    std::string buttons = "&OK";  // captions separated by "|", "&" marks the access key
    int defaultButton = 1;        // 1-based
};

struct FileDialog {
    std::string title;
    std::string fileName;  // the name offered; the answer replaces it
    std::string filter;    // "PDF Files|*.pdf|All Files|*.*"
    bool save = false;
};

struct PopupMenu {
    std::string items;  // "|"-separated; a leading "~" shows an item disabled
};

class UserPort {
public:
    virtual ~UserPort() = default;
    // The 1-based position of the button pressed.
    virtual int message(const MessageBox& box) = 0;
    // The chosen file name, or nothing when the user cancels.
    virtual std::optional<std::string> chooseFile(const FileDialog& dialog) = 0;
    // The 1-based item chosen, 0 when the menu was dismissed.
    virtual int popup(const PopupMenu& menu) = 0;
};

// The port in force on this thread: the thread's own when one is installed,
// else the process's. With none installed every question is an error.
UserPort& userPort();
void setProcessUserPort(UserPort* port);
// Installs a port for the calling thread for the lifetime of the object.
class ThreadUserPort {
public:
    explicit ThreadUserPort(UserPort& port);
    ~ThreadUserPort();
    ThreadUserPort(const ThreadUserPort&) = delete;
    ThreadUserPort& operator=(const ThreadUserPort&) = delete;

private:
    UserPort* previous_;
};

// A message box through the port in force: MESSAGE(text, title, icon, buttons, default).
int MESSAGE(const std::string& text, const std::string& title = "", Icon icon = Icon::None,
            const std::string& buttons = "&OK", int defaultButton = 1);

// Button captions without the "&" marks, e.g. "&Yes|&No" -> {"Yes", "No"}.
std::string buttonCaption(const std::string& buttons, int position);

}  // namespace rt
