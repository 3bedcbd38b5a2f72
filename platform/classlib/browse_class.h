#pragma once
// The browse: a list control filled from a view of a file, a page at a time
// (or every row at once when FileLoaded), in one of several sort orders.
//
//   cl::BrowseClass browse;
//   browse.Init(window, window.number("?Browse:1"), Relate.APVENDOR, thisWindow);
//   browse.SetSelectControl(window.number("?Select"));
//   browse.SetUpdateControls(window.number("?Insert:2"), window.number("?Change:2"), window.number("?Delete:2"));
//   browse.AskProcedure = 1;                        // thisWindow.Run(1, request)
//   browse.AddSortOrder(APV.KEYVENDORNAME);
//   browse.AddLocator(locator);
//   browse.SetFilter("((ShowActive AND APV:Active) OR (ShowInactive AND ~APV:Active))");
//   browse.AddResetField(ShowActive);
//   browse.AddField(APV.VendorID, 1);
//   browse.AddField(APV.VendorName, 2);
//   browse.AddField(APV.Email, 0);                  // carried, not shown
//
// Init attaches the browse to the window manager, which hands it every event
// and refreshes it. The list is read when first needed and again when the
// sort order, a range value or a reset field changes; the highlighted record
// stays highlighted when it is still listed.
//
// A page holds as many rows as the list shows. Moving past either end of it
// (Up, Down, PgUp, PgDn, Home, End) reads the rows beyond; a locator moves to
// the first row at or after what the user typed. Each row keeps the values
// of its fields and the position of its records, so the highlighted row can
// be read back into the record buffers (UpdateViewRecord): a new selection
// does so (unless ReadsSelectionWhole is cleared), as do select, change and
// delete.
//
// Insert, change and delete run the update procedure AskProcedure through
// the window manager's Run(number, request) with the request InsertRecord,
// ChangeRecord or DeleteRecord; when it answers RequestCompleted the list is
// read again on the record the procedure left in the buffer (on the row
// after a deleted one). With an edit-in-place manager and no AskProcedure,
// the rows are edited in the list itself. In select mode (the window's
// request SelectRecord) the select control, or a double click, leaves the
// highlighted record in the buffers and ends the window with
// RequestCompleted. In view mode (ViewRecord) the update controls are hidden
// and do nothing.
//
// Sort orders are numbered from 1 in the order they are added; ranges,
// filter, locator and reset fields belong to the order added last. A range
// is read when the list is read (ApplyRange); a new record takes the value
// of each range that fixes its field to one value.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "classlib/browse_cursor.h"
#include "classlib/browse_order.h"
#include "classlib/level.h"
#include "classlib/popup_class.h"
#include "classlib/record_copy.h"
#include "classlib/window_component.h"
#include "runtime/store/bind.h"
#include "runtime/store/field_names.h"
#include "runtime/store/read_group.h"
#include "runtime/window/list_box.h"
#include "runtime/window/use.h"

namespace rt {
class Picture;
class Window;
}  // namespace rt

namespace cl {

class BrowseEIPManager;
class LocatorClass;
class RelationManager;
class WindowManager;

// Directions of Fetch.
inline constexpr int FillForward = 1;   // rows after the last row of the page
inline constexpr int FillBackward = 2;  // rows before the first

class BrowseClass : public WindowComponent {
public:
    BrowseClass();
    ~BrowseClass() override;
    BrowseClass(const BrowseClass&) = delete;
    BrowseClass& operator=(const BrowseClass&) = delete;

    // Set-up. Init binds the browse to list control `listControl` and
    // attaches it to `manager` (AddItem).
    void Init(rt::Window& window, int listControl, RelationManager& primary, WindowManager& manager);
    // Files joined to the primary, as rt::View::join takes them.
    void AddJoin(rt::FileBase& file, rt::KeyRef key, std::vector<std::string> links,
                 rt::View::Join how = rt::View::Join::Outer);
    void AddJoin(rt::FileBase& file, std::vector<std::pair<std::string, std::string>> equal,
                 rt::View::Join how = rt::View::Join::Outer);

