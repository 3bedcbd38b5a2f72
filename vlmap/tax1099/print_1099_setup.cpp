// Print1099Setup: the 1099 vendors of the year, their tags, the print
// settings of the forms and the 1096, the history rebuilt from the books,
// and the runs of the forms, their alignment samples and the electronic
// file.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "classlib/requests.h"
#include "runtime/date.h"
#include "runtime/store/bind.h"
#include "runtime/store/errors.h"
#include "runtime/store/view.h"
#include "runtime/text.h"
#include "runtime/window/event.h"
#include "runtime/window/keys.h"
#include "runtime/window/user_port.h"
#include "suite/data/access.h"
#include "suite/data/globals.h"
#include "suite/data/globals_queues.h"
#include "suite/data/relate.h"
#include "suite/data/report_files.h"
#include "suite/data/system_files.h"
#include "suite/data/vendor_files.h"
#include "suite/misc/field_editors.h"
#include "vlmap/frame/company_record.h"
#include "vlmap/frame/field_binding.h"
#include "vlmap/frame/module_browse_window.h"
#include "vlmap/frame/print_menu.h"
#include "vlmap/frame/row_reads.h"
#include "vlmap/frame/tag_buttons.h"
#include "vlmap/frame/tag_queue.h"
#include "vlmap/tax1099/history_recalc.h"
#include "vlmap/tax1099/magnetic_media_dialog.h"
#include "vlmap/tax1099/print_1099_forms.h"
#include "vlmap/tax1099/print_1099_setup.h"
#include "vlmap/tax1099/tax1099_state.h"
#include "vlmap/tax1099/update_ap_hist.h"

