// UpdateAPInvImport: "AP Invoice Import Source", a source's name, file
// format, file type, date format, files and the header and detail field
// lists, saved with the layout string built from the lists.

#include <algorithm>

#include "classlib/requests.h"
#include "runtime/window/keys.h"
#include "runtime/window/user_port.h"
#include "runtime/window/window.h"
#include "suite/data/access.h"
#include "suite/data/globals.h"
#include "suite/data/report_files.h"
#include "vlmap/batches/import/batch_io.h"
#include "vlmap/batches/import/import_fields.h"
#include "vlmap/batches/import/import_layout.h"
#include "vlmap/frame/field_binding.h"
#include "vlmap/frame/module_window.h"
#include "vlmap/frame/update_form.h"
#include "vlmap/frame/text_case_popup.h"

namespace vlmap::batchio {

namespace {

using cl::Level;

constexpr const char* kDateFormats = "MM/DD/YY|MM-DD-YY|MMDDYY|MM/DD/YYYY|MM-DD-YYYY|MMDDYYYY|DD/MM/YY|DD-MM-YY|"
                                     "DDMMYY|DD/MM/YYYY|DD-MM-YYYY|DDMMYYYY";

rt::ControlDecl fieldList(const char* use, const char* tab, int y) {
    using enum rt::ControlKind;
    return {.kind = List, .use = use, .at = {14, y, 250, 90}, .parent = tab,
            .columns = {{.header = "Field #", .width = 30, .picture = "@n3"},
                        {.header = "Field Contents", .width = 100, .picture = "@s20"},
                        {.header = "Length", .width = 30, .picture = "@n3"},
                        {.header = "Start Position", .width = 50, .picture = "@n3"}}};
}

const rt::WindowDecl kSourceWindow = [] {
    using enum rt::ControlKind;
    using enum rt::ControlFlag;
    return rt::WindowDecl{
        .title = "AP Invoice Import Source",
        .procedure = "UpdateAPInvImport",
        .icon = "ap.ico",
        .font = {.name = "Segoe UI", .size = 9},
        .at = {0, 0, 340, 300},
        .controls = {
            {.kind = Group, .use = "?HeaderGroup", .at = {4, 4, 332, 74}},
            {.kind = Prompt, .use = "?JCL:ReportTitle:Prompt", .text = "Source Name", .at = {10, 10, 60, 10},
             .parent = "?HeaderGroup"},
            {.kind = Entry, .use = "?JCL:ReportTitle", .at = {74, 9, 160, 11}, .picture = "@s40",
             .parent = "?HeaderGroup", .tip = "Assign a Title to This Set of Limits"},
            {.kind = Option, .use = "?JCL:PrintOrder", .text = "Import File Format", .at = {10, 24, 150, 34},
             .parent = "?HeaderGroup"},
            {.kind = Radio, .use = "?Format:C", .text = "Comma Delimited", .at = {14, 32, 80, 10},
             .parent = "?JCL:PrintOrder", .value = "C"},
            {.kind = Radio, .use = "?Format:T", .text = "Tab Delimited", .at = {14, 42, 80, 10},
             .parent = "?JCL:PrintOrder", .value = "T"},
            {.kind = Radio, .use = "?Format:F", .text = "Fixed Position", .at = {96, 32, 60, 10},
             .parent = "?JCL:PrintOrder", .value = "F"},
            {.kind = Option, .use = "?JCL:Skip", .text = "Import File Type", .at = {164, 24, 166, 34},
             .parent = "?HeaderGroup"},
            {.kind = Radio, .use = "?Type:0", .text = "Two Separate Files", .at = {168, 32, 100, 8},
             .parent = "?JCL:Skip", .value = "0"},
            {.kind = Radio, .use = "?Type:1", .text = "One File with Header && Detail", .at = {168, 40, 140, 8},
             .parent = "?JCL:Skip", .value = "1"},
            {.kind = Radio, .use = "?Type:2", .text = "One File, One Record", .at = {168, 48, 120, 8},
             .parent = "?JCL:Skip", .value = "2"},
            {.kind = Prompt, .use = "?JCL:JobTo:Prompt", .text = "Date Field Format", .at = {10, 62, 60, 10},
             .parent = "?HeaderGroup"},
            {.kind = DropList, .use = "?JCL:JobTo", .at = {74, 61, 80, 11}, .parent = "?HeaderGroup",
             .from = kDateFormats},
            {.kind = Sheet, .use = "?Tabs", .at = {4, 82, 300, 190}},
            {.kind = Tab, .use = "?HeaderTab", .text = "Invoice Header File", .parent = "?Tabs"},
            {.kind = Prompt, .use = "?JCL:NameFrom:Prompt", .text = "Import File Name", .at = {10, 100, 60, 10},
             .parent = "?HeaderTab"},
            {.kind = Entry, .use = "?JCL:NameFrom", .at = {74, 99, 200, 11}, .picture = "@s200",
             .parent = "?HeaderTab"},
            {.kind = Button, .use = "?LookupHeaderFile", .text = "...", .at = {278, 98, 16, 13},
             .parent = "?HeaderTab"},
            {.kind = Group, .use = "?HeaderListGroup", .at = {8, 114, 292, 134}, .parent = "?HeaderTab"},
            fieldList("?HeaderList", "?HeaderListGroup", 118),
            {.kind = Button, .use = "?InsertHeader", .text = "&Insert", .at = {14, 212, 40, 13},
             .parent = "?HeaderListGroup"},
            {.kind = Button, .use = "?ChangeHeader", .text = "&Change", .at = {58, 212, 40, 13},
             .parent = "?HeaderListGroup"},
            {.kind = Button, .use = "?DeleteHeader", .text = "&Delete", .at = {102, 212, 40, 13},
             .parent = "?HeaderListGroup"},
            {.kind = Check, .use = "?JCL:TypeB", .text = "File includes header record", .at = {14, 252, 120, 10},
             .parent = "?HeaderTab"},
            {.kind = Tab, .use = "?DetailTab", .text = "Invoice Detail File", .parent = "?Tabs"},
            {.kind = Group, .use = "?DetailGroup", .text = "Detail", .at = {8, 96, 292, 30}, .parent = "?DetailTab"},
            {.kind = Prompt, .use = "?JCL:NameTo:Prompt", .text = "Import File Name", .at = {10, 104, 60, 10},
             .parent = "?DetailGroup"},
            {.kind = Entry, .use = "?JCL:NameTo", .at = {74, 103, 200, 11}, .picture = "@s200",
             .parent = "?DetailGroup"},
            {.kind = Button, .use = "?LookupDetailFile", .text = "...", .at = {278, 102, 16, 13},
             .parent = "?DetailGroup"},
            {.kind = Check, .use = "?JCL:TypeL", .text = "File includes header record", .at = {10, 116, 120, 8},
             .parent = "?DetailGroup"},
            fieldList("?DetailList", "?DetailTab", 130),
            {.kind = Button, .use = "?InsertDetail", .text = "&Insert", .at = {14, 224, 40, 13},
             .parent = "?DetailTab"},
            {.kind = Button, .use = "?ChangeDetail", .text = "&Change", .at = {58, 224, 40, 13},
             .parent = "?DetailTab"},
            {.kind = Button, .use = "?DeleteDetail", .text = "&Delete", .at = {102, 224, 40, 13},
             .parent = "?DetailTab"},
            {.kind = Button, .use = "?MoveTop", .text = "Top", .at = {308, 130, 28, 13}, .tip = "Move to Top"},
            {.kind = Button, .use = "?MoveUp", .text = "Up", .at = {308, 146, 28, 13}, .tip = "Move Up"},
            {.kind = Button, .use = "?MoveDown", .text = "Down", .at = {308, 162, 28, 13}, .tip = "Move Down"},
            {.kind = Button, .use = "?MoveBottom", .text = "Bottom", .at = {308, 178, 28, 13},
             .tip = "Move to Bottom"},
            {.kind = Button, .use = "?OK", .text = "OK", .at = {180, 280, 48, 14}, .flags = DefaultButton},
            {.kind = Button, .use = "?Cancel", .text = "Cancel", .at = {232, 280, 48, 14}},
            {.kind = Button, .use = "?Help", .text = "Help", .at = {284, 280, 48, 14}},
        }};
}();

class SourceWindow : public ModuleWindow {
public:
    SourceWindow()
        : ModuleWindow(kSourceWindow,
                       {.enterAsTab = true, .enterTabExcluded = {"?OK"}, .toolbar = false,
                        .helpTopic = "html/AP_Import_Invoices.htm#ap_ii_inserting_or_changing_an_import_source",
                        .autoEntry = {"?JCL:ReportTitle", "?JCL:NameFrom", "?JCL:NameTo"},
                        .editMenu = true}) {
        files.Add(Access.JCLIMITS);
    }

