#pragma once
// The layout designer's smaller windows (internal to the kit): the band form,
// the object form and the list of the dictionary's fields.

#include <optional>
#include <string>
#include <string_view>

#include "kits/formmaker/form_layout.h"

namespace kits::formmaker {

// Shown names of band and object kinds, in the order of their enums.
inline constexpr const char* kBandNames[] = {"Page header", "Page footer", "Report header", "Summary",
                                             "Group header", "Group footer", "Detail"};
inline constexpr const char* kObjectNames[] = {"Label", "Field", "Total", "Line", "Box", "Image"};

// Edits a band in the "Band" window; false when the user cancelled.
bool editBand(FormBand& band, std::string_view title);
// Edits an object in the "Object" window; `dictionary` is the report's field
// dictionary that "Fields..." lists. False when the user cancelled.
bool editObject(FormObject& object, std::string_view title, std::string_view dictionary);
// The "Fields" window: the dictionary's fields by file and caption; the bound
// name of the field chosen, or nothing.
std::optional<std::string> chooseField(std::string_view dictionary);

}  // namespace kits::formmaker
