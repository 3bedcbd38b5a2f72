/*
 * Shows one family's report formats in a list, from which they are added, changed, deleted,
 * copied, marked as favourites and printed. The FormatFamily passed in decides the texts, the
 * optional buttons, the filter and the print routine, so one window class serves each family. Most
 * actions first call highlighted(), which brings the selected row into the format file's buffer;
 * the code after it reads and writes that buffer through the pointers in formats. Actions that
 * change or may move the buffer end with ResetFromFile, so the list follows the record left there.
 */
#include "vlmap/frame/formats/format_browse.h"

#include "classlib/locator.h"
#include "runtime/store/errors.h"
#include "runtime/store/filter_text.h"
#include "runtime/text.h"
#include "runtime/window/keys.h"
#include "runtime/window/user_port.h"
#include "suite/data/access.h"
#include "suite/data/globals.h"
#include "suite/data/report_files.h"
#include "vlmap/frame/formats/format_numbers.h"
#include "vlmap/frame/module_browse_window.h"
#include "vlmap/frame/print_menu.h"
#include "vlmap/frame/row_reads.h"

namespace vlmap {

namespace {

using cl::Level;

rt::WindowDecl browseWindow(const FormatFamily& f) {
    using enum rt::ControlKind;
    using enum rt::ColumnFlag;
    using rt::Align;
    // The cells need the Colours flag for the backgrounds ShadedBrowse sets, so both depend on the
    // same family setting. Only the title and user columns can become resizable; the date column
    // takes the plain cell flags.
    const rt::ColumnFlag cells = f.list.shaded ? Colours : rt::ColumnFlag::None;
    const rt::ColumnFlag sized = f.list.resizable ? cells | Resizable : cells;
    rt::WindowDecl decl{
        .title = f.title,
        .procedure = f.procedure,
        .icon = "ap.ico",
        .font = {.name = "Segoe UI", .size = 9},
        .at = {0, 0, 245, 205},
        .controls = {
            {.kind = List, .use = "?Browse:1", .at = {8, 8, 229, 150}, .tip = f.listTip,
             .columns = {{.header = "Report Title", .width = f.list.title, .picture = "@s40", .flags = sized},
                         {.header = "User ID", .width = f.list.user, .picture = "@s10", .flags = sized},
                         {.header = "Modify Date", .width = f.list.date, .align = Align::Right, .picture = "@d1b",
                          .flags = cells, .headerAlign = f.list.dateHeadingCentred ? Align::Center : Align::Left}}},
            {.kind = Button, .use = "?Insert:2", .text = "&Insert", .at = {8, 164, 45, 14}, .tip = f.insertTip},
            {.kind = Button, .use = "?Change:2", .text = "&Change", .at = {56, 164, 45, 14}, .tip = f.changeTip},
            {.kind = Button, .use = "?Delete:2", .text = "&Delete", .at = {104, 164, 45, 14}, .tip = f.deleteTip},
            {.kind = Button, .use = "?Print", .text = "&Print", .at = {8, 184, 45, 14},
             .alerts = {rt::keys::MouseRight}},
            {.kind = Button, .use = "?Close", .text = "Close", .at = {144, 184, 45, 14}},
            {.kind = Button, .use = "?Help", .text = "Help", .at = {192, 184, 45, 14}},
        }};
    // Index 4 is the place just after Delete, behind the list and the three update buttons.
    if (f.favourites)
        decl.controls.insert(decl.controls.begin() + 4,
                             {.kind = Button, .use = "?Favorite", .at = {152, 164, 16, 14},
                              .tip = "Add to Favorite Reports", .icon = "Fave.ico"});
    // Comes after the favourite button when there is one, hence 5 instead of 4; the favourite
    // insertion must therefore run first.
    if (f.duplicate)
        decl.controls.insert(decl.controls.begin() + (f.favourites ? 5 : 4),
                             {.kind = Button, .use = "?Duplicate", .at = {172, 164, 16, 14},
                              .tip = "Duplicate Highlighted Report", .icon = "copy.ico"});
    return decl;
}

// Odd rows on the default background, even rows on the button face, set
// after every fill by the row's place in the list, when the list is shaded.
class ShadedBrowse : public HeaderSortedBrowse {
public:
    ShadedBrowse(cl::StepLocatorClass& locator, bool shaded) : HeaderSortedBrowse(locator), shaded_(shaded) {}

