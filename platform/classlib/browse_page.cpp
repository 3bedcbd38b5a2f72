// Reading the browse's list: a page of rows around a point of the view, the
// rows beyond either end of it, and every row at once when FileLoaded.
//
// The page cursor reads the view; `on_` is the page row it read last (it
// may lie outside the page once rows were dropped), so reading beyond an end
// first walks the cursor back to that end. A walk that meets a row the page
// does not hold (another user deleted one) marks the page stale, and it is
// read again on the highlighted record.

#include <climits>
#include <iterator>

#include "classlib/browse_class.h"
#include "classlib/locator.h"
#include "classlib/relation_manager.h"
#include "runtime/store/errors.h"
#include "runtime/store/field_names.h"
#include "runtime/store/read_group.h"
#include "runtime/text.h"
#include "runtime/window/window.h"

namespace cl {

class BrowseClass::PageReads {
public:
    explicit PageReads(BrowseClass& browse) : browse_(browse), outermost_(!browse.reads_) {
        if (outermost_) browse_.reads_.emplace();
    }
    ~PageReads() {
        if (outermost_) browse_.reads_.reset();
    }
    PageReads(const PageReads&) = delete;
    PageReads& operator=(const PageReads&) = delete;

private:
    BrowseClass& browse_;
    bool outermost_;
};

BrowseQuery BrowseClass::query() const {
    const BrowseSortOrder& o = order();
    BrowseQuery q;
    q.primary = &Primary().Manager().File();
    q.joins = joins_;
    if (o.replaced.empty()) {
        q.key = o.key;
        q.order = o.order;
    } else {
        q.order = o.replaced;
    }
    q.terms = o.terms(*q.primary);
    for (const BrowseRange& r : o.ranges) q.ranges.push_back({r.field, r.lowNow, r.highNow});
    q.filter = o.filter;
    q.fields = listedFields(q.terms);
    q.whole = FileLoaded;
    return q;
}

// What a row of the list reads of its records: the fields added and the
// order's terms (the view adds the filter's).
std::vector<std::string> BrowseClass::listedFields(const std::vector<OrderTerm>& terms) const {
    std::vector<std::string> names;
    for (const Field& f : fields_)
        if (std::string name = bufferField(f.at); !name.empty()) names.push_back(std::move(name));
    for (const OrderTerm& t : terms) names.push_back(t.field);
    return names;
}

// The readers of the terms' fields in the buffers.
std::vector<rt::FieldReader> BrowseClass::termReaders(const std::vector<OrderTerm>& terms) const {
    rt::FieldNames names(files());
    std::vector<rt::FieldReader> readers;
    for (const OrderTerm& t : terms) readers.push_back(names.field(rt::UPPER(t.field)));
    return readers;
}

// The terms' values in the buffers, texts of terms without case upper-cased.
std::vector<rt::FilterValue> BrowseClass::termValues(const std::vector<OrderTerm>& terms,
                                                     const std::vector<rt::FieldReader>& readers) {
    std::vector<rt::FilterValue> values(terms.size());
    for (std::size_t i = 0; i < terms.size(); ++i) {
        rt::FilterValue& v = values[i];
        if (readers[i]) readers[i].readInto(v);
        if (terms[i].noCase && v.isText()) v = rt::FilterValue(rt::UPPER(v.text()));
    }
    return values;
}

std::vector<rt::FilterValue> BrowseClass::rowTerms(std::size_t index) const {
    std::vector<rt::FilterValue> values = rows_[index].terms();
    for (std::size_t i = 0; i < values.size() && i < readTerms_.size(); ++i)
        if (readTerms_[i].noCase && values[i].isText()) values[i] = rt::FilterValue(rt::UPPER(values[i].text()));
    return values;
}

std::vector<rt::FilterValue> BrowseClass::termValues(const std::vector<OrderTerm>& terms) const {
    return termValues(terms, termReaders(terms));
}

std::vector<rt::FilterValue> BrowseClass::readValues() const { return termValues(readTerms_, readReaders_); }

// The records in the buffers of the view's files; empty for none.
std::vector<std::string> BrowseClass::positions() const {
    std::vector<std::string> all{Primary().Manager().File().POSITION()};
    for (const BrowseJoin& j : joins_) all.push_back(j.file->POSITION());
    return all;
}

bool BrowseClass::samePrimary(std::string_view primary, const std::vector<std::string>& record) {
    return !record.empty() && !record[0].empty() && primary == record[0];
}

rt::ListBox& BrowseClass::list() const { return Window().control(listControl_).list(); }

int BrowseClass::pageSize() {
    const rt::Control& c = Window().control(listControl_);
    return std::max(1, c.list().rowsVisible(c.width(), c.height()));
}

void BrowseClass::ensureRead() {
    if (!read_ && window_) ResetSort(false);
}

rt::ListBox& BrowseClass::List() {
    ensureRead();
    return list();
}

int BrowseClass::Records() {
    ensureRead();
    return int(rows_.size());
}

int BrowseClass::CurrentChoice() {
    ensureRead();
    return list().selected;
}

void BrowseClass::SetChoice(int row) {
    int n = int(rows_.size());
    list().selected = n == 0 ? 0 : std::clamp(row, 1, n);
}

BrowseClass::Target BrowseClass::highlighted() {
    int row = list().selected;
    if (!read_ || row < 1 || row > int(rows_.size())) return {};
    std::vector<OrderTerm> terms = order().terms(Primary().Manager().File());
    if (loadRow(row)) return {Anchor::Record, termValues(terms), rows_[std::size_t(row) - 1].positions(), row};
    // Its record is gone: the row after it, when the list was read in this order.
    if (terms != readTerms_) return {};
    return {Anchor::Record, rowTerms(std::size_t(row) - 1), {}, row};
}

void BrowseClass::readAgain(Target target) {
    target_ = std::move(target);
    pending_ = true;
    ResetFromView();
}

void BrowseClass::ResetFromView() {
    Target target = pending_ ? std::move(target_) : highlighted();
    pending_ = false;
    read(target);
}

// The record in the buffers, to stand on page row `row`.
BrowseClass::Target BrowseClass::inBuffer(int row) {
    return {Anchor::Record, termValues(order().terms(Primary().Manager().File())), positions(), std::max(row, 1)};
}

void BrowseClass::ResetFromFile() { readAgain(inBuffer(1)); }

void BrowseClass::ResetQueue() { readAgain(highlighted()); }

// Reads the list afresh, on `target`: the page's rows and what they look up
// in one read of the database.
void BrowseClass::read(const Target& target) {
    PageReads reads(*this);
    clearList();
    read_ = true;
    readTerms_ = order().terms(Primary().Manager().File());
    readReaders_ = termReaders(readTerms_);
    cursor_ = std::make_unique<BrowseCursor>(query(), seek_);
    if (FileLoaded) {
        if (cursor_->ToStart()) return reportOpen();
        startMet_ = true;
        Fetch(FillForward);
        if (target.anchor == Anchor::End) SetChoice(int(rows_.size()));
        else if (target.anchor == Anchor::Record) SetChoice(findLoaded(target));
        else SetChoice(1);
    } else if (target.anchor == Anchor::End) {
        if (cursor_->ToEnd()) return reportOpen();
        endMet_ = true;
        Fetch(FillBackward);
        SetChoice(int(rows_.size()));
    } else if (target.anchor == Anchor::Record) {
        readOnRecord(target);
    } else {
        if (cursor_->ToStart()) return reportOpen();
        startMet_ = true;
        Fetch(FillForward);
        SetChoice(1);
    }
    filled();
}

// The page starts at the target's record, or at the first row after it
// when it is not listed (the last page when none is).
void BrowseClass::readOnRecord(const Target& target) {
    if (cursor_->Seek(target.values)) return reportOpen();
    std::size_t compared = std::min(target.values.size(), readTerms_.size());
    for (;;) {
        int code = cursor_->Next();
        if (code == rt::kRecordNotAvailable) return read({Anchor::End, {}, {}});
        if (!reportRead(code)) return;
        if (target.positions.empty() || samePrimary(target.positions[0], positions())) break;
        std::vector<rt::FilterValue> values = readValues();
        bool tie = true;
        for (std::size_t i = 0; i < compared && tie; ++i) tie = rt::compareFilterValues(values[i], target.values[i]) == 0;
        if (!tie) break;  // the record is not listed: the row after it
    }
    atPoint_ = false;
    takeRow(true);
    on_ = 0;
    int above = 0;
    while (above + 1 < std::min(target.row, pageSize()) && readBefore()) ++above;
    Fetch(FillForward);
    std::size_t filled = rows_.size();
    Fetch(FillBackward);
    SetChoice(above + int(rows_.size() - filled) + 1);
}

// The loaded row of the target's record, or else the first row at or after
// its values (the last row when none is). The rows are loaded in the order,
// each with its terms, so the search reads nothing again.
int BrowseClass::findLoaded(const Target& target) {
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (samePrimary(rows_[i].primaryPosition(), target.positions)) return int(i) + 1;
    const std::size_t compared = std::min(target.values.size(), readTerms_.size());
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const std::vector<rt::FilterValue> terms = rowTerms(i);
        int order = 0;
        for (std::size_t t = 0; t < compared && order == 0; ++t)
            order = rt::compareFilterValues(terms[t], target.values[t]) * (readTerms_[t].descending ? -1 : 1);
        if (order >= 0) return int(i) + 1;
    }
    return int(rows_.size());
}