    // A new source: the import's report, comma delimited, two files.
    void PrimeFields() override {
        JCL.Report = kImportReport;
        JCL.PrintOrder = "C";
        JCL.Skip = 0;
        WindowManager::PrimeFields();
    }

    // Right before the row is written: the layout from the lists.
    Level TakeCompleted() override {
        if (OriginalRequest == cl::InsertRecord || OriginalRequest == cl::ChangeRecord) {
            Update();
            JCL.Layout = queuesToLayout();
        }
        return WindowManager::TakeCompleted();
    }

protected:
    Level SetUp() override {
        BindFields(window, JCL);
        if (PrimeForm(*this, window, {.file = &Access.JCLIMITS,
                       .historyKey = rt::keys::Ctrl + 'H',
                       .historyFields = {"?JCL:ReportTitle", "?JCL:PrintOrder", "?JCL:Skip", "?JCL:JobTo",
                                         "?JCL:NameFrom", "?JCL:NameTo", "?JCL:TypeB", "?JCL:TypeL"},
                       .titles = {.insert = "Adding an AP Invoice Import Source  (New)",
                                  .change = "Changing an AP Invoice Import Source  (" + JCL.ReportTitle.str() + ")"}}) !=
            Level::Benign)
            return Level::Notify;
        if (OriginalRequest == cl::ChangeRecord) layoutToQueues(JCL.Layout.str());
        return Level::Benign;
    }