    // A sort order by a key of the primary file (or none) and order terms
    // after it; answers its number.
    int AddSortOrder(rt::KeyRef key = {});
    int AddSortOrder(std::string_view order);
    void AppendOrder(std::string_view order);
    void AddLocator(LocatorClass& locator);
    void SetFilter(std::string_view text);
    // Rows whose `field` (a field of the primary file's buffer) equals
    // `value`, or lies between `low` and `high`, as the variables hold them
    // when the list is read.
    template <class F, class V>
        requires rt::Bindable<V>
    void AddRange(F& field, V& value) {
        addRange(fieldName(&field), reader(value), reader(value), rt::Use(field));
    }
    template <class F, class V>
        requires rt::Bindable<V>
    void AddRange(F& field, V& low, V& high) {
        addRange(fieldName(&field), reader(low), reader(high), rt::Use());
    }
    template <class F>
    void AddRange(F& field, rt::FilterValue value) {
        addRange(fieldName(&field), constant(value), constant(value), rt::Use(field));
    }
    // The rows related to the record in `parent`'s buffer.
    void AddRange(RelationManager& parent);
    // A variable whose change makes the list be read again.
    template <class T>
    void AddResetField(T& variable) {
        addResetField(rt::Use(variable));
    }

    // A value the rows show in list column `column` (with the column's
    // picture), or carry unseen (column 0). The list reads only these fields
    // of its files' records (with the order's and the filter's): a
    // SetQueueRecord that reads another field adds it with column 0. The
    // highlighted row is read whole into the buffers (UpdateViewRecord)
    // before it is selected, changed or deleted.
    template <class T>
    void AddField(T& variable, int column) {
        addField(rt::Use(variable), &variable, column);
    }

    // Controls. The select control is hidden outside select mode when
    // HideSelect is set (else disabled); set HideSelect first.
    bool HideSelect = false;
    void SetSelectControl(int control);
    void SetUpdateControls(int insertControl, int changeControl, int deleteControl);
    // The update procedure's number in the window manager's Run; 0 none.
    int AskProcedure = 0;
    void SetEditManager(BrowseEIPManager& manager);
    // The right-click menu of the list: select, insert, change and delete
    // press their controls; a procedure may add items of its own.
    PopupClass Popup;

    // Every row of the view in the list at once, not a page.
    bool FileLoaded = false;
    // A new selection (a key, a click, the locator, the list read again)
    // reads the highlighted row's records whole into the buffers. A browse
    // whose procedure reads them after a new selection only through its
    // fields (AddField) clears it: the buffers then hold the row's fields,
    // read in part and not written back, and select, change, delete and
    // UpdateViewRecord read the records whole.
    bool ReadsSelectionWhole = true;
    // Reading switches the primary's files to quick-scan reading meanwhile.
    bool QuickScan = false;

    // Sorting. SetSort makes `order` the sort order in force and reads the
    // list when the order, a range value or a reset field changed (always
    // with `force`); true when the list was read. ResetSort chooses the
    // order (the library's keeps the one in force).
    virtual bool SetSort(int order, bool force = false);
    virtual bool ResetSort(bool force);
    int CurrentSort() const { return current_; }
    // The order in force is read by `order` (a header sort) with `locator`
    // (none: the order's own), keeping the highlighted record.
    void ReplaceSort(std::string_view order, LocatorClass* locator);
    // The order in force is read by its own terms again (ResetSort follows).
    void RestoreSort();
    // The locator of the order in force seeks on the first term of the order
    // in force, from nothing typed.
    void SetLocatorFromSort();
    LocatorClass* Locator() const;

    // Reading. ApplyRange reads the ranges' values; true when one changed.
    virtual bool ApplyRange();
    // Reads rows into the page in `direction` until it is full (or the view
    // has no more); every change of the page's rows goes through it.
    virtual void Fetch(int direction);
    // Fills QueueRow() from the fields, each shown with its column's picture
    // and the list's default colours.
    virtual void SetQueueRecord();
    // The list is read from the view (the library's reads it again on the
    // highlighted record).
    virtual void ResetFromView();
    // The list is read again on the record in the primary file's buffer.
    void ResetFromFile();
    // The list is read again on the highlighted record.
    void ResetQueue();
    // A new record in the buffers for an insert: the file manager's, with the
    // values of the ranges that fix a field.
    virtual Level PrimeRecord();

    // The whole view of the order in force, from its start: rows into the
    // buffers, Notify at the end and after a reported error.
    Level ResetView();
    Level Next();