void BrowseClass::Fetch(int direction) {
    int want = FileLoaded ? INT_MAX : pageSize();
    if (QuickScan) Primary().SetQuickScan(true);
    while (int(rows_.size()) < want && (direction == FillForward ? readAfter() : readBefore())) {
    }
    if (QuickScan) Primary().SetQuickScan(false);
}

bool BrowseClass::readAfter() {
    if (!cursor_) return false;
    int n = int(rows_.size());
    if (!atPoint_ && n > 0 && !moveCursorTo(n - 1)) return false;
    atPoint_ = false;
    int code = cursor_->Next();
    on_ = n;
    endMet_ = endMet_ || code == rt::kRecordNotAvailable;
    if (!reportRead(code)) return false;
    takeRow(true);
    return true;
}

bool BrowseClass::readBefore() {
    if (!cursor_) return false;
    if (!atPoint_ && !rows_.empty() && !moveCursorTo(0)) return false;
    atPoint_ = false;
    int code = cursor_->Previous();
    on_ = code == rt::kNoError ? 0 : -1;
    startMet_ = startMet_ || code == rt::kRecordNotAvailable;
    if (!reportRead(code)) return false;
    takeRow(false);
    return true;
}

bool BrowseClass::moveCursorTo(int index) {
    while (on_ != index) {
        bool forward = on_ < index;
        int code = forward ? cursor_->Next() : cursor_->Previous();
        if (code != rt::kNoError) {
            reportRead(code);
            stale_ = true;
            return false;
        }
        on_ += forward ? 1 : -1;
        if (on_ >= 0 && on_ < int(rows_.size()) && !samePrimary(rows_[std::size_t(on_)].primaryPosition(), positions())) {
            stale_ = true;
            return false;
        }
    }
    return true;
}