    void Fetch(int direction) override {
        BrowseClass::Fetch(direction);
        if (!shaded_) return;
        // Rows count from 1, so row 1 is plain and row 2 shaded. Plain rows are written too, which
        // clears a shade left on them by an earlier fill.
        rt::ListBox& list = Window().control(ListControl()).list();
        for (int row = 1; row <= list.rowCount(); ++row)
            for (rt::ListCell& cell : list.row(row)) cell.bg = row % 2 == 0 ? rt::kButtonFace : rt::kNoColour;
    }

private:
    bool shaded_;
};

// The window's structure and the family's file, made before the window.
struct BrowseBase {
    const FormatFamily& family;
    FormatFile formats;
    rt::WindowDecl decl;
};

// BrowseBase is the first base because bases are built in the order listed: the ModuleBrowseWindow
// constructor already needs decl and the field names from formats. Swapping the two would hand it
// members not yet constructed.
class FormatBrowseWindow : private BrowseBase, public ModuleBrowseWindow {
public:
    explicit FormatBrowseWindow(const FormatFamily& f)
        : BrowseBase{f, f.file(), browseWindow(f)},
          ModuleBrowseWindow(decl, {.helpTopic = f.helpTopic}, browse,
                             {.list = "?Browse:1", .file = formats.relate,
                              .columnFields = {formats.field("ReportTitle"), formats.field("UserID"),
                                               formats.field("ModifyDate")},
                              .form = {f.form}}) {
        files.Add(*formats.manager);
        files.Add(Access.MEMLIMIT);
        files.Add(Access.LIMLIST);
        files.Add(Access.USERFILE);
    }

    // The print menu sees each field event before the base class does; the Print button alerts the
    // right mouse button for it.
    Level TakeFieldEvent() override {
        TakePrintMenu(window, control("?Print"));
        return ModuleBrowseWindow::TakeFieldEvent();
    }

protected:
    Level SetUp() override {
        // Nonzero narrows the window to the single format with that number. A family without
        // favourites ignores the global and lists all its formats.
        favourite_ = family.favourites ? GLOBALREPORTLIMIT : 0;
        // The filter below refers to the number by this name, so the name has to be bound before
        // the filter is used.
        rt::BIND("GlobalReportLimit", favourite_);
        browse.SetUpdateControls(control("?Insert:2"), control("?Change:2"), control("?Delete:2"));
        browse.AddSortOrder(formats.file->key("KEYREPORT"));
        browse.AppendOrder("+" + formats.field("ReportTitle"));
        locator.Init(0, formats.field("ReportTitle"));
        browse.AddLocator(locator);
        // The family's name separates its formats from others kept in the same file; with a
        // favourite the number is tested as well, giving "... AND (...=GlobalReportLimit)".
        std::string filter = formats.field("Report") + " = " + rt::filterText(family.report);
        if (favourite_ != 0) filter += " AND (" + formats.field("LimitID") + "=GlobalReportLimit)";
        browse.SetFilter(filter);
        browse.AddField(*formats.title, 1);
        browse.AddField(*formats.userId, 2);
        browse.AddField(*formats.modifyDate, 3);
        // Column 0 carries a field without showing it. The filter tests the report name and, for a
        // favourite, the number, and Print needs the number of the row.
        browse.AddField(*formats.limitId, 0);
        browse.AddField(*formats.locked, 0);
        browse.AddField(*formats.report, 0);
        if (family.rowFields) family.rowFields(browse);
        return Level::Benign;
    }

    void WindowOpened() override {
        // favourite_ is nonzero only when the family has favourites, so the "?Favorite" button
        // named here is sure to exist. Change and Print stay available for the one format.
        if (favourite_ != 0)
            for (const char* use : {"?Insert:2", "?Delete:2", "?Favorite"}) window.control(use).hidden = true;
        toolbar.AddTarget({.list = list(), .insert = control("?Insert:2"), .change = control("?Change:2"),
                           .remove = control("?Delete:2")});
    }

    std::vector<OnAccepted> Accepted() override {
        // Needs::Change marks the presses that add, alter, remove or copy a format; Print, Help,
        // Close and Favorite carry no such mark. The optional buttons get an entry under the same
        // conditions that put them on the window.
        std::vector<OnAccepted> table{{"?Insert:2", Needs::Change},
                                      {"?Change:2", Needs::Change},
                                      {"?Delete:2", [this] { return refuseLockedDelete(); }, Needs::Change},
                                      {"?Print", [this] { print(); }},
                                      {"?Help", [this] { pressHelp(); }},
                                      {"?Close", [this] { close(); }}};
        if (family.favourites) table.push_back({"?Favorite", [this] { addFavourite(); }});
        if (family.duplicate) table.push_back({"?Duplicate", [this] { duplicate(); }, Needs::Change});
        return table;
    }

private:
    // True only when the list has rows and the selected one could be read. The read is a wanted
    // side effect: callers use the format's buffer straight afterwards.
    bool highlighted() { return browse.Records() > 0 && browse.UpdateViewRecord() == Level::Benign; }