    // The list.
    rt::ListBox& List();
    int Records();
    // The highlighted row; 0 none.
    int CurrentChoice();
    void SetChoice(int row);
    // The row SetQueueRecord fills.
    rt::ListRow& QueueRow() { return building_; }
    // Row `row` (0: the highlighted one) into the buffers and the fields'
    // variables. Notify when its record is gone (the list is read again).
    Level UpdateViewRecord(int row = 0);
    // Row `row` (0: the highlighted one) built again from the buffers as
    // they are.
    void RefreshRow(int row = 0);
    // The value `field` (a variable added with AddField) had when row `row`
    // was read, into `into`, a variable of its type; the buffers and the
    // field are left alone. False for a row not listed or a field not added.
    template <class T>
    bool RowValue(int row, const T& field, T& into) const {
        return rowValue(row, &field, rt::Use(into));
    }

    // Insert, change or delete; Benign when the update was completed.
    virtual Level Ask(int request);
    // Select mode: the highlighted row into the buffers, and the window
    // ends with RequestCompleted.
    Level SelectRow();
    bool Selecting() const;
    bool Viewing() const;

    // The window component.
    Level TakeEvent() override;
    void Reset(bool force) override;
    bool ResetRequired() override;
    void SetAlerts() override;
    void Kill() override;

    rt::Window& Window() const;
    WindowManager& Manager() const;
    int ListControl() const { return listControl_; }
    RelationManager& Primary() const;

private:
    friend class BrowseEIPManager;

    // What a row keeps of its read, in one block of its own: the position
    // of each file's record (none: no positions), the values of the order's
    // terms as stored (a text of a term without case is upper-cased only
    // when the row becomes a target, rowTerms), then each field's value as
    // plain text (keepValues, setValues). Each part is read back by its
    // accessor (browse_row.cpp).
    struct Row {
        std::string block;
        uint32_t termsAt = 0;   // where the terms start
        uint32_t valuesAt = 0;  // where the values start

        std::vector<std::string> positions() const;
        std::string_view primaryPosition() const;  // empty: none
        std::vector<rt::FilterValue> terms() const;
        std::string_view values() const { return std::string_view(block).substr(valuesAt); }
    };
    struct Field {
        rt::Use use;
        const void* at;  // the variable, maybe a field of a file's buffer
        int column;
        const rt::CellFormat* format = nullptr;  // its column's, found when first used
    };
    // Where a read of the list puts the highlight: on the first row, the
    // last, or a record (the first row at or after the values when no
    // positions are given or the record is not listed), standing on page
    // row `row` when enough rows come before it.
    enum class Anchor { Start, End, Record };
    struct Target {
        Anchor anchor = Anchor::Start;
        std::vector<rt::FilterValue> values;
        std::vector<std::string> positions;
        int row = 1;
    };

    static rt::FilterReader constant(rt::FilterValue value) {
        return [value] { return value; };
    }
    template <class V>
    static rt::FilterReader reader(V& value) {
        return [&value] { return rt::filterValueOf<V>(value); };
    }
    std::string fieldName(const void* member) const;
    // The field of a view file's buffer at `member` ("PREFIX:Field"); empty
    // when it is none.
    std::string bufferField(const void* member) const;
    void addRange(std::string field, rt::FilterReader low, rt::FilterReader high, rt::Use prime);
    void addResetField(rt::Use variable);
    void addField(rt::Use variable, const void* at, int column);
    BrowseSortOrder& order();
    const BrowseSortOrder& order() const;
    BrowseSortOrder& lastOrder();
    std::vector<rt::FileBase*> files() const;
    bool rangesChanged() const;
    bool fieldsChanged() const;
    void keepResetValues();
    void clearLocator();
    void showLocator();
    void showSelect();
    bool reportRead(int code);
    void reportOpen();
    const rt::Picture* picture(int column);
    const rt::CellFormat& cellFormat(Field& field);