namespace {

// A row dropped off the page, to be filled again; a new one when none is.
template <class T>
T spare(std::vector<T>& spares) {
    if (spares.empty()) return {};
    T row = std::move(spares.back());
    spares.pop_back();
    return row;
}

// Moves `n` rows off the top or the bottom of `rows` to `spares`.
template <class T>
void dropInto(std::vector<T>& rows, std::vector<T>& spares, std::ptrdiff_t n, bool fromTop) {
    const auto first = fromTop ? rows.begin() : rows.end() - n;
    std::move(first, first + n, std::back_inserter(spares));
    rows.erase(first, first + n);
}

}  // namespace

// The row the cursor has read, built by SetQueueRecord, at an end of the page.
void BrowseClass::takeRow(bool atEnd) {
    Row row = spare(spareRows_);
    keepRead(row);
    rt::ListBox& l = list();
    building_ = spare(spareCells_);
    building_.assign(l.columns.size(), rt::ListCell{});
    SetQueueRecord();
    keepValues(row);
    if (atEnd) {
        l.rows.push_back(std::move(building_));
        rows_.push_back(std::move(row));
    } else {
        l.rows.insert(l.rows.begin(), std::move(building_));
        rows_.insert(rows_.begin(), std::move(row));
        if (l.selected > 0) ++l.selected;
    }
}