namespace vlmap::tax1099 {

namespace {

using cl::Level;

// The bar separates the entries. The MISC, INT and 1096 height lists share this text.
constexpr const char* kHeights = "Highest|Higher|Normal|Lower|Lowest";
constexpr const char* kMinimumPicture = "@n-11.2b";
// The year's 1099 vendors: a history record of the year and a 1099 form.
constexpr const char* kYearFilter = "(APV:Print1099>0 AND APH:Year=MOD:Year)";

// Built by a function run once at start-up, because the two form groups come from one template and
// are appended to the fixed controls.
const rt::WindowDecl kSetupWindow = [] {
    using enum rt::ControlKind;
    using enum rt::ColumnFlag;
    using rt::Align;
    constexpr rt::ControlFlag Hidden = rt::ControlFlag::Hidden, Upper = rt::ControlFlag::Upper;
    // The print height, the space between forms and the alignment sample of
    // a form, in its group of the second tab.
    const auto formGroup = [](const std::string& form, const std::string& height, const std::string& space,
                              int y) -> std::vector<rt::ControlDecl> {
        // The names are put together from the form: "MISC" gives ?MISCGroup, ?PrintMISC and
        // ?AlignMISC. SetUp and Accepted spell these names out, so a change here must be made
        // there too.
        const std::string group = "?" + form + "Group";
        return {{.kind = Group, .use = group, .text = "1099-" + form, .at = {12, y, 236, 56}, .parent = "?FormTab"},
                {.kind = Check, .use = "?Print" + form, .text = "Print 1099-" + form + " forms",
                 .at = {20, y + 10, 100, 10}, .parent = group},
                {.kind = Prompt, .use = height + ":Prompt", .text = "Print Height", .at = {20, y + 24, 70, 10},
                 .parent = group},
                {.kind = DropList, .use = height, .at = {96, y + 23, 60, 11}, .picture = "@s10", .parent = group,
                 .from = kHeights},
                {.kind = Prompt, .use = space + ":Prompt", .text = "Space between forms", .at = {20, y + 38, 70, 10},
                 .parent = group},
                {.kind = Entry, .use = space, .at = {96, y + 37, 30, 11}, .picture = "@n-5", .parent = group},
                {.kind = Button, .use = "?Align" + form, .text = "Alignment 1099-" + form, .at = {164, y + 8, 76, 14},
                 .parent = group}};
    };
    // Many settings sit on controls named after APLIMITS fields whose names say something else:
    // ?APL:JobFrom is the MISC print height and ?APL:NameFrom the state tax number. The prompt
    // texts and the bindings in SetUp tell what a control holds.
    rt::WindowDecl decl{
        .title = "1099 Printing Options",
        .procedure = "Print1099Setup",
        .icon = "ap.ico",
        .help = "Print1099Setup",
        .font = {.name = "Segoe UI", .size = 9},
        .at = {0, 0, 520, 356},
        .controls = {
            {.kind = Prompt, .use = "?MOD:Year:Prompt", .text = "1099 Year", .at = {8, 8, 40, 10}},
            {.kind = Spin, .use = "?MOD:Year", .at = {50, 7, 40, 11}, .picture = "@n_4"},
            {.kind = Prompt, .use = "?SYS:Minimum1099:Prompt", .text = "1099 Minimum", .at = {110, 8, 50, 10}},
            {.kind = Entry, .use = "?SYS:Minimum1099", .at = {162, 7, 60, 11}, .picture = kMinimumPicture},
            {.kind = List, .use = "?Browse:1", .at = {8, 22, 504, 124}, .tip = "Browsing Records",
             .columns = {{.header = "", .width = 12, .picture = "@s1", .flags = Icon | Colours},
                         {.header = "Vendor ID", .width = 36, .align = Align::Right, .picture = "@n_6",
                          .flags = Colours},
                         {.header = "Name", .width = 160, .picture = "@s50", .flags = Colours | Resizable},
                         {.header = "Federal ID", .width = 64, .picture = "@s15", .flags = Colours},
                         {.header = "Amount", .width = 80, .align = Align::Right, .picture = "@n-21.2",
                          .flags = Colours},
                         {.header = "1099 Type", .width = 40, .picture = "@s5", .flags = Colours},
                         {.header = "Box", .width = 24, .align = Align::Right, .picture = "@n3b",
                          .flags = Colours}},
             .alerts = {rt::keys::Space}},
            {.kind = Button, .use = "?Tag", .text = "&Tag", .at = {8, 150, 40, 13}},
            {.kind = Button, .use = "?TagAll", .text = "Tag &All", .at = {52, 150, 40, 13}},
            {.kind = Button, .use = "?UntagAll", .text = "&Untag All", .at = {96, 150, 44, 13}},
            {.kind = Button, .use = "?Insert", .text = "Insert", .at = {160, 150, 40, 13}},
            {.kind = Button, .use = "?Change", .text = "Change", .at = {204, 150, 40, 13}},
            {.kind = Button, .use = "?Recalc", .text = "&Recalculate Amount Column", .at = {412, 150, 100, 13}},
            {.kind = Prompt, .use = "?RecalcPrompt", .text = "Recalculating Balances, Please Wait...",
             .at = {264, 166, 140, 10}, .flags = Hidden},
            {.kind = Progress, .use = "?RecalcProgress", .at = {412, 166, 100, 8}, .flags = Hidden,
             .range = {0, 100}},
            {.kind = Sheet, .use = "?Sheet1", .at = {4, 178, 512, 150}},
            {.kind = Tab, .use = "?GeneralTab", .text = "General Print Settings", .parent = "?Sheet1"},
            {.kind = Prompt, .use = "?APL:ReportFormat:Prompt", .text = "Payer's State", .at = {12, 196, 80, 10},
             .parent = "?GeneralTab"},
            {.kind = Entry, .use = "?APL:ReportFormat", .at = {96, 195, 20, 11}, .picture = "@s2", .flags = Upper,
             .parent = "?GeneralTab"},
            {.kind = Prompt, .use = "?APL:NameFrom:Prompt", .text = "State Tax ID Number", .at = {12, 210, 80, 10},
             .parent = "?GeneralTab"},
            {.kind = Entry, .use = "?APL:NameFrom", .at = {96, 209, 70, 11}, .picture = "@s15",
             .parent = "?GeneralTab"},
            {.kind = Check, .use = "?APL:PayStatusUnposted", .text = "Mask Vendor Id (XX-XXX1234 or XXX-XX-1234)",
             .at = {12, 226, 200, 10}, .parent = "?GeneralTab"},
            {.kind = Prompt, .use = "?MaskNote",
             .text = "Select this option ONLY when printing Copy B for distribution to the vendor.",
             .at = {24, 237, 280, 10}, .parent = "?GeneralTab"},
            {.kind = Check, .use = "?APL:SelectedRef", .text = "Include Instructions to Recipient",
             .at = {12, 252, 160, 10}, .parent = "?GeneralTab"},
            {.kind = Option, .use = "?APL:Overpayments", .text = "Form Type", .at = {300, 192, 200, 40},
             .parent = "?GeneralTab"},
            {.kind = Radio, .use = "?APL:Overpayments:Radio1", .text = "Pre-Printed Forms (for IRS or Vendors)",
             .at = {308, 204, 180, 10}, .parent = "?APL:Overpayments", .value = "0"},
            {.kind = Radio, .use = "?APL:Overpayments:Radio2", .text = "Blank Paper (for Vendors only)",
             .at = {308, 216, 180, 10}, .parent = "?APL:Overpayments", .value = "1"},
            {.kind = Option, .use = "?APL:InvoicePrintOrder", .text = "Printing Order", .at = {300, 238, 200, 40},
             .parent = "?GeneralTab"},
            {.kind = Radio, .use = "?APL:InvoicePrintOrder:Radio1", .text = "Vendor Number", .at = {308, 250, 100, 10},
             .parent = "?APL:InvoicePrintOrder", .value = "N"},
            {.kind = Radio, .use = "?APL:InvoicePrintOrder:Radio2", .text = "Vendor Name", .at = {308, 262, 100, 10},
             .parent = "?APL:InvoicePrintOrder", .value = "A"},
            {.kind = Tab, .use = "?FormTab", .text = "Form Specific Settings", .parent = "?Sheet1"},
            {.kind = Group, .use = "?1096Group", .text = "1096 Printing", .at = {256, 194, 252, 128},
             .parent = "?FormTab"},
            {.kind = Check, .use = "?APL:PayStatusPaid", .text = "Print Form 1096", .at = {264, 204, 100, 10},
             .parent = "?1096Group"},
            {.kind = Check, .use = "?APL:DuplicateNumber", .text = "This is the Final Return",
             .at = {370, 204, 120, 10}, .parent = "?1096Group"},
            {.kind = Prompt, .use = "?APL:NameTo:Prompt", .text = "Print Height", .at = {264, 220, 70, 10},
             .parent = "?1096Group"},
            {.kind = DropList, .use = "?APL:NameTo", .at = {340, 219, 60, 11}, .picture = "@s10",
             .parent = "?1096Group", .from = kHeights},
            {.kind = Prompt, .use = "?APL:RefFrom:Prompt", .text = "Checkbox Nudge", .at = {264, 234, 70, 10},
             .parent = "?1096Group", .tip = "Moves checkboxes left or right."},
            {.kind = Entry, .use = "?APL:RefFrom", .at = {340, 233, 30, 11}, .picture = "@n-5",
             .parent = "?1096Group", .tip = "Enter in tenths of inches."},
            {.kind = Prompt, .use = "?APL:LienCPFilename:Prompt", .text = "Contact Name", .at = {264, 250, 70, 10},
             .parent = "?1096Group"},
            {.kind = Entry, .use = "?APL:LienCPFilename", .at = {340, 249, 160, 11}, .picture = "@s40",
             .parent = "?1096Group"},
            {.kind = Prompt, .use = "?APL:LienUPFilename:Prompt", .text = "Email Address", .at = {264, 264, 70, 10},
             .parent = "?1096Group"},
            {.kind = Entry, .use = "?APL:LienUPFilename", .at = {340, 263, 160, 11}, .picture = "@s60",
             .parent = "?1096Group"},
            {.kind = Button, .use = "?Print", .text = "&Print Forms for Tagged Vendors", .at = {8, 334, 120, 15},
             .alerts = {rt::keys::MouseRight}},
            {.kind = Button, .use = "?Electronic", .text = "Report &Electronically for Tagged Vendors",
             .at = {132, 334, 150, 15}, .tip = "Report on Magnetic Media (disk)"},
            {.kind = Button, .use = "?Close", .text = "&Close", .at = {416, 334, 46, 15}},
            {.kind = Button, .use = "?Help", .text = "&Help", .at = {466, 334, 46, 15}},
        }};
    // Each group is 56 units high, so MISC at 194 ends at 250 and INT starts at 256, leaving a gap
    // of 6. Both end at 248 across, left of the 1096 group at 256.
    for (auto&& group : {formGroup("MISC", "?APL:JobFrom", "?APL:BarColor", 194),
                         formGroup("INT", "?APL:JobTo", "?APL:RefTo", 256)})
        decl.controls.insert(decl.controls.end(), group.begin(), group.end());
    return decl;
}();

// The list: the tag icon by vendor, the form's name, every second row shaded.
class VendorList : public TaggedBrowse {
public:
    rt::Text<5> type;

private:
    // Tags go by vendor number, not by history record. toggleHighlighted and yearVendors use the
    // same number, and the three must stay in step for the icons to match TAGQUE.
    uint32_t RowId() const override { return APH.VendorID; }
    // The filter lets in every Print1099 value above 0, so a value other than 1 or 2 gives a row
    // with an empty type.
    void FillRow() override { type = APV.Print1099 == 1 ? "MISC" : APV.Print1099 == 2 ? "INT" : ""; }
};

// The history form is the list's, for Insert and Change; a change reads its
// record through the file's manager, which writes it back, and is cancelled
// when the record cannot be read.
bool readForChange(int request) {
    // An insert passes without a read. For a change, the key takes its value from APH.RecordID,
    // which the list carries with its rows for this purpose.
    return request != cl::ChangeRecord || Access.APHIST.TryFetch(APH.key("KEYRECORDID")) == 0;
}

// The vendors the list shows for the year, as its view reads them.
std::vector<uint32_t> yearVendors() {
    std::vector<uint32_t> vendors;
    // A view of its own leaves the list's position alone. It uses the same inner join and filter
    // as the list, so Tag All covers the same vendors, including those scrolled out of sight. The
    // filter finds MOD:Year by name and so needs the BIND made in SetUp.
    rt::View view(APH);
    view.join(APV, {{"APV:VendorID", "APH:VendorID"}}, rt::View::Join::Inner)
        .filter(kYearFilter)
        .project({"APH:VendorID"});
    // Opening and positioning are required to succeed, while the loop below takes a failed RowRead
    // as the end of the rows. The result holds one entry for each history row read; repeated
    // vendors are not removed here.
    RequireRead(view.OPEN());
    RequireRead(view.SET());
    while (RowRead(view.NEXT())) vendors.push_back(APH.VendorID);
    view.CLOSE();
    return vendors;
}

// Most settings are edited straight in the APL record buffer. The minimum and the two form checks
// are edited in members instead and reach their records through saveAll. Handlers that need what
// the user typed call Update first, which moves the controls' contents into the bound variables.
class SetupWindow : public ModuleBrowseWindow {
public:
    // The base class is built before the members, so browse_ is not yet constructed when it is
    // passed here; at this point it can serve as a reference and no more.
    SetupWindow()
        : ModuleBrowseWindow(kSetupWindow,
                             {.helpTopic = "html/AP_1099_Forms.htm#ap_print_1099_forms_button",
                              .autoEntry = {"?APL:ReportFormat", "?APL:NameFrom", "?APL:LienCPFilename",
                                            "?APL:LienUPFilename"}},
                             browse_,
                             {.list = "?Browse:1", .file = &Relate.APHIST,
                              .columnFields = {"", "APV:VendorID", "APV:VendorName", "APV:FederalID", "APH:Amount",
                                               "APV:Print1099", "APV:Print1099Box"},
                              .form = {UpdateAPHist, readForChange}}) {
        // Returning Notify ends the handling here, so the base class does not act on the same key
        // or click a second time.
        for (cl::FileManager* file : {&Access.APHIST, &Access.APLIMITS, &Access.GLTRANS, &Access.PRSTATE,
                                      &Access.SYSTEMS, &Access.USERFILE, &Access.APINVPMT, &Access.APVENDOR,
                                      &Access.APINV})
            files.Add(*file);
    }

