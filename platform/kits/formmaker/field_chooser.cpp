// The designer's list of the report's fields, from its field dictionary.

#include <vector>

#include "kits/formmaker/designer_forms.h"
#include "runtime/window/window.h"

namespace kits::formmaker {

namespace {

using enum rt::ControlKind;

// Turns the flat text of the field dictionary into a list and returns the name of the row chosen.
// The text is first split at "|", then read five parts at a time: an entry of kind 5 becomes a
// row, and one of another kind sets the file shown on the rows after it.
const rt::WindowDecl kFieldsWindow{
    .title = "Fields",
    .procedure = "EditPage",
    .at = {0, 0, 280, 200},
    .controls = {
        {.kind = List, .use = "?Fields", .at = {6, 6, 268, 166},
         .columns = {{.header = "File", .width = 60}, {.header = "Field", .width = 120}, {.header = "Name", .width = 80}}},
        {.kind = Button, .use = "?Select", .text = "&Select", .at = {180, 180, 44, 14},
         .flags = rt::ControlFlag::DefaultButton},
        {.kind = Button, .use = "?Cancel", .text = "Cancel", .at = {230, 180, 44, 14}},
    }};

}  // namespace

std::optional<std::string> chooseField(std::string_view dictionary) {
    rt::Window window(kFieldsWindow);
    rt::ListBox& list = window.control("?Fields").list();
    // Entries of five fields: label, kind, level, name, picture.
    std::vector<std::string> parts;
    std::string part;
    for (char c : dictionary) {
        if (c != '|') {
            part += c;
            continue;
        }
        // A part counts only once its "|" is met; text after the last bar is dropped.
        parts.push_back(part);
        part.clear();
    }
    std::string file;
    // An incomplete last entry is ignored: 12 parts give two entries.
    for (std::size_t i = 0; i + 5 <= parts.size(); i += 5) {
        // For a file entry, a name of one blank means there is none, and the label is shown
        // instead.
        if (parts[i + 1] == "5")
            list.rows.push_back({{file}, {parts[i]}, {parts[i + 3]}});
        else
            file = parts[i + 3] == " " ? parts[i] : parts[i + 3];
    }
    if (!list.rows.empty()) list.selected = 1;
    std::optional<std::string> chosen;
    window.open();
    while (window.accept()) {
        const rt::Event& e = window.event();
        const bool select = (e.code == rt::ev::Accepted && e.control == window.number("?Select")) ||
                            (e.code == rt::ev::Accepted && e.control == window.number("?Fields"));
        if (select && list.selected > 0) {
            // Cells count from 1, so 3 is the "Name" column; reordering the columns would change
            // what is returned.
            chosen = list.cell(list.selected, 3);
            window.post(rt::ev::CloseWindow);
        } else if (e.code == rt::ev::Accepted && e.control == window.number("?Cancel")) {
            window.post(rt::ev::CloseWindow);
        }
    }
    window.close();
    return chosen;
}

}  // namespace kits::formmaker
