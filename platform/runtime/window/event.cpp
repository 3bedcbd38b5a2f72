#include "runtime/window/event.h"

namespace rt {

std::string eventName(int code) {
    switch (code) {
        case ev::Accepted: return "Accepted";
        case ev::NewSelection: return "NewSelection";
        case ev::Selected: return "Selected";
        case ev::Rejected: return "Rejected";
        case ev::Drag: return "Drag";
        case ev::Drop: return "Drop";
        case ev::MouseUp: return "MouseUp";
        case ev::DroppedDown: return "DroppedDown";
        case ev::ClosedUp: return "ClosedUp";
        case ev::MouseIn: return "MouseIn";
        case ev::MouseOut: return "MouseOut";
        case ev::MouseMove: return "MouseMove";
        case ev::PreAlertKey: return "PreAlertKey";
        case ev::AlertKey: return "AlertKey";
        case ev::OpenWindow: return "OpenWindow";
        case ev::CloseWindow: return "CloseWindow";
        case ev::CloseDown: return "CloseDown";
        case ev::GainFocus: return "GainFocus";
        case ev::Timer: return "Timer";
        case ev::Resized: return "Resized";
        case ev::Completed: return "Completed";
    }
    return (code >= ev::FirstUser ? "User " : "Event ") + std::to_string(code);
}

}  // namespace rt