    // Reading the list (browse_page.cpp).
    BrowseQuery query() const;
    std::vector<std::string> listedFields(const std::vector<OrderTerm>& terms) const;
    std::vector<rt::FieldReader> termReaders(const std::vector<OrderTerm>& terms) const;
    static std::vector<rt::FilterValue> termValues(const std::vector<OrderTerm>& terms,
                                                   const std::vector<rt::FieldReader>& readers);
    std::vector<rt::FilterValue> termValues(const std::vector<OrderTerm>& terms) const;
    std::vector<rt::FilterValue> readValues() const;  // of the terms the list was read in
    std::vector<rt::FilterValue> rowTerms(std::size_t index) const;  // a row's, as a target seeks them
    std::vector<std::string> positions() const;
    // Begins `row`'s block in packing_ with the positions and the terms'
    // values in the buffers; keepValues ends it.
    void keepRead(Row& row);
    // Whether `primary` is the position of the primary's record in `record`.
    static bool samePrimary(std::string_view primary, const std::vector<std::string>& record);
    rt::ListBox& list() const;
    int pageSize();
    void ensureRead();
    Target highlighted();
    Target inBuffer(int row);
    void readAgain(Target target);
    void read(const Target& target);
    void readOnRecord(const Target& target);
    int findLoaded(const Target& target);
    bool readAfter();
    bool readBefore();
    bool moveCursorTo(int index);
    void takeRow(bool atEnd);
    void dropRows(int count, bool fromTop);
    void clearList();
    void filled();
    // Tells the list whether rows lie beyond either end of the page.
    void showEnds();
    int scroll(int rows);
    // Runs `move` (of the highlight, the page with it) and reads the
    // highlighted row's records in the same read as the page.
    void withSelection(const std::function<void()>& move);
    std::size_t locatorTerm(const std::vector<OrderTerm>& terms, const LocatorClass& locator) const;
    rt::FilterValue locatorValue(const OrderTerm& term, const std::string& text) const;
    void locate();
    // Row `row`'s records into the buffers, read whole at their positions
    // unless the buffers still hold them as a page's read just left them.
    bool loadRow(int row);
    bool stillHeld(const Row& row) const;
    // The highlighted row into the buffers for a new selection.
    void holdSelected();
    // The fields' values into `row`'s block after what keepRead began, and
    // back from it into the fields.
    void keepValues(Row& row);
    void setValues(const Row& row);
    bool rowValue(int row, const void* field, rt::Use into) const;

    // Events (browse_events.cpp).
    void takeNewSelection();
    void takeListKey(int keyCode);
    void move(int keyCode);
    void takeDoubleClick();
    Level takeAccepted(int control);
    void popup();
    bool usable(int control) const;

    rt::Window* window_ = nullptr;
    WindowManager* manager_ = nullptr;
    RelationManager* primary_ = nullptr;
    int listControl_ = 0;
    std::vector<BrowseJoin> joins_;
    std::vector<BrowseSortOrder> orders_;  // [0]: the file's own order, until one is added
    int current_ = 0;
    std::vector<Field> fields_;
    std::vector<std::unique_ptr<rt::Picture>> pictures_;  // by column, parsed when first used
    int selectControl_ = 0;
    int insertControl_ = 0;
    int changeControl_ = 0;
    int deleteControl_ = 0;
    BrowseEIPManager* eip_ = nullptr;

    // The reads of a page (with what its rows look up) in one read of the
    // database, from the outermost PageReads on; a message about a failed
    // read ends it first, so no read is held while the user reads it.
    class PageReads;
    std::optional<rt::ReadGroup> reads_;

    // The highlighted row as a page's read left it in the buffers (read in
    // that read, not in one of its own): the selection the same key or
    // locator posts takes it from there while the buffers still hold it as
    // read, in that event or the next, and reads it again otherwise.
    struct Held {
        std::vector<std::string> positions;
        std::vector<std::unique_ptr<RecordCopy>> records;
        unsigned event = 0;
    };
    std::optional<Held> held_;
    unsigned events_ = 0;  // the events taken

    SeekValues seek_;
    std::unique_ptr<BrowseCursor> cursor_;  // reads the page
    std::unique_ptr<BrowseCursor> view_;    // ResetView, Next, Previous
    std::vector<Row> rows_;                 // beside the list's rows
    std::vector<OrderTerm> readTerms_;      // the terms the list was read in …
    std::vector<rt::FieldReader> readReaders_;  // … and their fields' readers
    int on_ = -1;            // the page row the cursor read last (may lie outside the page)
    bool atPoint_ = true;    // the cursor stands at its point: nothing read yet
    bool stale_ = false;     // the page no longer matches the view
    bool startMet_ = false;  // the page's first row is the view's first: reading before it found none
    bool endMet_ = false;    // the page's last row is the view's last
    bool read_ = false;      // the list has been read since Init
    bool keepLocator_ = false;  // the next new selection is the locator's own
    Target target_;          // of the read ResetFromView does
    bool pending_ = false;
    rt::ListRow building_;
    std::string packing_;  // a row's block while it is packed
    rt::FilterValue termRead_;  // a term's value while keepRead packs it, in the room it holds
    // Rows dropped off the page, whose room the next rows read take.
    std::vector<Row> spareRows_;
    std::vector<rt::ListRow> spareCells_;
};

}  // namespace cl