    // Space tags the highlighted row and moves down; a click in the tag
    // column tags the row clicked, which stays highlighted. Both come
    // before the list's header sorter, which takes every click.
    Level TakeEvent() override {
        if (window.event().code == rt::ev::AlertKey && window.event().control == list()) {
            if (window.keyCode() == rt::keys::Space) {
                tagAndMoveDown();
                return Level::Notify;
            }
            if (tags_.IconClicked(list())) {
                toggleHighlighted();
                return Level::Notify;
            }
        }
        return ModuleBrowseWindow::TakeEvent();
    }

    // The print menu looks at the event first, and the base class then handles it in either case.
    Level TakeFieldEvent() override {
        TakePrintMenu(window, control("?Print"));
        return ModuleBrowseWindow::TakeFieldEvent();
    }

    // A step of the spin arrives as a new selection, a typed year as an accepted entry; both lead
    // to yearChanged. The base class goes first, so its own handling is done before the list is
    // reset.
    Level TakeNewSelection() override {
        const Level handled = ModuleBrowseWindow::TakeNewSelection();
        if (window.event().control == control("?MOD:Year")) yearChanged();
        return handled;
    }

protected:
    Level SetUp() override {
        // Nothing below makes sense without the limits record, since the bindings point into it;
        // when it cannot be loaded the window gives up here.
        if (!Load1099Limits()) return Level::Notify;
        // The minimum is copied out of SYS because saveMinimum reads the company record again,
        // which would overwrite a value typed into the buffer.
        if (ReadCompanyRecord()) minimum_ = SYS.Minimum1099;
        // The record keeps the forms as one choice, while the window shows two checks. The choice
        // is split here and put together again by setForms in saveAll.
        printMisc_ = Limits1099::printsMisc() ? 1 : 0;
        printInt_ = Limits1099::printsInt() ? 1 : 0;
        // The year has to be set before the list is first read, as its filter depends on it.
        ModYear = DefaultTaxYear(rt::TODAY());
        // The filter is text and names the year as MOD:Year; this ties that name to the variable,
        // so a later change of ModYear reaches the filter without rebuilding it.
        rt::BIND("MOD:Year", ModYear);
        // This covers the controls named after fields of the record. ?APL:RefTo and ?APL:RefFrom
        // have no line of their own below and depend on it.
        BindFields(window, APL);
        window.bind("?MOD:Year", ModYear);
        window.bind("?SYS:Minimum1099", minimum_);
        window.bind("?PrintMISC", printMisc_);
        window.bind("?PrintINT", printInt_);
        // From here on the settings are bound by meaning, through Limits1099, which knows which
        // field of the record holds which setting.
        window.bind("?APL:ReportFormat", Limits1099::payerState());
        window.bind("?APL:NameFrom", Limits1099::stateTaxID());
        window.bind("?APL:PayStatusUnposted", Limits1099::maskRecipientID());
        window.bind("?APL:Overpayments", Limits1099::blankPaper());
        window.bind("?APL:SelectedRef", Limits1099::includeInstructions());
        window.bind("?APL:InvoicePrintOrder", Limits1099::printOrder());
        window.bind("?APL:JobFrom", Limits1099::miscHeight());
        window.bind("?APL:BarColor", Limits1099::miscSpacing());
        window.bind("?APL:JobTo", Limits1099::intHeight());
        window.bind("?APL:PayStatusPaid", Limits1099::print1096());
        window.bind("?APL:DuplicateNumber", Limits1099::finalReturn());
        window.bind("?APL:NameTo", Limits1099::height1096());
        window.bind("?APL:LienCPFilename", Limits1099::contactName());
        window.bind("?APL:LienUPFilename", Limits1099::contactEmail());
        // The inner join drops history records whose vendor is missing, so the vendor columns are
        // filled for every row shown.
        browse_.AddJoin(APV, APV.key("KEYVENDORID"), {"APH:VendorID"}, rt::View::Join::Inner);
        // This orders the list on screen; the order of the printed forms is a separate setting,
        // bound above to printOrder.
        browse_.AddSortOrder("+APV:VendorName");
        browse_.SetFilter(kYearFilter);
        // Makes the list depend on the year, so that a reset after a change of year reads the rows
        // again.
        browse_.AddResetField(ModYear);
        // The numbers are positions in the columns of ?Browse:1 and must follow the same order as
        // columnFields in the constructor, whose empty first name stands for the tag column.
        browse_.AddField(browse_.tag, 1);
        browse_.AddField(APV.VendorID, 2);
        browse_.AddField(APV.VendorName, 3);
        browse_.AddField(APV.FederalID, 4);
        browse_.AddField(APH.Amount, 5);
        browse_.AddField(browse_.type, 6);
        browse_.AddField(APV.Print1099Box, 7);
        // Column 0 means carried with the row but not shown. RecordID serves readForChange, and
        // VendorID serves RowId and the tagging.
        for (auto* carried : {&APH.RecordID, &APH.VendorID}) browse_.AddField(*carried, 0);
        browse_.AddField(APH.Year, 0);
        // FillRow derives the type text from this field, so the row needs it although the number
        // itself is not displayed.
        browse_.AddField(APV.Print1099, 0);
        // The 0 stands where a delete button would go; the window has none.
        browse_.SetUpdateControls(control("?Insert"), control("?Change"), 0);
        return Level::Benign;
    }

