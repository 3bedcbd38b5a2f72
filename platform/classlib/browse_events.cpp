// The browse's events: keys and clicks on its list, its locator's entry, its
// select, insert, change and delete controls and its popup; and the window
// manager's refresh.

#include <algorithm>

#include "classlib/browse_class.h"
#include "classlib/edit_in_place.h"
#include "classlib/locator.h"
#include "classlib/relation_manager.h"
#include "classlib/window_manager.h"
#include "runtime/window/keys.h"
#include "runtime/window/window.h"

namespace cl {

// Handles one event. A running edit in place takes every event before the list or a control is
// looked at; otherwise the list's keys, selections and double clicks go to their own handlers and
// any other accepted control goes to takeAccepted.
Level BrowseClass::TakeEvent() {
    rt::Window& w = Window();
    const rt::Event e = w.event();
    // Counts even the events an edit takes: stillHeld trusts the records a page's read left in the
    // buffers only during that event and the next.
    ++events_;
    if (eip_ && eip_->Editing()) return eip_->TakeEvent();
    Level result = Level::Benign;
    if (e.control == listControl_ && e.control != 0) {
        if (e.code == rt::ev::AlertKey) takeListKey(w.keyCode());
        else if (e.code == rt::ev::NewSelection) takeNewSelection();
        else if (e.code == rt::ev::Accepted && w.keyCode() == rt::keys::MouseLeft2) takeDoubleClick();
    } else if (e.code == rt::ev::Accepted && e.control != 0) {
        result = takeAccepted(e.control);
    }
    // A walk of the cursor that met an unexpected row only sets stale_; the list is read again
    // here, once the handler has finished with its rows.
    if (stale_) {
        stale_ = false;
        ResetQueue();
    }
    return result;
}

// keepLocator_ spares the locator's text for one selection, the one posted after the locator
// itself moved the highlight. The next selection clears it if the locator clears on moves.
void BrowseClass::takeNewSelection() {
    if (!keepLocator_) {
        if (LocatorClass* l = Locator(); l && l->ClearsOnMove() && !l->Value().empty()) clearLocator();
    }
    keepLocator_ = false;
    if (ReadsSelectionWhole) UpdateViewRecord();
    else holdSelected();
}

void BrowseClass::takeListKey(int keyCode) {
    namespace k = rt::keys;
    switch (keyCode) {
        case k::MouseRight: return popup();
        case k::Up:
        case k::Down:
        case k::PgUp:
        case k::PgDn:
        case k::Home:
        case k::End: return move(keyCode);
        default: break;
    }
    // Keys that do not move the highlight are offered to the locator. The flag is set before the
    // selection is posted, so that takeNewSelection does not wipe what was just typed.
    LocatorClass* locator = Locator();
    if (!locator || !locator->TakeKey(keyCode)) return;
    locate();
    keepLocator_ = true;
    Window().post(rt::ev::NewSelection, listControl_);
}

// The highlight moves by a key, the page with it when it passes an end.
void BrowseClass::move(int keyCode) {
    namespace k = rt::keys;
    ensureRead();
    int n = int(rows_.size());
    if (n == 0) return;
    // Runs the whole move as one page read and then puts the highlighted row in the buffers.
    withSelection([&] {
        int row = list().selected, page = pageSize();
        // With every row loaded, a move is arithmetic and SetChoice clamps the result: PgUp from
        // row 3 with a page of 10 gives -7, which becomes row 1.
        if (FileLoaded) {
            switch (keyCode) {
                case k::Up: row -= 1; break;
                case k::Down: row += 1; break;
                case k::PgUp: row -= page; break;
                case k::PgDn: row += page; break;
                case k::Home: row = 1; break;
                default: row = n; break;
            }
            SetChoice(row);
        } else {
            switch (keyCode) {
                case k::Up:
                    // The scroll is tried first. Without a highlight (row 0) the first row is
                    // chosen even if nothing came before it.
                    if (row > 1) SetChoice(row - 1);
                    else if (scroll(-1) > 0 || row == 0) SetChoice(1);
                    break;
                case k::Down:
                    if (row < n) SetChoice(row + 1);
                    else if (scroll(1) > 0) SetChoice(int(rows_.size()));
                    break;
                // The highlight keeps its place on the screen while the page moves beneath it, and
                // goes to the end row only when no row was left to read. With 4 rows left below
                // and a page of 10, PgDn moves by 4 and row 6 stays row 6.
                case k::PgUp: SetChoice(scroll(-page) > 0 ? std::max(row, 1) : 1); break;
                case k::PgDn: SetChoice(scroll(page) > 0 ? std::max(row, 1) : int(rows_.size())); break;
                case k::Home: read({Anchor::Start, {}, {}}); break;
                default: read({Anchor::End, {}, {}}); break;
            }
        }
    });
    Window().post(rt::ev::NewSelection, listControl_);
}

// A double click selects in select mode; otherwise it changes the row.
void BrowseClass::takeDoubleClick() {
    // Posting Accepted sends the click through the control as if it had been pressed; the direct
    // calls serve when there is no usable control.
    if (Selecting()) {
        if (usable(selectControl_)) Window().post(rt::ev::Accepted, selectControl_);
        else SelectRow();
    } else if (usable(changeControl_)) {
        Window().post(rt::ev::Accepted, changeControl_);
    } else if (eip_ && !Viewing()) {
        Ask(ChangeRecord);
    }
}

// TakeEvent passes no control 0, so a control left at 0 matches nothing here.
Level BrowseClass::takeAccepted(int control) {
    if (LocatorClass* l = Locator(); l && l->Control() == control) {
        if (l->TakeAccepted(Window().control(control).text)) {
            locate();
            keepLocator_ = true;
            Window().post(rt::ev::NewSelection, listControl_);
        }
        return Level::Benign;
    }
    if (control == selectControl_) {
        SelectRow();
        return Level::Benign;
    }
    if (control == insertControl_) Ask(InsertRecord);
    else if (control == changeControl_) Ask(ChangeRecord);
    else if (control == deleteControl_) Ask(DeleteRecord);
    return Level::Benign;
}

bool BrowseClass::usable(int control) const {
    const rt::Control* c = control ? Window().find(control) : nullptr;
    return c && c->visible() && c->enabled();
}

// A right click highlights the row under the mouse and shows the popup.
void BrowseClass::popup() {
    int row = Window().mouse().row;
    // A click outside the filled rows leaves the highlight alone. The selection is handled at
    // once, so the buffers hold the clicked row before the popup opens, not only when the posted
    // event arrives.
    if (row >= 1 && row <= Records() && row != list().selected) {
        SetChoice(row);
        takeNewSelection();
        Window().post(rt::ev::NewSelection, listControl_);
    }
    if (Popup.GetItems() > 0) Popup.Ask();
}

Level BrowseClass::SelectRow() {
    // The row's record is read again first; if it is gone, no response is set and the list has
    // been read afresh.
    if (!Selecting() || UpdateViewRecord() != Level::Benign) return Level::Notify;
    Manager().SetResponse(RequestCompleted);
    return Level::Benign;
}

// Runs an insert, change or delete, in place or through the procedure AskProcedure names, then
// reads the list again around the result.
Level BrowseClass::Ask(int request) {
    if (Viewing()) return Level::Notify;
    ensureRead();
    Target after;  // where a delete leaves the list: the row after the deleted one
    if (request != InsertRecord) {
        int row = list().selected;
        if (row < 1 || UpdateViewRecord(row) != Level::Benign) return Level::Notify;
        // Taken before the delete, while the row still exists. With no positions given, the read
        // stops at the first row at or after these values: deleting row 3 puts its successor on
        // row 3 if two rows still precede it, and the last page is read if nothing follows.
        after = {Anchor::Record, rowTerms(std::size_t(row) - 1), {}, row};
    }
    if (eip_ && AskProcedure == 0) {
        if (request != DeleteRecord) return eip_->Edit(request);
        if (Primary().Manager().DeleteRecord(eip_->DeleteAction == EipDelete::Prompted) != Level::Benign)
            return Level::Cancel;
        readAgain(std::move(after));
        return Level::Benign;
    }
    if (AskProcedure == 0) return Level::Notify;
    if (Manager().Run(AskProcedure, request) != RequestCompleted) {
        // Whatever the procedure left in the buffers, they show the highlighted row again.
        if (list().selected > 0) UpdateViewRecord();
        return Level::Cancel;
    }
    // After an insert or change the target comes from the buffers, so the highlight follows the
    // record to wherever its new values sort.
    readAgain(request == DeleteRecord ? std::move(after) : inBuffer(list().selected));
    return Level::Benign;
}

// Reading the list again would replace the rows under a running edit, so both this and
// ResetRequired hold off until it ends.
void BrowseClass::Reset(bool force) {
    if (eip_ && eip_->Editing()) return;
    ResetSort(force);
}

bool BrowseClass::ResetRequired() {
    if (eip_ && eip_->Editing()) return false;
    return !read_ || rangesChanged() || fieldsChanged();
}

}  // namespace cl
