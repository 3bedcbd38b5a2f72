// The band form of the layout designer.

#include "kits/formmaker/designer_forms.h"
#include "runtime/window/user_port.h"
#include "runtime/window/window.h"

namespace kits::formmaker {

namespace {

using enum rt::ControlKind;

const rt::WindowDecl kBandWindow{
    .title = "Band",
    .procedure = "EditPage",
    .at = {0, 0, 240, 96},
    .controls = {
        {.kind = Prompt, .text = "&Kind:", .at = {6, 8, 50, 10}},
        {.kind = DropList, .use = "?Kind", .at = {60, 6, 100, 12},
         .from = "Page header|Page footer|Report header|Summary|Group header|Group footer|Detail"},
        {.kind = Prompt, .text = "&Height:", .at = {6, 24, 50, 10}},
        {.kind = Entry, .use = "?Height", .at = {60, 22, 40, 12}, .picture = "@n5"},
        {.kind = Prompt, .text = "&Break on:", .at = {6, 40, 50, 10}},
        {.kind = Entry, .use = "?Break", .at = {60, 38, 174, 12}, .picture = "@s255"},
        {.kind = Check, .use = "?PageBreak", .text = "&New page after it", .at = {60, 54, 120, 10}},
        {.kind = Button, .use = "?OK", .text = "&OK", .at = {140, 76, 44, 14}, .flags = rt::ControlFlag::DefaultButton},
        {.kind = Button, .use = "?Cancel", .text = "Cancel", .at = {190, 76, 44, 14}},
    }};

}  // namespace

bool editBand(FormBand& band, std::string_view title) {
    rt::Window window(kBandWindow);
    window.title = std::string(title);
    std::string kind = kBandNames[static_cast<int>(band.kind)];
    int height = band.height;
    rt::Text<255> breakOn(band.breakOn);
    int pageBreak = band.pageBreakAfter ? 1 : 0;
    window.bind("?Kind", kind);
    window.bind("?Height", height);
    window.bind("?Break", breakOn);
    window.bind("?PageBreak", pageBreak);
    return runOkCancel(window, [&] {
        const auto chosen = static_cast<BandKind>(indexOf(kBandNames, kind));
        const bool group = chosen == BandKind::GroupHeader || chosen == BandKind::GroupFooter;
        if (height < 0 || (group && breakOn.str().empty())) {
            rt::MESSAGE(group ? "A group band needs the expression it breaks on." : "The height may not be negative.",
                        "Band", rt::Icon::Exclamation);
            return false;
        }
        band.kind = chosen;
        band.height = height;
        band.breakOn = group ? breakOn.str() : std::string();
        band.pageBreakAfter = chosen == BandKind::Detail && pageBreak != 0;
        return true;
    });
}

}  // namespace kits::formmaker