    Level refuseLockedDelete() {
        // With no row, or no lock held by someone else, the answer is Benign; Notify is given only
        // after the refusal message.
        if (!highlighted() || !LockedByAnother(formats, family.lock)) return Level::Benign;
        rt::MESSAGE("This report is locked and can only be modified or deleted by user " +
                        rt::CLIP(formats.userId->str()) + ".",
                    "Report Cannot Be Deleted", family.refusalIcon);
        return Level::Notify;
    }

    void addFavourite() {
        if (!highlighted()) return;
        const uint32_t format = *formats.limitId;
        ML.CLEAR();
        // Reads the favourites from the start until a read fails. A duplicate must match in
        // number, file label and user, since another file may use the same number and another user
        // may have the same favourite.
        if (ML.SET() == 0)
            while (RowRead(ML.NEXT()))
                if (ML.LimitID == format && ML.LimitFile == formats.label && ML.UserID == USERID().str()) {
                    rt::BEEP(rt::Icon::Exclamation);
                    rt::MESSAGE("This report has already been added to your Favorite Report list.",
                                "Report Already Added", family.refusalIcon);
                    return;
                }
        // The scan leaves the last row it read in the buffer, so it is cleared before the new
        // record is filled.
        ML.CLEAR();
        if (ML.primeAutoNumber() != 0) {
            rt::MESSAGE(rt::CLIP(rt::ERROR()) + " Autoincrementing MemLimit");
            return;
        }
        ML.LimitID = format;
        ML.UserID = USERID().str();
        ML.LimitFile = formats.label;
        ML.ReportName = family.favouriteName;
        ML.ReportTitle = *formats.title;
        if (ML.ADD() != 0) {
            rt::MESSAGE(rt::CLIP(rt::ERROR()) + " Inserting MemLimit");
            // The number reserved by primeAutoNumber is given back when the record could not be
            // added.
            ML.releaseAutoNumber();
            return;
        }
        rt::MESSAGE("This report has now been added to your Favorite Report list", "Report Added");
    }

    // A copy of the highlighted format under a number of its own, owned by
    // this user, unlocked, without the original's list rows.
    void duplicate() {
        if (!highlighted()) return;
        // Drawn before the buffer is altered, so a draw that fails with 0 leaves the format's
        // fields unedited. The title is then cut to 40 characters, the width of the title column:
        // "Copy of " takes 8 and leaves 32 for the old title.
        const uint32_t number = DrawFormatNumber(formats);
        if (number == 0) return;
        *formats.title = rt::cutChars("Copy of " + rt::CLIP(formats.title->str()), 40);
        *formats.userId = USERID().str();
        *formats.modifyDate = rt::TODAY();
        *formats.locked = 0;
        // A copy that could not be added gives its drawn number back.
        if (!AddFormatAs(formats, number)) formats.file->releaseAutoNumber();
        browse.ResetFromFile();
    }

    void print() {
        if (!highlighted()) {
            rt::MESSAGE("This report cannot be printed without first creating |a 'Report Format' with the desired "
                        "report limits.|Press the Insert button to create a report format.",
                        "No Report Format Selected", family.refusalIcon);
            return;
        }
        uint32_t number = *formats.limitId;
        // Where the family asks for it, a format still numbered 0 gets a number of its own before
        // printing; otherwise it prints under 0.
        if (number == 0 && family.numberZero) {
            // Taken while the buffer is still on the highlighted format, because StoreFormatNumber
            // needs it to find that record once the number is drawn.
            const std::string position = formats.file->POSITION();
            number = DrawFormatNumber(formats);
            if (number == 0) return;
            if (!StoreFormatNumber(formats, position, number)) {
                formats.file->releaseAutoNumber();
                return;
            }
        }
        PrintFormat(family, number);
        // A report may read other formats and leave the buffer on one of
        // them: the list goes back to the format it printed, so that the
        // next Print or Change acts on it.
        formats.file->CLEAR();
        *formats.limitId = number;
        // The key lookup uses the number just put into the cleared buffer, so it finds the printed
        // format again.
        formats.file->GET(formats.file->key("KEYLIMITID"));
        browse.ResetFromFile();
    }

    void close() {
        if (family.closeCancels)
            SetResponse(cl::RequestCancelled);
        else
            closeBrowse();
    }

    uint32_t favourite_ = 0;
    // Declared before browse, whose constructor takes it; members are built in the order of
    // declaration.
    cl::StepLocatorClass locator;
    ShadedBrowse browse{locator, family.list.shaded};
};

}  // namespace

void RunFormatBrowse(const FormatFamily& family) {
    GLOBALRESPONSE = static_cast<uint8_t>(FormatBrowseWindow(family).Run());
}

}  // namespace vlmap
