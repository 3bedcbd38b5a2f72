/*
 * Turns a FormList table into calls on the browse. Init comes first, as it ties the browse to the
 * window's list and its file; joins, sort orders, fields and buttons build on that.
 */
#include "vlmap/frame/form_list.h"

#include "runtime/window/window.h"

namespace vlmap {

void DeclareList(cl::BrowseClass& list, const FormList& decl, rt::Window& window, cl::WindowManager& manager) {
    list.Init(window, window.number(decl.list), *decl.file, manager);
    if (decl.fileLoaded) list.FileLoaded = true;
    for (const ListJoin& join : decl.joins) list.AddJoin(*join.file, join.key, join.links, join.how);
    // Range, filter and resets belong to the sort order just added, so they are repeated after
    // each AddSortOrder.
    auto sortOrder = [&](const std::string* filter) {
        list.AddSortOrder(decl.key);
        for (const std::string& order : decl.orders) list.AppendOrder(order);
        for (const ListStep& range : decl.range) range.take(list);
        if (filter) list.SetFilter(*filter);
        for (const ListStep& reset : decl.resets) reset.take(list);
    };
    // No filters still give one order; two filters give two, alike in key, range and resets.
    if (decl.filters.empty()) sortOrder(nullptr);
    for (const std::string& filter : decl.filters) sortOrder(&filter);
    for (const ListField& field : decl.fields) field.take(list);
    list.AskProcedure = decl.form;
    // A null among the three becomes control 0; three nulls skip the call.
    if (decl.buttons != std::array<const char*, 3>{}) {
        auto number = [&window](const char* use) { return use ? window.number(use) : 0; };
        list.SetUpdateControls(number(decl.buttons[0]), number(decl.buttons[1]), number(decl.buttons[2]));
    }
    if (!decl.icons.empty()) window.control(decl.list).list().icons = decl.icons;
}

}  // namespace vlmap
