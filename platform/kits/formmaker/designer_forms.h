#pragma once
// The layout designer's smaller windows (internal to the kit): the band form,
// the object form and the list of the dictionary's fields.

#include <algorithm>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "kits/formmaker/form_layout.h"

namespace rt {
class Window;
}

namespace kits::formmaker {

// Shown names of band and object kinds, in the order of their enums.
inline constexpr const char* kBandNames[] = {"Page header", "Page footer", "Report header", "Summary",
                                             "Group header", "Group footer", "Detail"};
inline constexpr const char* kObjectNames[] = {"Label", "Field", "Total", "Line", "Box", "Image"};

// Where `name` stands among `names`; 0 when it is none of them.
template <std::size_t N>
int indexOf(const char* const (&names)[N], const std::string& name) {
    const auto found = std::find(std::begin(names), std::end(names), name);
    return found == std::end(names) ? 0 : static_cast<int>(found - std::begin(names));
}

// Opens `window` and runs it until "?OK" or "?Cancel" closes it: on "?OK"
// the controls are read back into their variables and `ok` decides (true
// closes); another control accepted goes to `other`. True when OK closed it.
bool runOkCancel(rt::Window& window, const std::function<bool()>& ok, const std::function<void(int)>& other = {});

// Edits a band in the "Band" window; false when the user cancelled.
bool editBand(FormBand& band, std::string_view title);
// Edits an object in the "Object" window; `dictionary` is the report's field
// dictionary that "Fields..." lists, and "Image..." asks `imageFile` for an
// image object's file. False when the user cancelled.
using ImageFileAsk = std::function<std::optional<std::string>(std::string_view current)>;
bool editObject(FormObject& object, std::string_view title, std::string_view dictionary, const ImageFileAsk& imageFile);
// The "Fields" window: the dictionary's fields by file and caption; the bound
// name of the field chosen, or nothing.
std::optional<std::string> chooseField(std::string_view dictionary);

}  // namespace kits::formmaker
