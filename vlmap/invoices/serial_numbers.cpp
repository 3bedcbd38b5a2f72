// The serial-number area of the reconciliation form, and EditSerialNo.

#include "vlmap/frame/row_reads.h"
#include "vlmap/invoices/serial_numbers.h"

#include <string>

#include "classlib/requests.h"
#include "classlib/window_manager.h"
#include "kits/auto_entry.h"
#include "runtime/store/errors.h"
#include "runtime/window/user_port.h"
#include "runtime/window/window.h"
#include "suite/data/access.h"
#include "suite/data/globals.h"
#include "suite/data/inventory_files.h"
#include "suite/data/po_files.h"
#include "suite/data/relate.h"
#include "vlmap/frame/lifecycle.h"
#include "vlmap/frame/module_window.h"
#include "vlmap/invoices/serial_register.h"

namespace vlmap {

thread_local rt::Text<40> ModSerialNo;

namespace {

constexpr const char* kProcedure = "ReconcilePODetail";
// Together with kProcedure this names the cell's store of earlier entries. Registering,
// remembering and unregistering all pass the same pair, so a change to either name must reach all
// three.
constexpr const char* kCellEntry = "EIP:PODS:SerialNo";

const rt::Decimal kOne(1);

}  // namespace

// Only digits after a decimal point are trimmed: "12.00" becomes "12." and then "12", and "2.50"
// becomes "2.5". Text without a point returns at once, so the zeros of "100" stay.
std::string PlainNumber(const rt::Decimal& value) {
    std::string text = value.toText();
    if (text.find('.') == std::string::npos) return text;
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    // A tiny negative such as "-0.00" trims down to "-0", which is shown as "0".
    return text == "-0" ? "0" : text;
}

// Whatever the user typed in the cell is offered again later, unless the
// edit was given up.
void SerialNumberArea::CellEditor::TakeAction(cl::EipAction action) {
    // The text is taken before the base class handles the action, while Editor() still gives the
    // cell being edited.
    if (action != cl::EipAction::Cancel && Editor() && window)
        autoEntry().remember(kProcedure, kCellEntry, window->control(Editor()->Control()).text);
    BrowseEIPManager::TakeAction(action);
}

// The PODETAIL buffer must already hold the line. Its DetailID is copied once into detail_, and
// the list's range, the row counts and the deletions all go by that copy afterwards.
void SerialNumberArea::Init(rt::Window& window, cl::WindowManager& manager) {
    window_ = &window;
    editor_.window = &window;
    detail_ = POD.DetailID;
    list_.Init(window, window.number("?SerialList"), Relate.PODETSER, manager);
    list_.AddSortOrder(PODS.key("KEYDETAILID"));
    list_.AddRange(PODS.DetailID, detail_);
    list_.AddField(PODS.SerialNo, 1);
    list_.AddField(PODS.RecordID, 0);
    list_.AddField(PODS.DetailID, 0);
    list_.AddField(PODS.SerialID, 0);
    cell_.Upper = true;
    // The editor is attached to column 1, the column given to SerialNo above; the two numbers must
    // stay the same.
    editor_.AddEditor(cell_, 1);
    list_.SetEditManager(editor_);
    list_.SetUpdateControls(window.number("?SerialInsert"), window.number("?SerialChange"),
                            window.number("?SerialDelete"));
    cellRegistered_ = autoEntry().registerEntry(kProcedure, kCellEntry);
}

void SerialNumberArea::Close() {
    // Only a registration that succeeded is given up, and clearing the flag makes a second Close
    // harmless.
    if (cellRegistered_) autoEntry().unregisterEntry(kProcedure, kCellEntry);
    cellRegistered_ = false;
}

// The list with its buttons and the single entry with its prompt are opposites: showing one group
// hides the other.
void SerialNumberArea::showList(bool list) {
    for (const char* use : {"?SerialList", "?SerialInsert", "?SerialChange", "?SerialDelete"})
        window_->control(use).hidden = !list;
    for (const char* use : {"?LOC:SerialNo:Prompt", "?LOC:SerialNo"}) window_->control(use).hidden = list;
}

// Counts by walking KEYDETAILID from the line's first row until another line's row or the end of
// the file. This overwrites the PODS buffer, so a caller that needs a row must position again. A
// failed SET counts as 0.
int SerialNumberArea::rows() {
    int count = 0;
    PODS.CLEAR();
    PODS.DetailID = detail_;
    if (PODS.SET(PODS.key("KEYDETAILID"), PODS.key("KEYDETAILID")) != 0) return 0;
    while (RowRead(PODS.NEXT()) && PODS.DetailID == detail_) ++count;
    return count;
}

void SerialNumberArea::ShowAtOpening(const rt::Decimal& count) {
    if (count == kOne) {
        INS.CLEAR();
        INS.SerialID = POD.SerialID;
        // A SerialID of 0 means no serial number is tied to the line yet. In that case, or when
        // the row cannot be read, serialNo keeps its value.
        if (POD.SerialID != 0 && Access.INSERIAL.TryFetch(INS.key("KEYSERIALID")) == 0) serialNo = INS.SerialNo;
        showList(false);
    } else if (count > kOne) {
        showList(true);
    } else {
        for (const char* use : {"?SerialList", "?SerialInsert", "?SerialChange", "?SerialDelete",
                                "?LOC:SerialNo:Prompt", "?LOC:SerialNo"})
            window_->control(use).hidden = true;
    }
}

// The line's SerialID is cleared first because it belongs to the old count; CheckOnOK sets it
// again when one unit is accepted.
void SerialNumberArea::CountChanged(const rt::Decimal& count, bool opening) {
    POD.SerialID = 0;
    if (count > kOne) {
        // Going back above one withdraws a pending deletion, so a count changed from 3 to 1 and
        // then to 2 keeps its rows.
        dropRows_ = false;
        showList(true);
        list_.ResetQueue();
        return;
    }
    // The deletion is only noted here and carried out by LineWritten. The order of the test
    // matters: while opening, rows() is not called at all.
    dropRows_ = !opening && rows() > 0;
    if (dropRows_ && count == kOne) {
        // rows() has left the buffer past the line's rows, so the key is positioned again to take
        // the SerialID of the first one.
        PODS.CLEAR();
        PODS.DetailID = detail_;
        if (PODS.SET(PODS.key("KEYDETAILID"), PODS.key("KEYDETAILID")) == 0 && PODS.NEXT() == 0 &&
            PODS.DetailID == detail_)
            POD.SerialID = PODS.SerialID;
    }
    showList(false);
}

// Above one unit the list's rows are counted, at exactly one the typed number is registered, and
// for anything else no serial number is asked for. Notify means the user has been told why and the
// form should stay open.
cl::Level SerialNumberArea::CheckOnOK(const rt::Decimal& count) {
    if (count > kOne) {
        // The comparison is exact. With a count of 3, two rows give "Not Enough" and four give
        // "Too Many"; a count of 2.5 matches no number of rows.
        const rt::Decimal have(rows());
        if (have == count) return cl::Level::Benign;
        rt::BEEP(rt::Icon::Exclamation);
        if (have > count)
            rt::MESSAGE("You must supply only one serial number for each of the " + PlainNumber(count) +
                            " units received.",
                        "Too Many Serial Numbers", rt::Icon::Exclamation);
        else
            rt::MESSAGE("You must supply one serial number for each of the " + PlainNumber(count) + " units received.",
                        "Not Enough Serial Numbers", rt::Icon::Exclamation);
        return cl::Level::Notify;
    }
    if (count != kOne) {
        POD.SerialID = 0;
        return cl::Level::Benign;
    }
    // Trailing spaces are clipped first, so an entry of blanks counts as empty.
    if (rt::CLIP(serialNo.str()).empty()) {
        rt::BEEP(rt::Icon::Exclamation);
        rt::MESSAGE("You must supply a serial number for serialized inventory.", "No Serial Number",
                    rt::Icon::Exclamation);
        window_->select(window_->number("?LOC:SerialNo"));
        return cl::Level::Notify;
    }
    // A serial number that cannot be registered is not tied to the line:
    // the form stays open on it.
    SerialFailure failure = SerialFailure::None;
    const uint32_t serial = RegisterSerial(serialNo, failure);
    if (serial == 0) {
        rt::MESSAGE(rt::CLIP(rt::ERROR()) +
                    (failure == SerialFailure::Numbering ? " Autoincrementing INSerial" : " Inserting INSerial"));
        window_->select(window_->number("?LOC:SerialNo"));
        return cl::Level::Notify;
    }
    // Reached only with a nonzero id, so a failed registration never changes the line's SerialID.
    POD.SerialID = serial;
    return cl::Level::Benign;
}

// Call this only after the line's own write has succeeded, since the deletions here are not
// undone. Without a pending drop it does nothing.
void SerialNumberArea::LineWritten() {
    if (!dropRows_) return;
    // Cleared before the work starts, so a later write of the same line does not delete again.
    dropRows_ = false;
    PODS.CLEAR();
    PODS.DetailID = detail_;
    if (PODS.SET(PODS.key("KEYDETAILID"), PODS.key("KEYDETAILID")) != 0) return;
    // A row that cannot be deleted is reported and the walk goes on to the next one.
    while (RowRead(PODS.NEXT()) && PODS.DetailID == detail_)
        if (PODS.DELETE() != 0) rt::MESSAGE(rt::CLIP(rt::ERROR()) + " Deleting PODetSer");
}

void SerialNumberArea::PressInsert() {
    const rt::Control& insert = window_->control("?SerialInsert");
    // Posting the button's Accepted event sends the key down the same path as a click on the
    // button.
    if (!editor_.Editing() && insert.present() && insert.enabled())
        window_->post(rt::ev::Accepted, window_->number("?SerialInsert"));
}

namespace {

const rt::WindowDecl kEditSerialWindow = [] {
    using enum rt::ControlKind;
    return rt::WindowDecl{
        .title = "Inserting a Serial Number",
        .procedure = "EditSerialNo",
        .icon = "ap.ico",
        .font = {.name = "Segoe UI", .size = 9},
        .at = {0, 0, 220, 56},
        .controls = {
            {.kind = Prompt, .use = "?ModSerialNo:Prompt", .text = "Serial Number", .at = {8, 10, 50, 10}},
            {.kind = Entry, .use = "?ModSerialNo", .at = {62, 9, 150, 11}, .picture = "@s40"},
            {.kind = Button, .use = "?OK", .text = "OK", .at = {108, 34, 50, 14},
             .flags = rt::ControlFlag::DefaultButton},
            {.kind = Button, .use = "?Cancel", .text = "Cancel", .at = {162, 34, 50, 14}},
        }};
}();

class EditSerialWindow : public ModuleWindow {
public:
    EditSerialWindow()
        : ModuleWindow(kEditSerialWindow, {.toolbar = false, .autoEntry = {"?ModSerialNo"}}) {}

protected:
    cl::Level SetUp() override {
        // The entry is bound directly to ModSerialNo, which is why OK has nothing to copy and
        // merely closes the window.
        window.bind("?ModSerialNo", ModSerialNo);
        return cl::Level::Benign;
    }

    std::vector<OnAccepted> Accepted() override {
        return {{"?OK", [this] { window.post(rt::ev::CloseWindow); }},
                {"?Cancel",
                 [this] {
                     // Blanking the variable is how the caller learns of the cancel; the entry is
                     // redisplayed so that it shows the blank too.
                     ModSerialNo = "";
                     window.display(control("?ModSerialNo"));
                     window.post(rt::ev::CloseWindow);
                 }}};
    }
};

}  // namespace
}  // namespace vlmap

// No completed answer: the caller reads ModSerialNo, blank after Cancel.
void EditSerialNo() { vlmap::EditSerialWindow().Run(); }
