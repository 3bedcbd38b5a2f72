#include "classlib/file_drop.h"

#include "classlib/view_manager.h"
#include "classlib/window_manager.h"
#include "runtime/picture.h"
#include "runtime/text.h"
#include "runtime/window/window.h"

namespace cl {

void FileDropClass::Init(WindowManager& manager, int control, ViewManager& view) {
    manager_ = &manager;
    control_ = control;
    view_ = &view;
    filled_ = false;
    manager.AddItem(*this);
}

void FileDropClass::AddColumn(rt::Use field, std::string_view picture) {
    columns_.push_back({field, picture.empty() ? std::nullopt : std::optional(rt::Picture::parse(picture))});
}

void FileDropClass::AddField(rt::Use source, rt::Use target) { fields_.push_back({source, target}); }

std::string FileDropClass::SourceKey() const { return fields_.empty() ? "" : rt::CLIP(fields_[0].source.plain()); }

void FileDropClass::ResetQueue() {
    rt::ListBox& list = manager_->Window().control(control_).list();
    list.rows.clear();
    rowValues_.clear();
    filled_ = true;
    if (view_->Reset() != Level::Benign) return;
    while (view_->Next() == Level::Benign) {
        rt::ListRow row;
        for (const Column& c : columns_)
            row.push_back({c.picture ? c.field.format(&*c.picture) : rt::CLIP(c.field.plain())});
        list.rows.push_back(std::move(row));
        std::vector<std::string> values;
        for (const Field& f : fields_) values.push_back(rt::CLIP(f.source.plain()));
        rowValues_.push_back(std::move(values));
    }
    highlight();
}

void FileDropClass::Reset(bool force) {
    if (force || !filled_)
        ResetQueue();
    else
        highlight();
}

int FileDropClass::RowWith(const std::string& key) const {
    for (std::size_t r = 0; r < rowValues_.size(); ++r)
        if (!rowValues_[r].empty() && rowValues_[r][0] == key) return static_cast<int>(r) + 1;
    return 0;
}

// The item of the key its target holds is highlighted, and the other
// targets take that item's values, so the control shows it.
void FileDropClass::highlight() {
    if (fields_.empty()) return;
    const int row = RowWith(rt::CLIP(fields_[0].target.plain()));
    manager_->Window().control(control_).list().selected = row;
    if (row == 0) return;
    for (std::size_t i = 1; i < fields_.size(); ++i) fields_[i].target.setPlain(rowValues_[row - 1][i]);
}

bool FileDropClass::TakeRow(int row) {
    if (row < 1 || row > static_cast<int>(rowValues_.size())) return false;
    rt::Window& w = manager_->Window();
    for (std::size_t i = 0; i < fields_.size(); ++i) fields_[i].target.setPlain(rowValues_[row - 1][i]);
    w.control(control_).list().selected = row;
    w.display();
    return true;
}

Level FileDropClass::TakeEvent() {
    rt::Window& w = manager_->Window();
    const rt::Event& e = w.event();
    if (e.control == control_ && (e.code == rt::ev::NewSelection || e.code == rt::ev::Accepted))
        TakeRow(w.choice(control_));
    return Level::Benign;
}

Level FileDropComboClass::TakeEvent() {
    rt::Window& w = Manager().Window();
    const rt::Event& e = w.event();
    if (e.control != Control() || (e.code != rt::ev::NewSelection && e.code != rt::ev::Accepted)) return Level::Benign;
    if (TakeRow(w.choice(Control())) || e.code != rt::ev::Accepted || UpdateNumber == 0) return Level::Benign;
    if (rt::CLIP(w.control(Control()).text).empty()) return Level::Benign;
    // Text no item shows: the update procedure may add it.
    if (Manager().Run(UpdateNumber, InsertRecord) != RequestCompleted) return Level::Benign;
    const std::string added = SourceKey();  // the update procedure leaves its row in the buffer
    ResetQueue();
    TakeRow(RowWith(added));
    return Level::Benign;
}

}  // namespace cl
