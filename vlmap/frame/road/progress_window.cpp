#include "vlmap/frame/road/progress_window.h"

#include "runtime/window/keys.h"

namespace vlmap {

using enum rt::ControlKind;

const rt::WindowDecl kReportProgressWindow{
    .title = "Progress...",
    .at = {0, 0, 142, 59},
    .alerts = {rt::keys::Esc},
    .timer = 1,
    .controls = {
        {.kind = Progress, .use = "?Progress:Thermometer", .at = {15, 15, 111, 12}, .range = {0, 100}},
        {.kind = String, .use = "?Progress:UserString", .at = {0, 3, 141, 10},
         .align = rt::Align::Center},
        {.kind = String, .use = "?Progress:PctText", .at = {0, 30, 141, 10},
         .align = rt::Align::Center},
        {.kind = Button, .use = "?Progress:Cancel", .text = "Cancel", .at = {45, 42, 50, 15}},
    }};

}  // namespace vlmap
