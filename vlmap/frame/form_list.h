#pragma once
// A list on a form, declared as one table: the list, the file it shows and the
// files joined to it, the key it runs along and the orders appended to it, the
// range that keeps it to the form's record, its filters (one sort order each),
// the fields it shows by column (column 0: carried unseen), the variables
// whose change reads it again, the update form it asks (declared with the
// window, which numbers it), the buttons that act on it and its icons.
// DeclareList gives a browse what its table says.
//
//     DeclareList(phones, {.list = "?List:2", .file = &Relate.PHONE, .key = PHO.key("KEYVENDORID"),
//                          .range = {ListRange(PHO.VendorID, APV.VendorID)},
//                          .fields = {{PHO.Type, 1}, {PHO.Number, 2}, {PHO.RecordID, 0}},
//                          .form = form.declareForm({UPDATEPHONE}),
//                          .buttons = {"?Insert:2", "?Change:2", "?Delete:2"}},
//                 window, form);

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "classlib/browse_class.h"
#include "runtime/store/file.h"

namespace rt {
class Window;
}

namespace vlmap {

// One step of a list's set-up that names a variable of its own type: a
// field shown (or carried), a range, a variable that reads the list again.
struct ListStep {
    std::function<void(cl::BrowseClass&)> take;
};

// A field the list shows in list column `column`, or carries unseen (0).
struct ListField : ListStep {
    template <class T>
    ListField(T& variable, int column)
        : ListStep{[&variable, column](cl::BrowseClass& list) { list.AddField(variable, column); }} {}
};

// Rows whose `field` equals `value` as the variable holds it when the list
// is read, or equals a constant.
template <class F, class V>
ListStep ListRange(F& field, V& value) {
    return {[&field, &value](cl::BrowseClass& list) { list.AddRange(field, value); }};
}
template <class F>
ListStep ListRangeOf(F& field, rt::FilterValue value) {
    return {[&field, value](cl::BrowseClass& list) { list.AddRange(field, value); }};
}

// A file joined to the list's primary by `key`, its components taken from
// the primary's `links`, read with each row.
struct ListJoin {
    rt::FileBase* file;
    rt::KeyRef key;
    std::vector<std::string> links;
    rt::View::Join how = rt::View::Join::Outer;
};

// A variable whose change reads the list again.
template <class V>
ListStep ListResetOn(V& variable) {
    return {[&variable](cl::BrowseClass& list) { list.AddResetField(variable); }};
}

struct FormList {
    const char* list;                        // the list's use name
    cl::RelationManager* file = nullptr;     // its primary file
    rt::KeyRef key{};                        // the key each sort order runs along
    std::vector<ListJoin> joins{};           // files read with each row
    std::vector<std::string> orders{};       // appended to the key's order
    std::vector<ListStep> range{};           // each sort order's range
    std::vector<std::string> filters{};      // one sort order each; none: one order, unfiltered
    std::vector<ListStep> resets{};          // each sort order's reset fields
    std::vector<ListField> fields{};         // shown by column, or carried
    int form = 0;                            // the update form's number in the window's Run
                                             // (ModuleWindow::declareForm); 0 none
    std::array<const char*, 3> buttons{};    // insert, change, delete; null none
    std::vector<std::string> icons{};        // the list's icons, by number from 1
    bool fileLoaded = false;                 // every row read at once
};

// Sets `list` up on the window's list as `decl` declares it.
void DeclareList(cl::BrowseClass& list, const FormList& decl, rt::Window& window, cl::WindowManager& manager);

}  // namespace vlmap
