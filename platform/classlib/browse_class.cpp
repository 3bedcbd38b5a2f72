// The browse's set-up, its sort orders and ranges, and reading the whole
// view; the page is read in browse_page.cpp, events are taken in
// browse_events.cpp.

#include "classlib/browse_class.h"

#include <cstdint>
#include <stdexcept>

#include "classlib/edit_in_place.h"
#include "classlib/locator.h"
#include "classlib/relation_manager.h"
#include "classlib/window_manager.h"
#include "runtime/picture.h"
#include "runtime/store/errors.h"
#include "runtime/store/field_names.h"
#include "runtime/window/cell_format.h"
#include "runtime/window/keys.h"
#include "runtime/window/window.h"

namespace cl {

// Order 0 exists from the start, so order() and lastOrder() have something to answer before any
// AddSortOrder, and a filter or range set that early lands in it.
BrowseClass::BrowseClass() : orders_(1) {}
BrowseClass::~BrowseClass() = default;

void BrowseClass::Init(rt::Window& window, int listControl, RelationManager& primary, WindowManager& manager) {
    // Checked before anything is stored, so a refused window leaves the browse as it was before
    // Init.
    if (!window.find(listControl) || !window.control(listControl).hasList())
        throw std::logic_error("a browse needs a list control of window \"" + window.title + "\"");
    window_ = &window;
    listControl_ = listControl;
    primary_ = &primary;
    manager_ = &manager;
    Popup.Init(window);
    manager.AddItem(*this);
    // Comes last because it needs the window and list stored above, and the manager too once a
    // select control is set.
    SetAlerts();
}

// The pointers are empty until Init; this and the two accessors below turn a call made too early
// into a logic_error instead of a null dereference.
rt::Window& BrowseClass::Window() const {
    if (!window_) throw std::logic_error("a browse is used before Init");
    return *window_;
}

WindowManager& BrowseClass::Manager() const {
    if (!manager_) throw std::logic_error("a browse is used before Init");
    return *manager_;
}

RelationManager& BrowseClass::Primary() const {
    if (!primary_) throw std::logic_error("a browse is used before Init");
    return *primary_;
}

// A join is tied either by a key with its linking fields, as here, or by pairs of equal fields, as
// in the overload below; the form not used stays empty in the BrowseJoin.
void BrowseClass::AddJoin(rt::FileBase& file, rt::KeyRef key, std::vector<std::string> links, rt::View::Join how) {
    joins_.push_back({&file, key, std::move(links), {}, how});
}

void BrowseClass::AddJoin(rt::FileBase& file, std::vector<std::pair<std::string, std::string>> equal,
                          rt::View::Join how) {
    joins_.push_back({&file, {}, {}, std::move(equal), how});
}

// The primary file comes first, then the joined ones in the order they were added; bufferField
// searches them in that order.
std::vector<rt::FileBase*> BrowseClass::files() const {
    std::vector<rt::FileBase*> all{&Primary().Manager().File()};
    for (const BrowseJoin& j : joins_) all.push_back(j.file);
    return all;
}

// Adds an order and answers its number: 1 for the first, since 0 is already there. The first one
// added also becomes the current order in place of 0; later ones wait for SetSort. Filters,
// ranges, locators and reset fields set next go to this order, as it is now the last. A key
// without a declaration is let through, which the text overload relies on.
int BrowseClass::AddSortOrder(rt::KeyRef key) {
    if (key.declaration && key.declaration != &Primary().Manager().File().declaration())
        throw std::invalid_argument("a browse is sorted by a key of its primary file");
    orders_.push_back({});
    orders_.back().key = key;
    if (current_ == 0) current_ = 1;
    return int(orders_.size()) - 1;
}

int BrowseClass::AddSortOrder(std::string_view order) {
    parseOrder(order);  // an order that does not hold is refused before it is added
    int number = AddSortOrder(rt::KeyRef{});
    AppendOrder(order);
    return number;
}

void BrowseClass::AppendOrder(std::string_view order) {
    // Refuses an item that names no field, or too many terms, now, not when read.
    refuseLongOrder(lastOrder().terms(Primary().Manager().File()).size() + parseOrder(order).size());
    // Reached only once the check above has passed, so a refused item leaves the order's text
    // unchanged. Appending "B" to "A" gives "A,B".
    std::string& text = lastOrder().order;
    if (!text.empty()) text += ",";
    text += order;
}

// The letter and digit keys are alerted only when some order has a locator, so the alerts are set
// again here. Before Init there is no window yet, and Init sets them itself.
void BrowseClass::AddLocator(LocatorClass& locator) {
    lastOrder().locator = &locator;
    if (window_) SetAlerts();
}

void BrowseClass::SetFilter(std::string_view text) { lastOrder().filter = std::string(text); }

namespace {

// The field of `file`'s buffer at `member`; empty when it is none.
std::string fieldAt(const rt::FileBase& file, const void* member) {
    // The addresses are compared as integers, and the difference must match a field's offset
    // exactly: with a buffer at 1000, a member at 1012 is the field at offset 12. An address below
    // the start is ruled out first, as the unsigned difference would wrap.
    auto at = reinterpret_cast<std::uintptr_t>(member), start = reinterpret_cast<std::uintptr_t>(file.recordData());
    for (const rt::FieldDecl& f : file.declaration().fields())
        if (at >= start && at - start == f.member) return file.prefix() + ":" + f.name;
    return {};
}

}  // namespace

// The name of a field of the primary file's buffer, found by its place.
std::string BrowseClass::fieldName(const void* member) const {
    const rt::FileBase& file = Primary().Manager().File();
    std::string name = fieldAt(file, member);
    if (name.empty()) throw std::logic_error("a browse's range names a field of " + file.name() + "'s buffer");
    return name;
}

// Unlike fieldName, looks in the joined files as well, and answers an empty name instead of
// throwing when no buffer holds the member.
std::string BrowseClass::bufferField(const void* member) const {
    for (const rt::FileBase* file : files())
        if (std::string name = fieldAt(*file, member); !name.empty()) return name;
    return {};
}

// The bounds are kept as readers, not values; ApplyRange calls them and stores what they give, so
// a range follows its source as that changes.
void BrowseClass::addRange(std::string field, rt::FilterReader low, rt::FilterReader high, rt::Use prime) {
    lastOrder().ranges.push_back({std::move(field), std::move(low), std::move(high), prime, {}, {}});
}

// Limits the last order to the children of the parent's record. The first relation that leads to
// the primary file is used, and each of its links becomes a range whose low and high are the same
// parent field, so a child matches only where the linked fields are equal.
void BrowseClass::AddRange(RelationManager& parent) {
    rt::FileBase& child = Primary().Manager().File();
    for (const Relation& r : parent.Relations()) {
        if (&r.related->Manager().File() != &child) continue;
        rt::FieldNames parentFields({&parent.Manager().File()});
        const std::string& parentPrefix = parent.Manager().File().prefix();
        for (const auto& [parentField, childField] : r.links) {
            rt::FilterReader value = parentFields.find(parentPrefix + ":" + parentField);
            addRange(child.prefix() + ":" + childField, value, value, rt::Use());
        }
        return;
    }
    throw std::logic_error(parent.Manager().Name() + " has no relation to " + child.name());
}

// resets and resetValues run in parallel, index for index, so both must grow together. The value
// is kept as it stands now; fieldsChanged compares against it until keepResetValues takes a new
// one.
void BrowseClass::addResetField(rt::Use variable) {
    lastOrder().resets.push_back(variable);
    lastOrder().resetValues.push_back(variable.plain());
}

void BrowseClass::addField(rt::Use variable, const void* at, int column) {
    if (column < 0) throw std::invalid_argument("a browse field's column is 0 or more");
    fields_.push_back({variable, at, column});
}

BrowseSortOrder& BrowseClass::order() { return orders_[std::size_t(current_)]; }
const BrowseSortOrder& BrowseClass::order() const { return orders_[std::size_t(current_)]; }
BrowseSortOrder& BrowseClass::lastOrder() { return orders_.back(); }

// A locator given to ReplaceSort stands in front of the order's own until RestoreSort takes it
// away.
LocatorClass* BrowseClass::Locator() const {
    const BrowseSortOrder& o = order();
    return o.replacedLocator ? o.replacedLocator : o.locator;
}

bool BrowseClass::ApplyRange() {
    bool changed = false;
    for (BrowseRange& r : order().ranges) {
        rt::FilterValue low = r.low(), high = r.high();
        // Compared before the new bounds are moved in. The loop goes on after a change is found,
        // because every range has to store its bounds: if the first moved from 5 to 6, the second
        // is still brought up to date.
        changed = changed || rt::compareFilterValues(low, r.lowNow) != 0 || rt::compareFilterValues(high, r.highNow) != 0;
        r.lowNow = std::move(low);
        r.highNow = std::move(high);
    }
    return changed;
}

// The same comparison as ApplyRange without storing anything, so asking does not use up the change
// that the next SetSort is to see.
bool BrowseClass::rangesChanged() const {
    for (const BrowseRange& r : order().ranges)
        if (rt::compareFilterValues(r.low(), r.lowNow) != 0 || rt::compareFilterValues(r.high(), r.highNow) != 0)
            return true;
    return false;
}

bool BrowseClass::fieldsChanged() const {
    const BrowseSortOrder& o = order();
    for (std::size_t i = 0; i < o.resets.size(); ++i)
        if (o.resets[i].plain() != o.resetValues[i]) return true;
    return false;
}

void BrowseClass::keepResetValues() {
    BrowseSortOrder& o = order();
    for (std::size_t i = 0; i < o.resets.size(); ++i) o.resetValues[i] = o.resets[i].plain();
}

// Makes an order current and reads the page again when there is reason to: another order, a moved
// range, a changed reset field, nothing read yet, or force. Answers whether it read.
bool BrowseClass::SetSort(int number, bool force) {
    if (number < 0 || std::size_t(number) >= orders_.size())
        throw std::out_of_range("a browse has no sort order " + std::to_string(number));
    bool changed = number != current_;
    if (changed) {
        current_ = number;
        clearLocator();
    }
    // Runs before the test below in every case, since it both finds a change and stores the
    // bounds.
    bool ranged = ApplyRange();
    if (read_ && !force && !changed && !ranged && !fieldsChanged()) return false;
    // A moved range or a first read starts from the top; another order, a changed reset field or
    // force alone aims for the highlighted record.
    readAgain(ranged || !read_ ? Target{Anchor::Start, {}, {}} : highlighted());
    return true;
}

bool BrowseClass::ResetSort(bool force) { return SetSort(current_, force); }

void BrowseClass::ReplaceSort(std::string_view orderText, LocatorClass* locator) {
    // Parsed only for its refusal: text that does not hold throws before the order in use is
    // touched.
    parseOrder(orderText);
    // Taken while the old order still stands; its values are worked out again below once the new
    // order is in place.
    Target keep = highlighted();
    order().replaced = std::string(orderText);
    order().replacedLocator = locator;
    // The highlighted record, by its values in the new order (from the start when it is gone).
    if (keep.positions.empty()) keep = {};
    else keep.values = termValues(order().terms(Primary().Manager().File()));
    readAgain(std::move(keep));
}

// Puts back the order's own text and locator but reads nothing. SetSort does not count this as a
// change, so a caller that wants the rows in the old order at once has to force the read.
void BrowseClass::RestoreSort() {
    BrowseSortOrder& o = order();
    o.replaced.clear();
    o.replacedLocator = nullptr;
    if (o.movedLocator) o.movedLocator->SetField(o.movedFrom);
    o.movedLocator = nullptr;
    // After replacedLocator is emptied, so this clears the order's own locator and not the
    // replacement.
    clearLocator();
}

// Points the current locator at the first field of the current order, so that what is typed is
// sought in the field the rows are sorted by. Does nothing without a locator or without terms.
void BrowseClass::SetLocatorFromSort() {
    LocatorClass* locator = Locator();
    std::vector<OrderTerm> terms = order().terms(Primary().Manager().File());
    if (!locator || terms.empty()) return;
    BrowseSortOrder& o = order();
    // The original field is noted once per locator. If a locator on A is moved to B and then to C,
    // movedFrom stays A, which is what RestoreSort gives back. A different locator moved earlier
    // gets its field back first.
    if (o.movedLocator != locator) {
        if (o.movedLocator) o.movedLocator->SetField(o.movedFrom);
        o.movedLocator = locator;
        o.movedFrom = locator->Field();
    }
    locator->SetField(terms.front().field);
    clearLocator();
}

void BrowseClass::clearLocator() {
    LocatorClass* locator = Locator();
    if (!locator) return;
    locator->Clear();
    showLocator();
}

void BrowseClass::showLocator() {
    LocatorClass* locator = Locator();
    // A locator may have no control on this window, or be set before Init; then there is nothing
    // to show.
    if (!locator || !window_ || !window_->find(locator->Control())) return;
    window_->change(locator->Control(), locator->Value());
}

// The file manager fills the new record first; then the fields held to a single value by the
// current order's ranges are set, so that the record falls within them.
Level BrowseClass::PrimeRecord() {
    if (Level l = Primary().Manager().PrimeRecord(); l != Level::Benign) return l;
    ApplyRange();
    for (BrowseRange& r : order().ranges) {
        // Only a range of one value says what the field must be: 5 to 5 puts 5 in the new record,
        // 1 to 9 leaves the field alone.
        if (!r.prime || rt::compareFilterValues(r.lowNow, r.highNow) != 0) continue;
        try {
            r.prime.setPlain(r.lowNow.text());
        } catch (const rt::DeformatError&) {
            // A value the field cannot hold stays out of the new record.
        }
    }
    return Level::Benign;
}

Level BrowseClass::ResetView() {
    BrowseQuery whole = query();
    whole.fields.clear();  // a caller of Next may read any field
    view_ = std::make_unique<BrowseCursor>(std::move(whole), seek_);
    // Anything but zero is a failure. The view is dropped after the report, so a later Next tries
    // to open it again instead of reading from it.
    if (view_->ToStart()) {
        reportOpen();
        view_.reset();
        return Level::Notify;
    }
    return Level::Benign;
}

// Reads the whole view one record at a time, opening it on the first call. Notify means there is
// no record, whether at the end or after an error; reportRead shows a message only for the error.
// QuickScan is switched on just around the read.
Level BrowseClass::Next() {
    if (!view_ && ResetView() != Level::Benign) return Level::Notify;
    if (QuickScan) Primary().SetQuickScan(true);
    int code = view_->Next();
    if (QuickScan) Primary().SetQuickScan(false);
    return reportRead(code) ? Level::Benign : Level::Notify;
}

bool BrowseClass::reportRead(int code) {
    if (code == rt::kNoError) return true;
    // Running out of records is the normal end of a read and gives no message. For other codes
    // reads_ is dropped before the error is thrown.
    if (code != rt::kRecordNotAvailable) {
        reads_.reset();
        FileManager& file = Primary().Manager();
        file.Errors().ThrowFile(Msg::ReadFailed, file.Name());
    }
    return false;
}

void BrowseClass::reportOpen() {
    reads_.reset();
    FileManager& file = Primary().Manager();
    file.Errors().ThrowFile(Msg::ViewFailed, file.Name());
}

bool BrowseClass::Selecting() const { return Manager().Request == SelectRecord; }
bool BrowseClass::Viewing() const { return Manager().Request == ViewRecord; }

void BrowseClass::SetSelectControl(int control) {
    selectControl_ = control;
    if (control) Popup.AddItemMimic("Select", control);
    showSelect();
}

// A control of 0 means the browse has none of that kind. In view mode the others are hidden and
// get no popup item. The manager's Request is looked at only during this call, so it has to be set
// before it.
void BrowseClass::SetUpdateControls(int insertControl, int changeControl, int deleteControl) {
    insertControl_ = insertControl;
    changeControl_ = changeControl;
    deleteControl_ = deleteControl;
    std::pair<const char*, int> controls[] = {{"Insert", insertControl}, {"Change", changeControl}, {"Delete", deleteControl}};
    for (auto [name, control] : controls) {
        if (!control) continue;
        if (Viewing()) Window().control(control).hidden = true;
        else Popup.AddItemMimic(name, control);
    }
}

// Each side keeps the other's address.
void BrowseClass::SetEditManager(BrowseEIPManager& manager) {
    eip_ = &manager;
    manager.browse_ = this;
}

// Outside select mode the select control is hidden (HideSelect) or disabled.
void BrowseClass::showSelect() {
    // Also called before Init or with no select control, when there is nothing to show; past this
    // line Selecting needs the manager.
    if (!selectControl_ || !window_ || !window_->find(selectControl_)) return;
    rt::Control& c = window_->control(selectControl_);
    bool selecting = Selecting();
    c.hidden = !selecting && HideSelect;
    c.disabled = !selecting && !HideSelect;
}

void BrowseClass::SetAlerts() {
    rt::Control& list = Window().control(listControl_);
    namespace k = rt::keys;
    for (int key : {k::MouseRight, k::Up, k::Down, k::PgUp, k::PgDn, k::Home, k::End}) list.alert(key);
    // Looks at all orders, not just the current one, because SetSort does not set the alerts again
    // when it moves to an order with a locator.
    bool locators = false;
    for (const BrowseSortOrder& o : orders_) locators = locators || o.locator;
    if (locators) {
        for (int key = 'A'; key <= 'Z'; ++key) {
            list.alert(key);
            list.alert(key | k::Shift);
        }
        for (int key = '0'; key <= '9'; ++key) list.alert(key);
        for (int key = 96; key <= 105; ++key) list.alert(key);
        list.alert(k::Space);
        list.alert(k::Backspace);
    }
    showSelect();
}

// Drops the cursors and rows but keeps the orders with their ranges and locators. With read_
// false, a later SetSort reads again from the start even if nothing changed.
void BrowseClass::Kill() {
    cursor_.reset();
    view_.reset();
    Popup.Kill();
    rows_.clear();
    read_ = false;
}

// The format is looked up once and kept in the field, so a picture given to the column later is
// not picked up. A field past the list's last column gets an empty picture.
const rt::CellFormat& BrowseClass::cellFormat(Field& field) {
    if (!field.format) {
        const rt::ListBox& list = Window().control(listControl_).list();
        static const std::string none;
        const std::size_t column = std::size_t(field.column);
        field.format = &rt::cellFormat(field.use, column <= list.columns.size() ? list.columns[column - 1].picture : none);
    }
    return *field.format;
}

// Columns count from 1, so column 3 is held at index 2. Each picture is parsed on first use and
// kept; a column without one answers null and is looked at again next time.
const rt::Picture* BrowseClass::picture(int column) {
    // The vector may move its entries as it grows, but they are owning pointers, so pictures
    // handed out earlier stay where they are.
    if (pictures_.size() < std::size_t(column)) pictures_.resize(std::size_t(column));
    std::unique_ptr<rt::Picture>& p = pictures_[std::size_t(column) - 1];
    if (!p) {
        const rt::ListBox& list = Window().control(listControl_).list();
        if (column > int(list.columns.size()) || list.columns[std::size_t(column) - 1].picture.empty()) return nullptr;
        p = std::make_unique<rt::Picture>(rt::Picture::parse(list.columns[std::size_t(column) - 1].picture));
    }
    return p.get();
}

}  // namespace cl
