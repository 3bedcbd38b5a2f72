// The print dialog of a layout: the printer the pages go to and the copies.

#include <algorithm>

#include "kits/formmaker/designer_forms.h"
#include "kits/formmaker/runtime_report.h"
#include "runtime/window/window.h"

namespace kits::formmaker {

namespace {

using enum rt::ControlKind;

const rt::WindowDecl kPrintWindow{
    .title = "Print",
    .procedure = "PrintDialog",
    .at = {0, 0, 200, 70},
    .controls = {
        {.kind = Prompt, .text = "Printer:", .at = {6, 6, 40, 10}},
        {.kind = String, .use = "?Printer", .at = {50, 6, 144, 10}},
        {.kind = Prompt, .text = "&Copies:", .at = {6, 24, 40, 10}},
        {.kind = Spin, .use = "?Copies", .at = {50, 23, 30, 11}, .picture = "@n3", .range = {1, 999}},
        {.kind = Button, .use = "?OK", .text = "&OK", .at = {100, 50, 44, 14}, .flags = rt::ControlFlag::DefaultButton},
        {.kind = Button, .use = "?Cancel", .text = "Cancel", .at = {150, 50, 44, 14}},
    }};

}  // namespace

int CRuntimeReport::PrintDialog() {
    rt::Window window(kPrintWindow);
    const std::string printer = layout_ && !layout_->printer.empty() ? layout_->printer : Printer.printer;
    window.control("?Printer").text = printer.empty() ? "(spool folder)" : printer;
    int copies = std::max<int>(1, Copies);
    window.bind("?Copies", copies);
    window.display();
    return runOkCancel(window, [&] {
               Copies = static_cast<unsigned short>(std::clamp(copies, 1, 999));
               return true;
           })
               ? 1
               : 0;
}

}  // namespace kits::formmaker