    void WindowOpened() override {
        // The order matters: the unticked icon comes first, the ticked one second.
        window.control("?Browse:1").list().icons = {"~checkoff.ico", "~checkon.ico"};
        const int thisYear = rt::YEAR(rt::TODAY());
        // Five years can be chosen: if this year is 2030, they run from 2026 to 2030. yearChanged
        // reads its limits from this range, so the two cannot drift apart.
        window.control("?MOD:Year").range = {.low = thisYear - 4, .high = thisYear};
        // Uses the company record that SetUp left in the SYS buffer.
        if (SYS.CurrencyFormat == 1)
            window.control("?SYS:Minimum1099").setPicture(EDITCURRENCY(rt::Decimal(), "Token", kMinimumPicture));
        // Brings the height and spacing fields in line with the checks loaded from the record,
        // before the user has clicked anything.
        enableFormGroups();
        toolbar.AddTarget({.list = list(), .insert = control("?Insert"), .change = control("?Change")});
    }

    // The Space key is an alert of the list, so with the focus there the user can tag at once.
    void Ready() override { window.select(list()); }

    std::vector<OnAccepted> Accepted() override {
        // The handlers are found by control name. The tag buttons pass their change of TAGQUE to
        // Retag as a function. Untag All empties the whole queue, and so also drops tags of
        // vendors that the chosen year does not list.
        return {{"?MOD:Year", [this] { yearChanged(); }},
                {"?Tag", [this] { tagAndMoveDown(); }},
                {"?TagAll", [this] { tags_.Retag([] { TagOnly(yearVendors()); }); }},
                {"?UntagAll", [this] { tags_.Retag([] { TAGQUE.free(); }); }},
                {"?Recalc", [this] { recalculate(); }},
                {"?PrintMISC", [this] { enableFormGroups(); }},
                {"?PrintINT", [this] { enableFormGroups(); }},
                {"?AlignMISC", [this] { printAlignment(Print1099MiscLaser); }},
                {"?AlignINT", [this] { printAlignment(Print1099IntLaser); }},
                {"?Print", [this] { print(); }},
                {"?Electronic", [this] { reportElectronically(); }},
                {"?Help", [this] { pressHelp(); }},
                {"?Close", [this] { close(); }}};
    }

private:
    // ---- tags -----------------------------------------------------------------

