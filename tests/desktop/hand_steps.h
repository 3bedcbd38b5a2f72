#pragma once
// A clerk's steps written once and played two ways: by the scripted user,
// and by a person's hand on the desktop port (Qt's own clicks, typing and
// keys on the widgets drawn, and the message boxes' buttons clicked).

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include <QTimer>

#include "host/screens.h"

namespace desktop {
class DesktopPort;
class WindowView;
}  // namespace desktop
namespace rt {
class ScriptedUser;
class Window;
}  // namespace rt

namespace vlmdesk {

// What a step reads where the window waits: the window, and its view as a
// person sees it (null under the scripted user, who sees no drawing).
using Look = std::function<void(const rt::Window&, desktop::WindowView*)>;

struct HandStep {
    enum class Do { Window, Type, Press, Click, Choose, Key, Answer, Resize, Look };
    Do what;
    std::string control{};  // a window's title (part of it), or a control's use
    std::string text{};     // typed, an item chosen by its text, or a message's text (part of it)
    int number = 0;         // a row or item, a key code, an answer's button, a width
    int column = 0;         // a list's column clicked, a height
    int modifiers = 0;      // keys held with a click
    Look look{};
};

namespace hand {
HandStep window(std::string title);
HandStep type(std::string control, std::string text);
HandStep press(std::string control);
HandStep click(std::string list, int row, int column, int modifiers = 0);
HandStep choose(std::string control, int item);
HandStep choose(std::string control, std::string item);
HandStep key(int code);
HandStep answer(int button, std::string match);
// The window given a new size in dialog units (by hand: its edge dragged).
HandStep resize(int width, int height);
// Reads the window where it waits, making no input.
HandStep look(Look look);
}  // namespace hand

// The steps as the scripted user's.
void addSteps(rt::ScriptedUser& user, const std::vector<HandStep>& steps);

// The steps made by hand on the port's windows, each when its window waits,
// for as long as the object lives; it stands in front of the port for the
// runs (a window step is taken as its window opens or waits). A window waiting with a timer (a progress
// window) runs on while the next step is for another window. Typing is a
// click on the entry, then its text typed over what it shows; the next click
// or key completes it. A drop-list item is chosen in the list dropped down, a
// tab by its header.
// A window or message nobody foresaw fails the test and is closed with Esc;
// so is a window that does not wait again within twenty seconds of a step.
class HandPlayer final : public host::InFrontOf {
public:
    HandPlayer(desktop::DesktopPort& port, const std::vector<HandStep>& steps);
    ~HandPlayer();
    HandPlayer(const HandPlayer&) = delete;
    HandPlayer& operator=(const HandPlayer&) = delete;

    void windowOpened(rt::Window& window) override;

    // The steps not taken, one a line: "" when every step was taken.
    std::string left() const;

private:
    void waiting(const rt::Window& window);
    void answerMessage();

    desktop::DesktopPort& port_;
    std::deque<HandStep> steps_;
    bool clicked_ = false;  // the next step's entry has been clicked
    QTimer messages_;
    QTimer watchdog_;
};

// A procedure run with a request (0: none) and the clerk's steps in it.
struct Walk {
    const char* procedure;
    int request;
    std::vector<HandStep> steps;
};

// Each walk played to its end on the signed-on company by the scripted user,
// or by a person's hand on the desktop; a walk that stops early fails the
// test.
void playScripted(const std::vector<Walk>& walks);
void playByHand(const std::vector<Walk>& walks);

}  // namespace vlmdesk
