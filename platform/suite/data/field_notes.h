#pragma once
// Notes on the declarations: names, widths and places chosen here where the
// users of a file leave them open, and other choices worth knowing.

#include <string_view>
#include <vector>

namespace suite::data {

struct FieldNote {
    std::string_view name;  // "PREFIX:Field", "PREFIX:Key" or a file's name
    std::string_view note;
};

const std::vector<FieldNote>& fieldNotes();

}  // namespace suite::data