    void toggleHighlighted() {
        // The number is handed over as a function, so it is read from the APH buffer when it is
        // asked for, not when this line is reached.
        tags_.ToggleHighlighted([] { return APH.VendorID; });
    }

    void tagAndMoveDown() {
        toggleHighlighted();
        // After a press of the Tag button the focus is on the button; the Down key would go there
        // unless the list is selected first.
        window.select(list());
        window.pressKey(rt::keys::Down);
    }

    // A year typed outside the spin's years is taken as the nearest of them.
    void yearChanged() {
        // Without this the clamp below would work on the year from before the edit.
        Update();
        const rt::Range& years = window.control("?MOD:Year").range;
        // With the years 2026 to 2030, a typed 2019 becomes 2026 and 2031 becomes 2030, while 2028
        // stays.
        ModYear = static_cast<std::int16_t>(std::clamp<int>(ModYear, years.low, years.high));
        Reset(true);
        // Shows the year as clamped, which may differ from what was typed.
        window.display();
    }

    // ---- settings -------------------------------------------------------------

    // Each form check enables its form's print height and spacing.
    void enableFormGroups() {
        // Carries the check just clicked into printMisc_ or printInt_, which the next lines test.
        Update();
        // A disabled field keeps its value, so ticking the form again brings the old settings
        // back. The alignment buttons are left enabled: a sample can be printed for a form that is
        // not ticked.
        for (const char* use : {"?APL:JobFrom", "?APL:BarColor"}) window.control(use).disabled = printMisc_ == 0;
        for (const char* use : {"?APL:JobTo", "?APL:RefTo"}) window.control(use).disabled = printInt_ == 0;
        window.display();
    }