// A loaded list leaves its values plain, each formatted when its cell is
// first read: the rows drawn are formatted, not every row loaded.
void BrowseClass::SetQueueRecord() {
    for (Field& f : fields_) {
        if (f.column <= 0 || std::size_t(f.column) > building_.size()) continue;
        rt::CellText& text = building_[std::size_t(f.column) - 1].text;
        if (!FileLoaded) {
            f.use.formatInto(text.edit(), picture(f.column));
            continue;
        }
        std::string& plain = text.edit();
        plain.clear();
        f.use.appendPlain(plain);
        text.formatWhenRead(cellFormat(f));
    }
}

void BrowseClass::dropRows(int count, bool fromTop) {
    rt::ListBox& l = list();
    const auto n = std::ptrdiff_t(std::min(std::size_t(std::max(count, 0)), rows_.size()));
    dropInto(l.rows, spareCells_, n, fromTop);
    dropInto(rows_, spareRows_, n, fromTop);
    if (n > 0) (fromTop ? startMet_ : endMet_) = false;
    if (fromTop) {
        on_ -= int(n);
        l.selected = std::max(l.selected - int(n), 0);
    } else {
        l.selected = std::min(l.selected, int(rows_.size()));
    }
}

void BrowseClass::clearList() {
    rt::ListBox& l = list();
    l.rows.clear();
    l.selected = 0;
    rows_.clear();
    on_ = -1;
    atPoint_ = true;
    stale_ = false;
    startMet_ = endMet_ = false;
    showEnds();
}

void BrowseClass::showEnds() {
    rt::ListBox& l = list();
    l.moreBefore = !startMet_;
    l.moreAfter = !endMet_;
}

// After the list was read: reset fields noted, the highlighted row in the buffers.
void BrowseClass::filled() {
    showEnds();
    keepResetValues();
    holdSelected();
}

// Moves the page by `rows` rows (back when negative); answers how many it moved.
int BrowseClass::scroll(int rows) {
    if (rows_.empty()) return 0;
    PageReads reads(*this);  // the flush's look at the database is the page's read
    if (cursor_) cursor_->Flush();
    int moved = 0;
    if (rows > 0) {
        while (moved < rows && readAfter()) ++moved;
        dropRows(moved, true);
        Fetch(FillForward);
    } else {
        while (moved < -rows && readBefore()) ++moved;
        dropRows(moved, false);
        Fetch(FillBackward);
    }
    showEnds();
    return moved;
}

void BrowseClass::withSelection(const std::function<void()>& move) {
    PageReads reads(*this);
    move();
    holdSelected();
}

// The locator's term: its own field's, unless a term before it is not fixed
// by a range (then the first such).
std::size_t BrowseClass::locatorTerm(const std::vector<OrderTerm>& terms, const LocatorClass& locator) const {
    std::size_t free = 0;
    while (free + 1 < terms.size() && order().fixedValue(terms[free].field)) ++free;
    for (std::size_t i = 0; i < free; ++i)
        if (rt::UPPER(terms[i].field) == rt::UPPER(locator.Field())) return i;
    return free;
}

// What the locator holds, as a value of its term: a text, or the number it
// reads as (0 when it is none).
rt::FilterValue BrowseClass::locatorValue(const OrderTerm& term, const std::string& text) const {
    rt::FieldNames names(files());
    std::size_t file;
    const rt::FieldDecl* field = nullptr;
    if (names.resolve(term.field, file, field) && field->type->kind != rt::Kind::Text) {
        rt::Decimal number;
        if (!rt::Decimal::tryFromText(text, number)) number = rt::Decimal();
        return rt::FilterValue(number);
    }
    return rt::FilterValue(term.noCase ? rt::UPPER(text) : text);
}

