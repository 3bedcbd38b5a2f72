#pragma once
// A chooser: the window a lookup of the suite's other ledgers shows, declared
// as the rows of one file in the order of one of its keys, the columns they
// show and what narrows them. It stands on the module's browse window.
//
// The list opens on the row the caller primed. The user finds a row by
// typing on the list (the text typed shows in the locator above it and the
// highlight moves to the first row at or after it, in the column the list
// is sorted by) or by typing into the locator, sorts by a column's header,
// and chooses with Select, Enter or a double click: the row is left whole in
// the file's buffer and GLOBALRESPONSE is completed. Close or Esc chooses
// nothing: cancelled, with the caller's record put back.
//
//     RunChooser({.procedure = "BROWSEINBIN", .title = "Select an Area of Location SHOP",
//                 .file = &Relate.INBIN, .record = &Access.INBIN, .order = INBN.key("KEYLOCBIN"),
//                 .columns = {Column("Area", 48, "@s10", "INBN:BinID", INBN.BinID),
//                             Column("Description", 140, "@s30", "INBN:Description", INBN.Description)},
//                 .narrow = OwnedBy(INBN.LocationID, std::string("SHOP"))});

#include <functional>
#include <string>
#include <vector>

#include "runtime/store/file.h"
#include "runtime/store/filter.h"
#include "runtime/window/appearance.h"
#include "vlmap/frame/header_sorted_browse.h"

namespace cl {
class FileManager;
class RelationManager;
}  // namespace cl

namespace vlmap {

struct ChooserColumn {
    std::string header;
    int width = 0;  // dialog units
    std::string picture;
    std::string field;  // the field it shows ("INL:LocationID"), which its header sorts by
    std::function<void(cl::BrowseClass&, int column)> add;  // the field into the browse as that column
    rt::Align align = rt::Align::Left;
};

// A column showing `variable`, a field of the listed file's buffer named
// `field`.
template <class T>
ChooserColumn Column(std::string header, int width, std::string picture, std::string field, T& variable,
                     rt::Align align = rt::Align::Left) {
    return {std::move(header), width, std::move(picture), std::move(field),
            [&variable](cl::BrowseClass& browse, int column) { browse.AddField(variable, column); }, align};
}

struct ChooserDecl {
    std::string procedure{};               // the lookup's name ("BROWSEINLOC")
    std::string title{};                   // "Select a Location"
    cl::RelationManager* file = nullptr;   // the file listed
    cl::FileManager* record = nullptr;     // its manager, whose buffer a choice fills
    rt::KeyRef order{};                    // the rows' order until a header sorts them
    std::vector<ChooserColumn> columns{};  // the first is the one the locator starts on
    // Ranges and filter of the rows, added after the order once the files
    // are open.
    std::function<void(HeaderSortedBrowse& browse)> narrow{};
    // The list opens on the row whose `order` key the caller primed in the
    // buffer, when it is on file; else on the first row.
    bool onCallersRow = true;
    // Where the window opens, across + down / 1000 in dialog units; 0: at
    // the user's start position.
    double place = 0;
};

// The rows of one owner (the cost codes of a job, the areas of a location):
// those whose `field` holds `owner`. The caller's row is looked for under
// that owner too.
template <class T, class V>
std::function<void(HeaderSortedBrowse&)> OwnedBy(T& field, V owner) {
    return [&field, owner](HeaderSortedBrowse& browse) {
        browse.AddRange(field, rt::FilterValue(owner));
        field = owner;
    };
}

// Shows the chooser and answers as the lookup does: GLOBALRESPONSE 1 with the
// chosen row in the buffer, or 2 with the buffer as the caller left it.
void RunChooser(const ChooserDecl& decl);

}  // namespace vlmap