    void saveSettings() {
        // Writes the whole record, not just the changed fields. A failure is reported, and the
        // caller then carries on.
        if (APL.PUT() != 0) rt::MESSAGE(rt::CLIP(rt::ERROR()) + " Saving APLimits");
    }

    // The company's 1099 minimum as the entry shows it; the rest of the
    // company record as it is now.
    void saveMinimum() {
        // The read replaces the SYS buffer, so the minimum must be assigned after it. If the read
        // fails, nothing is written.
        if (!ReadCompanyRecord(" Getting Systems")) return;
        SYS.Minimum1099 = minimum_;
        if (SYS.PUT() != 0) rt::MESSAGE(rt::CLIP(rt::ERROR()) + " Saving Systems");
    }

    void saveAll() {
        // This has to come before saveSettings, because it puts the two checks into the APL buffer
        // that saveSettings writes.
        Limits1099::setForms(printMisc_ != 0, printInt_ != 0);
        saveSettings();
        saveMinimum();
    }

    void close() {
        // An entry still being edited is taken over first, so that it is part of what saveAll
        // writes.
        Update();
        saveAll();
        SetResponse(cl::RequestCompleted);
    }

    // ---- outputs --------------------------------------------------------------

    void printAlignment(void (*form)()) {
        Update();
        // The form run reads its settings from the stored record, so the heights and spacing on
        // screen must be written first or the sample would show the old ones. The form checks and
        // the minimum are not saved here.
        saveSettings();
        // The record's number is passed as text, in the global that the form runs read.
        REPORTFILTER = std::to_string(APL.LimitID);
        // Turns the run into a sample. The flag stays set afterwards, so printForms clears it
        // before a real run.
        ModAlignment = 1;
        // The form procedure is called directly, not through Print1099LaserVer, so the totals and
        // marks are cleared here and no 1096 follows.
        TOTAL1099 = rt::Decimal();
        COUNT1099 = 0;
        MISCPRINTED = "";
        INTPRINTED = "";
        form();
    }

