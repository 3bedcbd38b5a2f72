#pragma once
// The texts of the error manager's numbered messages.
//
// A title and text may hold %File (the file's name) and %Error (the
// runtime's error text and code).

#include <array>
#include <vector>

#include "classlib/error_class.h"
#include "runtime/window/user_port.h"

namespace cl {

struct CatalogueEntry {
    Msg id;
    const char* title;
    const char* text;
    rt::Icon icon;
    const char* buttons;
    int defaultButton;
    std::array<Level, 2> answers;  // the level of button 1, and of any other answer
    const char* haltText;          // set for a fatal message
};

const std::vector<CatalogueEntry>& errorCatalogue();
// The entry of `id`; throws std::invalid_argument for a number it lacks.
const CatalogueEntry& catalogueEntry(Msg id);

}  // namespace cl
