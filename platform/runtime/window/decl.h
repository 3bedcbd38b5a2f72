#pragma once
// Window structures as data: a procedure declares its window as one table
// of controls beside its code, and the runtime builds a live Window from it.
//
//     using enum rt::ControlKind;
//     using enum rt::ControlFlag;
//     const rt::WindowDecl kWindow{
//         .title = "Accounts Payable Vendors",
//         .at = {0, 0, 400, 250},
//         .alerts = {rt::keys::F2},
//         .controls = {
//             {.kind = Entry, .use = "?VendorLocator", .at = {8, 6, 90, 10}, .picture = "@s20"},
//             {.kind = List, .use = "?Browse:1", .at = {8, 20, 380, 180},
//              .columns = {{.header = "Vendor ID", .width = 40, .align = Align::Right, .picture = "@n_6"}}},
//             {.kind = Button, .use = "?Insert:2", .text = "&Insert", .at = {8, 205, 40, 14},
//              .tip = "Add a New Vendor"},
//         }};
//
// Controls are numbered from 1 in the order of the table; that number is the
// control's field equate. Positions and sizes are in dialog units; a width or
// height of 0 asks for the control's default size (from its text or picture).
// A control names the sheet, tab, group, option or toolbar that holds it by
// that container's use name in `parent`; the container comes first.

#include <string>
#include <vector>

#include "runtime/window/appearance.h"

namespace rt {

enum class ControlKind : unsigned char {
    Entry,      // a one-line entry with a picture
    Prompt,     // a label
    String,     // text shown, or a variable shown with its picture
    Button,
    Check,      // a check box; `value`/`offValue` are what its variable holds on and off
    Option,     // a group of radios; its variable holds the chosen radio's `value`
    Radio,
    Spin,       // an entry with a range (`range`) that Up and Down step through
    Combo,      // an entry with a list to choose from
    DropList,   // a list that drops down; its variable holds the chosen item
    DropCombo,  // a drop list the user may also type into
    List,       // rows and columns
    Sheet,      // a set of tabs; its choice is the number of the tab shown (Wizard: no headers)
    Tab,
    Group,
    Panel,
    Image,      // `text` is the picture's file name
    Region,     // an area; with Immediate it tracks the mouse (MouseIn, MouseMove, MouseOut, MouseUp)
    TextBox,    // multi-line text
    Progress,   // a bar from range.low to range.high
    Toolbar,
    Line,       // a rule drawn along its place: across when wider than high, else down
};

enum class ControlFlag : unsigned {
    None = 0,
    Hidden = 1u << 0,
    Disabled = 1u << 1,
    ReadOnly = 1u << 2,
    Required = 1u << 3,       // an accept-all pass stops on it while it is blank
    Upper = 1u << 4,          // typed text becomes upper case
    Capitalise = 1u << 5,     // typed words start with a capital
    Immediate = 1u << 6,      // spins accept at every step; regions track the mouse
    DefaultButton = 1u << 7,  // the button that Enter presses
    Wizard = 1u << 8,         // a sheet without tab headers: only the program changes its tab
};

constexpr ControlFlag operator|(ControlFlag a, ControlFlag b) { return ControlFlag(unsigned(a) | unsigned(b)); }
constexpr bool has(ControlFlag set, ControlFlag flag) { return (unsigned(set) & unsigned(flag)) != 0; }

enum class ColumnFlag : unsigned {
    None = 0,
    Icon = 1u << 0,       // cells show an icon before their text
    Colours = 1u << 1,    // cells carry colours of their own
    Style = 1u << 2,      // cells carry a display style of their own
    Resizable = 1u << 3,  // the user may change the column's width
};

constexpr ColumnFlag operator|(ColumnFlag a, ColumnFlag b) { return ColumnFlag(unsigned(a) | unsigned(b)); }
constexpr bool has(ColumnFlag set, ColumnFlag flag) { return (unsigned(set) & unsigned(flag)) != 0; }

struct ColumnDecl {
    std::string header{};
    int width = 0;
    Align align = Align::Left;
    std::string picture{};  // how the list's rows format the column ("@n_6", "@d1b")
    ColumnFlag flags = ColumnFlag::None;
    int group = 0;  // 1-based header group (ControlDecl::groups) the column stands under; 0 none
    Align headerAlign = Align::Left;
};

struct Range {
    int low = 0;
    int high = 0;
    int step = 1;
};

// A figure standing under a list's column (a total): the list, which comes
// before it in the window, by its use name, and the column, from 1.
struct UnderColumn {
    std::string list{};
    int column = 0;
};

struct ControlDecl {
    ControlKind kind = ControlKind::Prompt;
    std::string use{};  // "?Insert:2"; may be empty for a control reached only by number
    std::string text{};
    Bounds at{};
    std::string picture{};
    ControlFlag flags = ControlFlag::None;
    std::string parent{};
    std::string tip{};
    std::string icon{};      // a button's or tab's icon file
    std::string value{};     // a radio's value; a check box's value when on ("1" when empty)
    std::string offValue{};  // a check box's value when off ("0" when empty)
    std::string from{};      // fixed items of a drop list or combo, "|" between them
    std::vector<ColumnDecl> columns{};
    std::vector<std::string> groups{};  // captions of the list's header groups
    std::vector<int> alerts{};          // key codes the control reports (keys.h)
    std::vector<std::string> drag{};    // drag ids: what may be dragged from the control
    std::vector<std::string> drop{};    // drop ids it accepts; "~FILE" for files
    Range range{};
    WindowFont font{};
    UnderColumn under{};  // a total drawn in the place of a list's column, whatever its width
    // Where a prompt's or string's text stands in its box (a string showing
    // a number stands at the right whatever this says).
    Align align = Align::Left;
};

struct WindowDecl {
    std::string title{};
    std::string procedure{};  // the procedure the window belongs to
    std::string icon{};
    std::string help{};  // help id
    WindowFont font{};
    Bounds at{};
    std::vector<int> alerts{};        // key codes the window reports
    std::vector<std::string> drop{};  // drop ids the window accepts ("~FILE")
    int timer = 0;                  // hundredths of a second between timer events; 0 none
    std::vector<ControlDecl> controls{};
};

}  // namespace rt