    void print() {
        // The object has to have a name: a temporary would be destroyed at the end of this line,
        // before printForms has run.
        const DirectPrintOnce press;
        Update();
        printForms();
    }

    void printForms() {
        // Both checks come before saveAll, so a refused print leaves the stored settings as they
        // were.
        if (TAGQUE.records() == 0) {
            rt::MESSAGE("Please tag one or more vendors for 1099 printing.", "No Vendors Tagged",
                        rt::Icon::Information);
            return;
        }
        if (printMisc_ == 0 && printInt_ == 0) {
            rt::MESSAGE("Please select to print either Form 1099-MISC, |Form 1099-INT or both.",
                        "No Form Type Selected", rt::Icon::Information);
            return;
        }
        // Print1099LaserVer takes the forms and the 1096 choice from Limits1099, and the form runs
        // read the record again, so everything is stored before they start.
        saveAll();
        REPORTFILTER = std::to_string(APL.LimitID);
        // An alignment sample printed earlier leaves this at 1, and the run would then print
        // samples in place of the vendors' forms.
        ModAlignment = 0;
        Print1099LaserVer();
    }

    void reportElectronically() {
        // Takes over a year or contact entry still being edited before the dialog opens. Nothing
        // is written to the records here.
        Update();
        MagneticMediaDialog();
        window.display();
    }

