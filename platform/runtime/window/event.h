#pragma once
// Events that a window's accept loop delivers.
//
// An event has a code and the number of the control it belongs to; control
// 0 is the window itself. Codes from ev::FirstUser on are the program's own
// ("user events" such as 2127 or 4065): the runtime never makes them, it only
// delivers what the program posts.

#include <string>

namespace rt {

namespace ev {
// Field events (control > 0).
inline constexpr int Accepted = 1;      // the user completed a control: typed, pressed, chose
inline constexpr int NewSelection = 2;  // a list row, drop-list item, tab or spin value changed
inline constexpr int Selected = 3;      // a control received the focus
inline constexpr int Rejected = 4;      // typed text did not read under the control's picture
inline constexpr int Drag = 5;          // something dragged from this control was dropped
inline constexpr int Drop = 6;          // something was dropped on this control (or the window)
inline constexpr int MouseUp = 7;       // the mouse button came up (see the tracking below)
inline constexpr int DroppedDown = 8;   // the list of a drop list or combo dropped down
inline constexpr int ClosedUp = 9;      // that list closed up again
// Mouse tracking (control > 0: a tracking region, that is a Region control
// with Immediate; while the button is held, the region it went down on).
inline constexpr int MouseIn = 12;    // the mouse came over the region
inline constexpr int MouseOut = 13;   // the mouse left the region
inline constexpr int MouseMove = 14;  // the mouse moved while over the region
// Field or window events.
inline constexpr int PreAlertKey = 10;  // an alerted key, before its normal action
inline constexpr int AlertKey = 11;     // an alerted key
// Window events (control 0).
inline constexpr int OpenWindow = 20;
inline constexpr int CloseWindow = 21;  // the window is asked to close
inline constexpr int CloseDown = 22;    // the application is ending
inline constexpr int GainFocus = 23;    // the window became the active window
inline constexpr int Timer = 24;
inline constexpr int Resized = 25;      // the window's size changed
inline constexpr int Completed = 26;    // an accept-all pass reached its end

inline constexpr int FirstUser = 1024;
}  // namespace ev

struct Event {
    int code = 0;
    int control = 0;

    friend bool operator==(const Event&, const Event&) = default;
};

// "Accepted", "Timer", "User 2127": for transcripts and failure messages.
std::string eventName(int code);

}  // namespace rt
