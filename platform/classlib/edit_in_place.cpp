#include "classlib/edit_in_place.h"

#include <algorithm>
#include <stdexcept>

#include "classlib/browse_class.h"
#include "classlib/record_copy.h"
#include "classlib/relation_manager.h"
#include "classlib/window_manager.h"
#include "runtime/window/user_port.h"
#include "runtime/window/keys.h"
#include "runtime/window/window.h"

namespace cl {

EditEntryClass::~EditEntryClass() = default;

void EditEntryClass::Init(rt::Window& window, rt::Use variable, const std::string& picture) {
    window_ = &window;
    rt::Control& c = window.create(rt::ControlKind::Entry);
    control_ = c.number();
    c.use() = variable;
    if (!picture.empty()) c.setPicture(picture);
    if (Upper) c.caseMode = rt::CaseMode::Upper;
    namespace k = rt::keys;
    for (int key : {k::Tab, k::Tab | k::Shift, k::Enter, k::Esc, k::Up, k::Down}) c.alert(key);
}

void EditEntryClass::Kill() {
    if (window_ && control_) window_->destroy(control_);
    control_ = 0;
}

BrowseEIPManager::BrowseEIPManager() = default;
BrowseEIPManager::~BrowseEIPManager() = default;

void BrowseEIPManager::AddEditor(EditEntryClass& editor, int column) {
    if (column < 1) throw std::invalid_argument("an editor edits a list column from 1");
    slots_.push_back({&editor, column});
    std::sort(slots_.begin(), slots_.end(), [](const Slot& a, const Slot& b) { return a.column < b.column; });
}

EditEntryClass* BrowseEIPManager::Editor() const {
    for (const Slot& s : slots_)
        if (s.column == column_ && editing_) return s.editor;
    return nullptr;
}

const BrowseEIPManager::Slot* BrowseEIPManager::slotOf(int control) const {
    for (const Slot& s : slots_)
        if (control != 0 && s.editor->Control() == control) return &s;
    return nullptr;
}

// The editable column after (direction 1) or before (-1) `column`; 0 none.
int BrowseEIPManager::nextColumn(int column, int direction) const {
    if (direction > 0) {
        for (const Slot& s : slots_)
            if (s.column > column) return s.column;
    } else {
        for (auto s = slots_.rbegin(); s != slots_.rend(); ++s)
            if (s->column < column) return s->column;
    }
    return 0;
}

Level BrowseEIPManager::Edit(int request) {
    BrowseClass& b = *browse_;
    if (slots_.empty() || editing_) return Level::Notify;
    rt::ListBox& list = b.list();
    FileManager& file = b.Primary().Manager();
    if (request == InsertRecord) {
        if (b.PrimeRecord() != Level::Benign) return Level::Notify;
        int at = list.selected > 0 ? list.selected : int(b.rows_.size());
        b.building_.assign(list.columns.size(), rt::ListCell{});
        b.SetQueueRecord();
        list.rows.insert(list.rows.begin() + at, b.building_);
        b.rows_.insert(b.rows_.begin() + at, BrowseClass::Row{});
        row_ = at + 1;
        list.selected = row_;
        column_ = slots_.front().column;
        inserting_ = true;
    } else {
        row_ = list.selected;
        column_ = nextColumn(list.column - 1, 1) == list.column ? list.column : slots_.front().column;
        inserting_ = false;
    }
    if (!original_) original_ = std::make_unique<RecordCopy>(file.File());
    original_->takeFrom(file.File());
    editing_ = true;
    written_ = false;
    rt::Window& w = b.Window();
    for (const Slot& s : slots_) {
        rt::Use use;
        for (const BrowseClass::Field& f : b.fields_)
            if (f.column == s.column) use = f.use;
        if (!use) throw std::logic_error("an editor's column shows no field of the browse");
        s.editor->Init(w, use, list.columns[std::size_t(s.column) - 1].picture);
    }
    if (Init() != Level::Benign) {
        cancel();
        end(true);
        return Level::Notify;
    }
    place(true);
    return Level::Benign;
}

// The editors over the row's cells, the one of the current column focused;
// `show` puts the row's values in them. Each editor is named after its cell
// ("?List:6[2,1]"), so scripts type into it as into any entry.
void BrowseEIPManager::place(bool show) {
    BrowseClass& b = *browse_;
    rt::Window& w = b.Window();
    const rt::Control& listControl = w.control(b.listControl_);
    const rt::ListBox& list = listControl.list();
    for (const Slot& s : slots_) {
        rt::Control& c = w.control(s.editor->Control());
        c.x = listControl.x + list.columnLeft(s.column);
        c.y = listControl.y + list.headerHeight() + (row_ - 1) * list.lineHeight;
        c.setWidth(list.columns[std::size_t(s.column) - 1].width);
        c.setHeight(list.lineHeight);
        c.hidden = false;
        w.rename(c.number(), rt::cellUseName(listControl.useName(), row_, s.column));
        if (show) w.display(c.number());
    }
    for (const Slot& s : slots_)
        if (s.column == column_) w.select(s.editor->Control());
}

Level BrowseEIPManager::TakeEvent() {
    rt::Window& w = browse_->Window();
    const rt::Event e = w.event();
    const Slot* slot = slotOf(e.control);
    if (!slot) {
        if (e.code == rt::ev::Selected && e.control != 0) TakeAction(EipAction::FocusLoss);
        // Closing the window writes the row first; a row that cannot be written keeps it open.
        if (e.code == rt::ev::CloseWindow || e.code == rt::ev::CloseDown) {
            TakeAction(EipAction::FocusLoss);
            if (editing_) {
                w.refuseClose();
                return Level::Notify;
            }
        }
        return Level::Benign;
    }
    if (e.code == rt::ev::Selected) column_ = slot->column;
    if (e.code != rt::ev::AlertKey) return Level::Notify;
    column_ = slot->column;
    namespace k = rt::keys;
    switch (w.keyCode()) {
        case k::Tab: TakeAction(EipAction::Tab); break;
        case k::Tab | k::Shift: TakeAction(EipAction::ShiftTab); break;
        case k::Enter: TakeAction(EipAction::Enter); break;
        case k::Esc: TakeAction(EipAction::Cancel); break;
        case k::Up: TakeAction(EipAction::Up); break;
        case k::Down: TakeAction(EipAction::Down); break;
        default: break;
    }
    return Level::Notify;
}

void BrowseEIPManager::TakeAction(EipAction action) {
    if (!editing_) return;
    switch (action) {
        case EipAction::Cancel:
            cancel();
            return end(true);
        case EipAction::Enter:
            if (save()) end(true);
            return;
        case EipAction::FocusLoss:
            if (save()) end(false);
            return;
        case EipAction::Up:
        case EipAction::Down:
            if (save()) goTo(row_ + (action == EipAction::Down ? 1 : -1), column_);
            return;
        case EipAction::Tab:
        case EipAction::ShiftTab: {
            int direction = action == EipAction::Tab ? 1 : -1;
            if (int column = nextColumn(column_, direction)) {
                column_ = column;
                return place(false);
            }
            if (save()) goTo(row_ + direction, direction > 0 ? slots_.front().column : slots_.back().column);
            return;
        }
    }
}

// Writes the row when it is new or changed; the list is then read again on it.
bool BrowseEIPManager::save() {
    BrowseClass& b = *browse_;
    rt::Window& w = b.Window();
    for (const Slot& s : slots_)
        if (!w.update(s.editor->Control())) {
            rt::BEEP(rt::Icon::Exclamation);
            column_ = s.column;
            place(false);
            return false;
        }
    FileManager& file = b.Primary().Manager();
    if (!inserting_ && original_->sameAs(file.File())) return true;
    Level written = inserting_ ? file.Insert() : file.Update();
    if (written != Level::Benign) {
        place(false);
        return false;
    }
    inserting_ = false;
    written_ = true;
    b.read(b.inBuffer(row_));
    row_ = std::max(b.list().selected, 1);
    return true;
}

// The row's changes given up: a new row goes, a changed one is read again.
void BrowseEIPManager::cancel() {
    BrowseClass& b = *browse_;
    FileManager& file = b.Primary().Manager();
    if (inserting_) {
        rt::ListBox& list = b.list();
        list.rows.erase(list.rows.begin() + (row_ - 1));
        b.rows_.erase(b.rows_.begin() + (row_ - 1));
        list.selected = std::min(row_ - 1 > 0 ? row_ - 1 : 1, int(b.rows_.size()));
        file.CancelAutoInc();
        inserting_ = false;
    }
    original_->putInto(file.File());
    if (b.list().selected > 0) b.loadRow(b.list().selected);
}

// Goes on editing `column` of list row `row`, the page moving when the row
// lies beyond it; the editing ends when there is no such row.
void BrowseEIPManager::goTo(int row, int column) {
    BrowseClass& b = *browse_;
    if (row < 1) {
        if (b.scroll(-1) == 0) return end(true);
        row = 1;
    } else if (row > int(b.rows_.size())) {
        if (b.scroll(1) == 0) return end(true);
        row = int(b.rows_.size());
    }
    b.SetChoice(row);
    if (!b.loadRow(row)) return end(true);
    original_->takeFrom(b.Primary().Manager().File());
    row_ = row;
    column_ = column;
    place(true);
}

void BrowseEIPManager::end(bool focusList) {
    BrowseClass& b = *browse_;
    editing_ = false;
    for (const Slot& s : slots_) s.editor->Kill();
    Kill();
    if (written_) b.readAgain(b.inBuffer(b.list().selected));
    if (focusList) b.Window().select(b.listControl_);
}

}  // namespace cl