    // ---- recalculation ----------------------------------------------------------

    void recalculate() {
        // MESSAGE returns the number of the button pressed, with Proceed as 1, so whatever else
        // closes the question leaves the figures untouched.
        if (rt::MESSAGE("This program will recalculate Year to Date Paid |balances for the current year and each "
                        "prior year |in each vendor record.",
                        "Recalculate Balances?", rt::Icon::Question, "&Proceed|&Cancel") != 1)
            return;
        // No return stands between here and the call that restores the cursor, and a new exit
        // added in between would have to restore it and hide the bar as well.
        rt::SETCURSOR("wait");
        rt::Control& prompt = window.control("?RecalcPrompt");
        rt::Control& bar = window.control("?RecalcProgress");
        prompt.hidden = bar.hidden = false;
        bar.progress = 0;
        window.display();
        // The work runs inside this handler while the window's event loop waits, so the callback
        // redraws the bar itself, and just the bar, to keep the cost low.
        const bool recalculated = RecalculateHistory([&](int percent) {
            bar.progress = percent;
            window.display(control("?RecalcProgress"));
        });
        // When the run reports failure, this message is left out, but the clean-up and the refresh
        // of the list below still take place.
        if (recalculated)
            rt::MESSAGE("Figures have been recalculated.", "Process Complete", rt::Icon::Information);
        prompt.hidden = bar.hidden = true;
        rt::SETCURSOR();
        // The Amount column comes from the history records just rebuilt, so the rows are read
        // again even though neither year nor filter has changed.
        browse_.ResetSort(true);
        Reset(true);
        window.display();
    }

    VendorList browse_;
    // Must stay declared after browse_: members are built in the order of declaration, and this
    // one is given browse_ at construction.
    TagButtons tags_{*this, browse_, "Tag1099Mode", "Tagged1099", ""};
    // Working copy of the company's minimum, bound to the entry and written back by saveMinimum.
    rt::Dec<15, 2> minimum_;
    // 1 when the form is ticked, 0 when not; kept as bytes because the check controls are bound to
    // them directly.
    uint8_t printMisc_ = 0;
    uint8_t printInt_ = 0;
};

}  // namespace

}  // namespace vlmap::tax1099

// The window is a temporary that lives until the end of this statement, so its result is stored in
// the global before it is destroyed.
void Print1099Setup() { GLOBALRESPONSE = static_cast<uint8_t>(vlmap::tax1099::SetupWindow().Run()); }