// Moves the highlight to the first row at or after the locator's value.
void BrowseClass::locate() {
    LocatorClass* locator = Locator();
    if (!locator) return;
    std::vector<OrderTerm> terms = order().terms(Primary().Manager().File());
    if (terms.empty()) return;
    std::size_t term = locatorTerm(terms, *locator);
    std::vector<rt::FilterValue> values;
    for (std::size_t i = 0; i < term; ++i) {
        rt::FilterValue v = *order().fixedValue(terms[i].field);
        if (terms[i].noCase && v.isText()) v = rt::FilterValue(rt::UPPER(v.text()));
        values.push_back(std::move(v));
    }
    values.push_back(locatorValue(terms[term], locator->Value()));
    if (FileLoaded) {
        ensureRead();
        SetChoice(findLoaded({Anchor::Record, values, {}}));
        holdSelected();
    } else {
        read({Anchor::Record, values, {}});
    }
    showLocator();
}

bool BrowseClass::loadRow(int row) {
    const Row& r = rows_[std::size_t(row) - 1];
    setValues(r);
    if (stillHeld(r)) return true;
    std::vector<rt::FileBase*> all = files();
    const std::vector<std::string> positions = r.positions();
    bool whole = true;
    for (std::size_t f = 0; f < all.size(); ++f) {
        const std::string& at = f < positions.size() ? positions[f] : std::string();
        bool found = !at.empty() && all[f]->RESET(at) == rt::kNoError && all[f]->NEXT() == rt::kNoError &&
                     all[f]->POSITION() == at;
        if (found) continue;
        if (f == 0) return false;
        all[f]->CLEAR();
        whole = false;
    }
    if (!reads_ || !whole) {
        held_.reset();
        return true;
    }
    // Read in a page's read: kept for the selection that follows, in the
    // copies the last such read made.
    if (!held_ || held_->records.size() != all.size()) {
        held_.emplace();
        for (rt::FileBase* f : all) held_->records.push_back(std::make_unique<RecordCopy>(*f));
    }
    held_->positions = positions;
    held_->event = events_;
    for (std::size_t f = 0; f < all.size(); ++f) held_->records[f]->takeFrom(*all[f]);
    return true;
}

void BrowseClass::holdSelected() {
    const int row = list().selected;
    if (row < 1 || row > int(rows_.size())) return;
    if (ReadsSelectionWhole) {
        loadRow(row);
        return;
    }
    const Row& r = rows_[std::size_t(row) - 1];
    std::vector<rt::FileBase*> all = files();
    const std::vector<std::string> positions = r.positions();
    for (std::size_t f = 0; f < all.size(); ++f) {
        if (f < positions.size() && !positions[f].empty()) all[f]->holdInPart(positions[f]);
        else all[f]->CLEAR();
    }
    setValues(r);
}

// Whether the buffers hold row `row`'s records whole, as a page's read of
// this event or the last left them.
bool BrowseClass::stillHeld(const Row& row) const {
    if (!held_ || events_ - held_->event > 1 || held_->positions != row.positions()) return false;
    std::vector<rt::FileBase*> all = files();
    for (std::size_t f = 0; f < all.size(); ++f) {
        const std::vector<rt::KeyDecl>& keys = all[f]->declaration().keys();
        // A keyed position answers only for a record held whole, not in part.
        if (keys.empty() || all[f]->POSITION(rt::KeyRef{&all[f]->declaration(), 0}).empty() ||
            all[f]->POSITION() != held_->positions[f] || !held_->records[f]->sameAs(*all[f]))
            return false;
    }
    return true;
}

Level BrowseClass::UpdateViewRecord(int row) {
    ensureRead();
    if (row == 0) row = list().selected;
    if (row < 1 || row > int(rows_.size())) return Level::Notify;
    if (loadRow(row)) return Level::Benign;
    readAgain({Anchor::Record, rowTerms(std::size_t(row) - 1), {}, row});
    return Level::Notify;
}

void BrowseClass::RefreshRow(int row) {
    ensureRead();
    if (row == 0) row = list().selected;
    if (row < 1 || row > int(rows_.size())) return;
    building_.assign(list().columns.size(), rt::ListCell{});
    SetQueueRecord();
    list().rows[std::size_t(row) - 1] = building_;
    Row& r = rows_[std::size_t(row) - 1];
    keepRead(r);
    keepValues(r);
}

}  // namespace cl
