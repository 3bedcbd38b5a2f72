#pragma once
// File-drop lists and combos: a drop list (or combo) whose items are the
// rows of a view. Each item shows fields of its row; choosing an item copies
// fields of that row into their targets, most often the record buffer's
// field that the form stores (a vendor's number for the name chosen).
//
//     cl::FileDropComboClass category;
//     category.Init(ThisWindow, window.number("?APV:Category"), categoryView);
//     category.AddColumn(DPL.Value);
//     category.AddField(DPL.Value, APV.Category);
//     category.UpdateNumber = 13;  // a value typed that no row has is added through Run(13, insert)
//
// The list is filled from the view after the window's first event and again
// on a forced reset. The first field added is the key: the item whose key
// matches what its target holds is highlighted, and the other targets take
// that item's values (a change form's combo shows the vendor's name).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "classlib/window_component.h"
#include "runtime/picture.h"
#include "runtime/window/use.h"

namespace cl {

class ViewManager;
class WindowManager;

class FileDropClass : public WindowComponent {
public:
    // The drop list `control` of the manager's window, filled from `view`
    // (whose files must be open); attaches it to the manager.
    void Init(WindowManager& manager, int control, ViewManager& view);
    // A column of the items: a field of the view's rows, formatted with
    // `picture` (plain without one).
    void AddColumn(rt::Use field, std::string_view picture = {});
    // A field of the row chosen copied into `target`.
    void AddField(rt::Use source, rt::Use target);

    // Reads the view again into the list.
    void ResetQueue();
    void Reset(bool force) override;
    bool ResetRequired() override { return !filled_; }
    // An item chosen: its row's fields into their targets.
    Level TakeEvent() override;

protected:
    WindowManager& Manager() const { return *manager_; }
    int Control() const { return control_; }
    // Copies row `row`'s fields into their targets and shows them; false for
    // a row the list does not have.
    bool TakeRow(int row);
    // The row whose key is `key` (plain text); 0 none.
    int RowWith(const std::string& key) const;
    // What the key's source holds now.
    std::string SourceKey() const;

private:
    struct Column {
        rt::Use field;
        std::optional<rt::Picture> picture;  // none: the plain value
    };
    struct Field {
        rt::Use source;
        rt::Use target;
    };

    void highlight();

    WindowManager* manager_ = nullptr;
    ViewManager* view_ = nullptr;
    int control_ = 0;
    std::vector<Column> columns_;
    std::vector<Field> fields_;
    std::vector<std::vector<std::string>> rowValues_;  // the fields' values of each row
    bool filled_ = false;
};

// A file-drop combo: the user may also type. Typed text that an item shows
// chooses that item; text no item shows stays as typed, unless the combo
// has an update procedure, which is then run to add it: once it completes
// the list is read again and the row it added is chosen.
class FileDropComboClass : public FileDropClass {
public:
    int UpdateNumber = 0;  // Run(UpdateNumber, InsertRecord) of the window manager; 0 none

    Level TakeEvent() override;
};

}  // namespace cl
