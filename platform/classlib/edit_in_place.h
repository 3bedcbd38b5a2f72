#pragma once
// Edit in place: a browse's rows edited in the list itself, an entry over
// each editable cell.
//
//   cl::EditEntryClass amount;
//   cl::BrowseEIPManager eip;
//   eip.AddEditor(amount, 5);   // column 5: the browse's field shown there, with its picture
//   browse.SetEditManager(eip);  // the browse has no AskProcedure
//
// Insert adds a row under the highlighted one (a record primed by the
// browse, with the values of its ranges) and edits its first editable cell;
// change edits the highlighted row at the list's current column (or its
// first editable cell). While a row is edited, Tab and Shift+Tab go to the
// next or previous editable cell, from the last (first) onto the next
// (previous) row; Up and Down go to the same column of the row below or
// above; Enter ends the editing, and so do the focus moving elsewhere and
// the window closing. The entry over a cell is named after the list, the
// row and the column (rt::cellUseName: "?Browse:1[3,2]") while it edits it.
// Leaving a row writes it through the primary file's manager (an insert, or
// a change when something changed): a write that fails, or text that does
// not read, keeps the editing on the row (and the window open). Esc gives the row's changes up (an
// inserted row goes) and ends the editing. The list is read again on the
// row written last when the editing ends. A delete asks "Do you want to
// delete this record?" first unless DeleteAction is Always.

#include <memory>
#include <string>
#include <vector>

#include "classlib/level.h"
#include "runtime/window/use.h"

namespace rt {
class Window;
}

namespace cl {

class BrowseClass;
class RecordCopy;

// How the user leaves a cell.
enum class EipAction { Tab, ShiftTab, Enter, Up, Down, Cancel, FocusLoss };
// Whether a delete asks "Are you sure" first.
enum class EipDelete { Prompted, Always };

class EditEntryClass {
public:
    virtual ~EditEntryClass();

    // Creates the entry (hidden) for `variable`, shown with `picture`.
    virtual void Init(rt::Window& window, rt::Use variable, const std::string& picture);
    // Destroys it: the editing has ended.
    virtual void Kill();
    int Control() const { return control_; }

    // Typed text becomes upper case.
    bool Upper = false;

private:
    rt::Window* window_ = nullptr;
    int control_ = 0;
};

class BrowseEIPManager {
public:
    BrowseEIPManager();
    virtual ~BrowseEIPManager();
    BrowseEIPManager(const BrowseEIPManager&) = delete;
    BrowseEIPManager& operator=(const BrowseEIPManager&) = delete;

    void AddEditor(EditEntryClass& editor, int column);
    EipDelete DeleteAction = EipDelete::Prompted;

    // An editing starts (after its editors are made) and ends (after they
    // are destroyed); the library's do nothing more.
    virtual Level Init() { return Level::Benign; }
    virtual void Kill() {}
    // The user leaves the cell being edited: the library's writes the row
    // and moves on, or gives the row up, as the top of this file says.
    virtual void TakeAction(EipAction action);

    bool Editing() const { return editing_; }
    // The list row and column being edited.
    int Row() const { return row_; }
    int Column() const { return column_; }
    // The editor of the cell being edited; null when none is.
    EditEntryClass* Editor() const;

private:
    friend class BrowseClass;
    struct Slot {
        EditEntryClass* editor;
        int column;
    };

    // Called by the browse.
    Level Edit(int request);
    Level TakeEvent();

    const Slot* slotOf(int control) const;
    int nextColumn(int column, int direction) const;
    bool save();
    void cancel();
    void goTo(int row, int column);
    void place(bool show);
    void end(bool focusList);

    BrowseClass* browse_ = nullptr;
    std::vector<Slot> slots_;  // by column
    bool editing_ = false;
    bool inserting_ = false;  // the row is a new record not written yet
    bool written_ = false;    // a row was written in this editing
    int row_ = 0;
    int column_ = 0;
    std::unique_ptr<RecordCopy> original_;  // the row's record as it was
};

}  // namespace cl