    void WindowOpened() override {
        if (OriginalRequest == cl::ChangeRecord && isBuiltInTitle(JCL.ReportTitle.str()))
            for (const char* use : {"?HeaderGroup", "?HeaderListGroup", "?DetailTab"})
                window.control(use).disabled = true;
        if (JCL.ReportTitle == "Import from Velmora")
            for (const char* use : {"?JCL:ReportTitle", "?Format:C", "?Format:F", "?HeaderListGroup", "?DetailTab"})
                window.control(use).disabled = true;
        textCase_.Apply();
        fileTypeChanged();
        showLists();
    }

    Level TakeFieldEvent() override {
        const rt::Event& e = window.event();
        if (textCase_.TakeEvent()) return Level::Notify;
        if (e.code == rt::ev::Accepted && window.keyCode() == rt::keys::MouseLeft2) {
            if (e.control == control("?HeaderList")) pick(false, "C");
            if (e.control == control("?DetailList")) pick(true, "C");
        }
        return WindowManager::TakeFieldEvent();
    }

    std::vector<Lookup> Lookups() override {
        return {{.button = "?LookupHeaderFile", .entry = "?JCL:NameFrom"},
                {.button = "?LookupDetailFile", .entry = "?JCL:NameTo"}};
    }

    std::vector<OnAccepted> Accepted() override {
        return {{"?JCL:PrintOrder", [this] { showLists(); }},
                {"?JCL:Skip", [this] { fileTypeChanged(); }},
                {"?LookupHeaderFile", [this] { chooseFile(JCL.NameFrom); }},
                {"?LookupDetailFile", [this] { chooseFile(JCL.NameTo); }},
                {"?InsertHeader", [this] { pick(false, "I"); }},
                {"?ChangeHeader", [this] { pick(false, "C"); }},
                {"?DeleteHeader", [this] { remove(false); }},
                {"?InsertDetail", [this] { pick(true, "I"); }},
                {"?ChangeDetail", [this] { pick(true, "C"); }},
                {"?DeleteDetail", [this] { remove(true); }},
                {"?MoveTop", [this] { move(-1000); }},
                {"?MoveUp", [this] { move(-1); }},
                {"?MoveDown", [this] { move(1); }},
                {"?MoveBottom", [this] { move(1000); }},
                {"?Help", [this] { pressHelp(); }}};
    }

private:
    // The source name's case, kept under the field name "ReportTitle".
    TextCase textCase_{window, {{"?JCL:ReportTitle", "ReportTitle"}}};

    const char* listOf(bool detail) { return detail ? "?DetailList" : "?HeaderList"; }

    // File type 1 hides the detail file, file type 2 the detail tab.
    void fileTypeChanged() {
        window.update();
        window.control("?DetailGroup").hidden = JCL.Skip == 1;
        window.control("?DetailTab").hidden = JCL.Skip == 2;
    }

    void chooseFile(rt::Text<200>& name) {
        window.update();
        auto chosen = rt::FILEDIALOG({.title = "Select a Filename", .fileName = name.str(),
                                      .filter = "Text Files|*.txt|All Files|*.*"});
        if (!chosen) return;
        name = *chosen;
        window.display();
    }

    // Both lists, with the length columns for a fixed-position source.
    void showLists(int highlightHeader = 0, int highlightDetail = 0) {
        window.update();
        const bool fixed = JCL.PrintOrder == "F";
        for (bool detail : {false, true}) {
            std::vector<FieldItem>& queue = detail ? DetailFieldQueue : HeaderFieldQueue;
            renumber(queue);
            rt::ListBox& list = window.control(listOf(detail)).list();
            const int keep = detail ? highlightDetail : highlightHeader;
            list.rows.clear();
            for (const FieldItem& f : queue) {
                rt::ListRow row{{std::to_string(f.FQNUMBER)}, {f.FQFIELD.str()}};
                if (fixed) {
                    row.push_back({std::to_string(f.FQLENGTH)});
                    row.push_back({std::to_string(f.FQPOSITION)});
                }
                list.rows.push_back(std::move(row));
            }
            list.selected = keep ? keep : std::min<int>(std::max(list.selected, 1), int(list.rows.size()));
        }
    }

    int highlighted(bool detail) { return window.control(listOf(detail)).list().selected; }

    void pick(bool detail, const char* request) {
        std::vector<FieldItem>& queue = detail ? DetailFieldQueue : HeaderFieldQueue;
        const int row = highlighted(detail);
        if (std::string(request) == "C" && (row < 1 || row > int(queue.size()))) return;
        window.update();
        ItemRequest = request;
        ItemIndex = std::size_t(row - 1);
        (detail ? NextDetailItemNumber : NextHeaderItemNumber) = uint8_t(queue.size() + 1);
        if (detail) UpdateAPDetailImportItem();
        else UpdateAPInvImportItem();
        showLists();
    }

    void remove(bool detail) {
        std::vector<FieldItem>& queue = detail ? DetailFieldQueue : HeaderFieldQueue;
        const int row = highlighted(detail);
        if (row < 1 || row > int(queue.size())) return;
        queue.erase(queue.begin() + (row - 1));
        showLists();
    }

    // The highlighted item of the list in front moved by `by` places (to
    // the end for a large step).
    void move(int by) {
        const bool detail = window.control("?Tabs").choice == 2;
        std::vector<FieldItem>& queue = detail ? DetailFieldQueue : HeaderFieldQueue;
        const int row = highlighted(detail);
        if (row < 1 || row > int(queue.size())) return;
        const int to = std::clamp(row + by, 1, int(queue.size()));
        FieldItem item = queue[std::size_t(row - 1)];
        queue.erase(queue.begin() + (row - 1));
        queue.insert(queue.begin() + (to - 1), item);
        showLists(detail ? 0 : to, detail ? to : 0);
    }
};

}  // namespace

}  // namespace vlmap::batchio

void UpdateAPInvImport() { GLOBALRESPONSE = static_cast<uint8_t>(vlmap::batchio::SourceWindow().Run()); }
