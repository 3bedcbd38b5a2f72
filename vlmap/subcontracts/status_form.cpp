// UpdateAPSubLimits: one "Subcontract Report" format, added, changed,
// deleted or viewed as GLOBALREQUEST says (the format in the APLIMITS
// buffer). The job and vendor choices show their range or their list
// button; the accrual keeps the report per job; the pagination names the
// uncompleted-contracts box and the sort buttons. A format locked by another
// user can be looked at and printed, not changed.

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "classlib/requests.h"
#include "runtime/decimal.h"
#include "runtime/text.h"
#include "runtime/window/user_port.h"
#include "runtime/window/window.h"
#include "suite/data/access.h"
#include "suite/data/globals.h"
#include "suite/data/jc_files.h"
#include "suite/data/payroll_files.h"
#include "suite/data/report_files.h"
#include "vlmap/frame/field_binding.h"
#include "vlmap/frame/formats/family_fields.h"
#include "vlmap/frame/formats/format_numbers.h"
#include "vlmap/frame/row_reads.h"
#include "vlmap/subcontracts/status_formats.h"
#include "vlmap/frame/formats/range_form.h"
#include "vlmap/vendors/services.h"

namespace vlmap {

namespace {

using cl::Level;
using Fields = SubcontractFields;

constexpr const char* kHelpTopic = "html/AP_Subcontract_Report.htm#ap_insert_or_change_a_standard_report";
// ?Uncompleted starts with the first caption; ShowChoices swaps the two as the pagination changes
// between J and S.
constexpr const char* kJobsCaption = "Print Jobs with uncompleted contracts only";
constexpr const char* kVendorsCaption = "Print Subcontractors with uncompleted contracts only";
// The largest tolerance the format keeps (five whole digits).
constexpr int kMostTolerance = 99999;

// Every box made here has ?Format as its parent, even one drawn inside a group such as
// ?Miscellaneous, so disabling such a group would not name the box itself.
rt::ControlDecl check(const char* use, const char* text, int x, int y, int width = 130) {
    return {.kind = rt::ControlKind::Check, .use = use, .text = text, .at = {x, y, width, 10}, .parent = "?Format"};
}

// Built once, before any form exists. Every SubcontractForm starts from this declaration, and what
// changes with the format (title, captions, hidden and disabled controls) is set on the form's own
// window.
const rt::WindowDecl kFormWindow = [] {
    using enum rt::ControlKind;
    const char* g = "?Format";
    rt::WindowDecl decl{.title = "Update the APLimits File",
                        .procedure = "UpdateAPSubLimits",
                        .icon = "ap.ico",
                        .font = {.name = "Segoe UI", .size = 9},
                        .at = {0, 0, 460, 262}};
    // Controls go in by the order of the calls; a group or option declared here comes ahead of the
    // controls that name it as their parent, as ?CostCodes does before its range.
    auto add = [&decl](std::vector<rt::ControlDecl> part) {
        decl.controls.insert(decl.controls.end(), part.begin(), part.end());
    };
    add(FormTopLine(452, 234, "@s10"));
    add(FormChoice({"?APL:SelectedJobs", "Job", "?APL:JobFrom", "?APL:JobTo", "?EditJobList", "Edit Job List"},
                   {"All", "Range", "List"}, 10, 26, "@s10"));
    add({{.kind = Button, .use = "?JobUD", .text = "User Defined", .at = {84, 76, 60, 10}, .parent = g},
         check("?InactiveJobs", "Include Inactive Jobs", 10, 92),
         check("?APL:SelectedCostCodes", "Select Cost Codes:", 10, 106),
         {.kind = Group, .use = "?CostCodes", .text = "Cost Codes", .at = {10, 118, 140, 36}, .parent = g}});
    // The range hangs on ?CostCodes and not on ?Format because that group is the one control
    // ShowChoices disables when cost codes are not selected.
    add(FormRange("?APL:CostCodeFrom", "?APL:CostCodeTo", 16, 126, "@s10", true, "?CostCodes"));
    add({{.kind = Prompt, .use = "?GroupCode:Prompt", .text = "Group Code", .at = {10, 160, 50, 10}, .parent = g},
         {.kind = Entry, .use = "?GroupCode", .at = {62, 160, 30, 10}, .picture = "@s3", .parent = g}});
    add(FormChoice({"?APL:SelectedVendors", "Subcontractors / Vendors", "?APL:VendorFrom", "?APL:VendorTo",
                    "?EditVendorList", "Edit List"},
                   {"All", "Range", "List"}, 156, 26));
    // The radio values are what the format stores: J or S for the pagination, N or A for the sort.
    // ShowChoices and WindowOpened test the pagination letters, so they must change together. The
    // prompt ?PagePerVendor:Line2 only carries on the second radio's text.
    add({{.kind = Button, .use = "?VendorUD", .text = "User Defined", .at = {230, 76, 60, 10}, .parent = g},
         check("?InactiveVendors", "Include Inactive Vendors", 156, 92),
         {.kind = Option, .use = "?Pagination", .text = "Pagination", .at = {156, 106, 140, 46}, .parent = g},
         FormRadio("?Pagination", "Separate page for each new Job", 162, 116, "J", "?PagePerJob"),
         FormRadio("?Pagination", "Separate page for each new", 162, 128, "S", "?PagePerVendor"),
         {.kind = Prompt, .use = "?PagePerVendor:Line2", .text = "Subcontractor/Vendor", .at = {174, 138, 110, 10},
          .parent = "?Pagination"},
         {.kind = Prompt, .use = "?Sort:Prompt", .text = "Sort:", .at = {156, 160, 24, 10}, .parent = g},
         {.kind = Option, .use = "?Sort", .at = {180, 156, 116, 18}, .parent = g},
         FormRadio("?Sort", "Job ID", 184, 160, "N", "?SortByNumber"),
         FormRadio("?Sort", "Job Name", 238, 160, "A", "?SortByName"),
         {.kind = Group, .use = "?Miscellaneous", .text = "Miscellaneous", .at = {302, 26, 150, 66}, .parent = g},
         check("?Uncompleted", kJobsCaption, 308, 36, 140),
         {.kind = Prompt, .use = "?Tolerance:Prompt", .text = "Tolerance", .at = {320, 48, 40, 10}, .parent = g},
         {.kind = Entry, .use = "?Tolerance", .at = {362, 48, 60, 10}, .picture = "@n11.2", .parent = g},
         check("?Accrual", "Include Accrual Calculation", 308, 62, 140),
         check("?FieldReports", "Field Reports are Current", 320, 76, 120),
         {.kind = Option, .use = "?Contents", .text = "Report Contents", .at = {302, 96, 150, 24}, .parent = g},
         FormRadio("?Contents", "Subcontracts", 308, 106, "0"),
         FormRadio("?Contents", "Materials", 380, 106, "1"),
         {.kind = Option, .use = "?APL:ReportFormat", .text = "Report Format", .at = {302, 124, 150, 24}, .parent = g},
         FormRadio("?APL:ReportFormat", "Detail", 308, 134, "D"),
         FormRadio("?APL:ReportFormat", "Summary", 352, 134, "S"),
         FormRadio("?APL:ReportFormat", "Totals Only", 396, 134, "T")});
    add(FormOrientation(302, 152));
    // Neither drop list has its rows here. fillManagers supplies them from the employee file when
    // the window opens.
    add({{.kind = Group, .use = "?Manager", .text = "Manager", .at = {10, 180, 442, 24}, .parent = g},
         {.kind = Prompt, .use = "?ProjectManager:Prompt", .text = "Project Manager", .at = {16, 190, 56, 10},
          .parent = "?Manager"},
         {.kind = DropList, .use = "?ProjectManager", .at = {74, 190, 140, 10}, .picture = "@s30",
          .parent = "?Manager"},
         {.kind = Prompt, .use = "?Superintendent:Prompt", .text = "Superintendent", .at = {230, 190, 56, 10},
          .parent = "?Manager"},
         {.kind = DropList, .use = "?Superintendent", .at = {290, 190, 140, 10}, .picture = "@s30",
          .parent = "?Manager"},
         {.kind = Button, .use = "?LoadDefaults", .text = "Load Defaults", .at = {10, 214, 60, 14}, .parent = g}});
    add(FormButtons(242));
    return decl;
}();

// The two manager lists are absent: they are not bound to a field, and their handlers turn the
// chosen row into an employee number.
constexpr std::initializer_list<const char*> kHistoryFields = {
    "?APL:ReportTitle", "?APL:UserID",     "?APL:Locked",          "?APL:SelectedJobs", "?APL:JobFrom",
    "?APL:JobTo",       "?InactiveJobs",   "?APL:SelectedCostCodes", "?APL:CostCodeFrom", "?APL:CostCodeTo",
    "?GroupCode",       "?APL:SelectedVendors", "?APL:VendorFrom", "?APL:VendorTo",     "?InactiveVendors",
    "?Pagination",      "?Sort",           "?Uncompleted",         "?Tolerance",        "?Accrual",
    "?FieldReports",    "?Contents",       "?APL:ReportFormat",    "?APL:Orientation"};

// The options whose radios act as soon as they get the focus.
constexpr std::initializer_list<const char*> kActiveOptions = {"?APL:SelectedJobs", "?APL:SelectedVendors",
                                                               "?Pagination"};

// One manager list: "All" (0), then the employees flagged by `flag`, in the
// file's order, their names cut to 30 characters.
struct ManagerList {
    // The two members grow together, so row n of the drop list, counted from 1, belongs to
    // numbers[n - 1]. Adding to one alone would attach names to the wrong employees.
    std::string items = "All";
    std::vector<std::uint32_t> numbers{0};

    // Takes the employee in the PRE buffer at the time of the call. The flag is a callable so that
    // it too is read from that row, and an employee without it leaves the list as it was.
    template <class Flag>
    void add(Flag flag) {
        if (!flag()) return;
        // The bar separates the rows of a drop list, so it goes before each name that follows
        // "All".
        items += "|" + rt::CLIP(rt::cutChars(PRE.Name.str(), 30));
        numbers.push_back(PRE.EmployeeID);
    }
    // The row of `number`; "All" when the employee is not listed.
    int rowOf(const rt::Decimal& number) const {
        // With numbers {0, 12, 40}, 40 is found at index 2 and gives row 3; 0 gives row 1, and so
        // does 99, which is not there.
        const auto at = std::find(numbers.begin(), numbers.end(), static_cast<std::uint32_t>(number.toInt()));
        return at == numbers.end() ? 1 : static_cast<int>(at - numbers.begin()) + 1;
    }
};

// The form edits the format directly in the APL buffer through bound controls. Two things are kept
// apart: the tolerance, which passes through tolerance_ until takeTolerance accepts it, and the
// two managers, whose list rows are translated to employee numbers by ManagerList. ShowChoices
// brings the window into line with the fields and must run after code changes a choice.
class SubcontractForm : public RangeForm {
public:
    SubcontractForm()
        : RangeForm(kFormWindow,
                    {.enterAsTab = true,
                     .enterTabExcluded = {"?OK"},
                     .toolbar = false,
                     .helpTopic = kHelpTopic,
                     .autoEntry = {"?APL:ReportTitle", "?APL:JobFrom", "?APL:JobTo", "?APL:CostCodeFrom",
                                   "?APL:CostCodeTo", "?GroupCode"},
                     .editMenu = true},
                    SubcontractFamily(), FormVendorServices()) {
        // PREMP is here because fillManagers walks it directly through PRE when the window opens.
        for (cl::FileManager* file : {&Access.APLIMITS, &Access.CONTROL, &Access.LIMLIST, &Access.PREMP,
                                      &Access.USERFILE, &Access.JCHEADER, &Access.JCCODE, &Access.APVENDOR})
            files.Add(*file);
        defaultsRemoveLists = true;
    }

    Level TakeCompleted() override {
        // The date goes into the buffer ahead of the base step that completes the form. A format
        // only being viewed, or locked by another user, keeps its old date.
        if (!ViewOnly() && !LockedByAnother()) APL.ModifyDate = rt::TODAY();
        return FormatForm::TakeCompleted();
    }

protected:
    Level SetUp() override {
        window.title = FormTitle("Inserting a Subcontract Report", "Changing a Subcontract Report",
                                 rt::CLIP(APL.ReportTitle.str()));
        // The controls bound one by one below have names of their own, and SubcontractFields
        // decides which field of the format each of them uses.
        BindFields(window, APL);
        window.bind("?InactiveJobs", Fields::inactiveJobs());
        window.bind("?GroupCode", Fields::groupCode());
        window.bind("?InactiveVendors", Fields::inactiveVendors());
        window.bind("?Pagination", Fields::pagination());
        window.bind("?Sort", Fields::order());
        window.bind("?Uncompleted", Fields::uncompletedOnly());
        // Bound to the form's own copy, not to the format's field, so that a typed value can be
        // rounded or refused before the format changes.
        window.bind("?Tolerance", tolerance_);
        window.bind("?Accrual", Fields::accrual());
        window.bind("?FieldReports", Fields::fieldReportsCurrent());
        window.bind("?Contents", Fields::materials());
        // The history fields are handed over last, when the controls they name have been bound.
        return SetUpReportForm(kHistoryFields);
    }

    void SetDefaults() override { SetSubcontractDefaults(); }

    // A stored format's values the form cannot show take their defaults.
    void WindowOpened() override {
        // LoadDefaults can leave both choices blank, so a format stored in that state opens sorted
        // by N with the pagination at J.
        if (Fields::order().empty()) Fields::order() = "N";
        if (Fields::pagination() != "J" && Fields::pagination() != "S") Fields::pagination() = "J";
        // The copy must be taken before the entry is used: takeTolerance writes tolerance_ back to
        // the format, and a copy left at zero would wipe the stored tolerance.
        tolerance_ = Fields::tolerance().value();
        // The lists are filled and the values above put right before the base class does its own
        // opening work.
        fillManagers();
        RangeForm::WindowOpened();
    }

    void MovedInto(int control) override {
        FillTo(control, "?APL:JobTo", APL.JobTo, APL.JobFrom);
        FillTo(control, "?APL:CostCodeTo", APL.CostCodeTo, APL.CostCodeFrom);
        FillTo(control, "?APL:VendorTo", APL.VendorTo, APL.VendorFrom);
        ActOnFocus(control, kActiveOptions);
    }

    // The three choices show no selection until the user picks one.
    bool LoadDefaults() override {
        // When the base declines, nothing of this form is reset either. Otherwise the lines below
        // run on top of what it loaded.
        if (!RangeForm::LoadDefaults()) return false;
        Fields::order() = "";
        Fields::pagination() = "";
        APL.Orientation = "";
        // This resets the copy the entry shows; the format's own field is written by
        // takeTolerance.
        tolerance_ = rt::Decimal(0);
        // Row 1 is "All". The lists are not bound to their fields, so a reset of the fields would
        // not move the selection.
        window.control("?ProjectManager").list().selected = 1;
        window.control("?Superintendent").list().selected = 1;
        // Captions and disabled states depend on the fields just reset. If the accrual is still on
        // at this point, this call sets the pagination to J again.
        ShowChoices();
        return true;
    }

    std::vector<OnAccepted> Accepted() override {
        // For choices whose field is already set by the binding; all that remains is to bring the
        // other controls into line.
        auto shown = [this] { ShowChoices(); };
        // Needs::Change marks the lookups and the editors of lists and conditions; handlers that
        // react to an entered value go without it. The names JobID, JCHeaderUD and APVendorUD are
        // keys: the print server asks for the same ones when it describes the format, so a change
        // here must be made there too.
        std::vector<OnAccepted> handlers{
            {"?APL:SelectedJobs", shown},
            {"?APL:SelectedCostCodes", shown},
            {"?Pagination", shown},
            {"?Uncompleted", shown},
            {"?Accrual", shown},
            {"?Tolerance", [this] { return takeTolerance(); }},
            {"?APL:JobFrom", [this] { return AcceptJob(APL.JobFrom); }},
            {"?APL:JobTo", [this] { return AcceptJob(APL.JobTo); }},
            {"?APL:CostCodeFrom", [this] { return AcceptCostCode(APL.CostCodeFrom); }},
            {"?APL:CostCodeTo", [this] { return AcceptCostCode(APL.CostCodeTo); }},
            {"?APL:JobFrom:Lookup", [this] { LookUpJob(APL.JobFrom); }, Needs::Change},
            {"?APL:JobTo:Lookup", [this] { LookUpJob(APL.JobTo); }, Needs::Change},
            {"?APL:CostCodeFrom:Lookup", [this] { LookUpCostCode(APL.CostCodeFrom); }, Needs::Change},
            {"?APL:CostCodeTo:Lookup", [this] { LookUpCostCode(APL.CostCodeTo); }, Needs::Change},
            {"?ProjectManager", [this] { chooseManager("?ProjectManager", Fields::projectManager(), managers_); }},
            {"?Superintendent", [this] { chooseManager("?Superintendent", Fields::superintendent(), supers_); }},
            {"?EditJobList", [this] { EditList("JobID"); }, Needs::Change},
            {"?JobUD", [this] { EditConditions("JCHeaderUD"); }, Needs::Change},
            {"?VendorUD", [this] { EditConditions("APVendorUD"); }, Needs::Change}};
        // The shared vendor handlers are taken over as they come, except the one for the start of
        // the range, which is built anew with this form's AcceptVendor call. Nothing else of the
        // replaced entry is carried along.
        for (OnAccepted& h : VendorHandlers())
            handlers.push_back(h.use == "?APL:VendorFrom"
                                   ? OnAccepted{h.use, [this] { return AcceptVendor(APL.VendorFrom); }}
                                   : h);
        // Save and Print is replaced so that the tolerance in the entry reaches the format before
        // it is saved and printed.
        for (OnAccepted& h : FormHandlers())
            handlers.push_back(h.use == "?SaveAndPrint" ? OnAccepted{h.use, [this] {
                // A refused tolerance returns Notify, and then the format is neither saved nor
                // printed; the user is back at the entry.
                if (takeTolerance() == Level::Benign) SaveAndPrint();
            }}
                                                        : h);
        return handlers;
    }

    // The show, hide, enable and disable rules, from the format's choices.
    void ShowChoices() override {
        // Looks each control up by its use name, so a name in these lists must match the window
        // declaration.
        auto show = [this](const std::vector<std::string>& uses, bool on) {
            for (const std::string& use : uses) window.control(use).hidden = !on;
        };
        // The job and vendor choices count from 0: All hides both the range and the list button, 1
        // shows the range, 2 the button. At most one of the two is visible.
        show(RangeControls("?APL:JobFrom", "?APL:JobTo"), APL.SelectedJobs == 1);
        show({"?EditJobList"}, APL.SelectedJobs == 2);
        show(RangeControls("?APL:VendorFrom", "?APL:VendorTo"), APL.SelectedVendors == 1);
        show({"?EditVendorList"}, APL.SelectedVendors == 2);
        // Cost codes and tolerance are disabled and not hidden, so their values stay readable
        // while they do not apply.
        window.control("?CostCodes").disabled = APL.SelectedCostCodes != 1;
        for (const char* use : {"?Tolerance", "?Tolerance:Prompt"})
            window.control(use).disabled = Fields::uncompletedOnly() != 1;
        // The accrual is worked out per job.
        const bool accrual = Fields::accrual() != 0;
        // This step changes the format and not just the window: an accrual forces J, and without
        // an accrual the field reports choice is cleared, so a disabled box cannot keep an old
        // tick.
        if (accrual)
            Fields::pagination() = "J";
        else
            Fields::fieldReportsCurrent() = 0;
        window.control("?Pagination").disabled = accrual;
        window.control("?FieldReports").disabled = !accrual;
        // Read after the accrual rule, which may have changed it. With S stored and the accrual
        // just ticked, the pagination is J by now and the captions speak of jobs; read earlier,
        // they would still speak of vendors.
        const bool perVendor = Fields::pagination() == "S";
        window.control("?Uncompleted").text = perVendor ? kVendorsCaption : kJobsCaption;
        window.control("?SortByNumber").text = perVendor ? "Vendor ID" : "Job ID";
        window.control("?SortByName").text = perVendor ? "Vendor Name" : "Job Name";
        // Needed for the fields changed above as well as the captions: their controls show the new
        // values only when the window is redrawn.
        window.display();
    }

private:
    // Reads the employee file once for both lists. An employee with both flags appears in each of
    // them, and one with neither in none.
    void fillManagers() {
        // Back to "All" alone, so that a second call does not add every name again.
        managers_ = {};
        supers_ = {};
        // Clears the shared PRE buffer, so whatever employee it held is gone after this. If the
        // file cannot be positioned, both lists offer just "All".
        PRE.CLEAR();
        if (PRE.SET() == 0)
            while (RowRead(PRE.NEXT())) {
                managers_.add([] { return PRE.ProjectManager != 0; });
                supers_.add([] { return PRE.Superintendent != 0; });
            }
        // The rows must be in place before a row is selected. A stored employee who no longer has
        // the flag shows as "All", but the format keeps the number until the user picks a row.
        window.control("?ProjectManager").list().setItems(managers_.items);
        window.control("?ProjectManager").list().selected = managers_.rowOf(Fields::projectManager().value());
        window.control("?Superintendent").list().setItems(supers_.items);
        window.control("?Superintendent").list().selected = supers_.rowOf(Fields::superintendent().value());
    }

    // The reverse of ManagerList::rowOf. It needs the same list that filled the control, since the
    // row is just a position in it.
    void chooseManager(const char* use, rt::Dec<15, 2>& field, const ManagerList& list) {
        // Rows count from 1: with numbers {0, 12, 40}, row 3 stores 40. Row 0, when nothing is
        // selected, and any row past the end store 0, which means all.
        const int row = window.control(use).list().selected;
        field = rt::Decimal(static_cast<long long>(row >= 1 && row <= static_cast<int>(list.numbers.size())
                                                       ? list.numbers[row - 1]
                                                       : 0));
    }

    // The tolerance shown, kept in whole units (cents round half away from
    // zero); more than the format can keep is refused and nothing changes.
    Level takeTolerance() {
        // The limits are tested on the rounded value: 12.50 becomes 13, 99,999.49 becomes 99,999
        // and is kept, while 99,999.50 becomes 100,000 and is refused.
        const rt::Decimal whole = tolerance_.value().rounded(0);
        if (whole < rt::Decimal(0) || whole > rt::Decimal(kMostTolerance)) {
            rt::MESSAGE("The tolerance must be from 0 to 99,999.", "Tolerance", rt::Icon::Exclamation);
            // Returns the user to the entry with the typed value still in tolerance_, so it can be
            // corrected. Notify tells callers that the format was not touched.
            window.select(control("?Tolerance"));
            return Level::Notify;
        }
        // Field and copy are set together, so the entry shows the rounded amount that the format
        // now holds.
        Fields::tolerance() = whole;
        tolerance_ = whole;
        window.display(control("?Tolerance"));
        return Level::Benign;
    }

    // What the tolerance entry shows, with cents. It can differ from the format's field until
    // takeTolerance succeeds.
    rt::Dec<15, 2> tolerance_;
    // Filled by fillManagers and kept while the form is open, because chooseManager needs them to
    // turn a row back into an employee number.
    ManagerList managers_;
    ManagerList supers_;
};

}  // namespace

}  // namespace vlmap

// Each call builds a new form, so the tolerance copy and manager lists never carry over from an
// earlier one. The outcome reaches the caller through GLOBALRESPONSE.
void UpdateAPSubLimits() { GLOBALRESPONSE = static_cast<uint8_t>(vlmap::SubcontractForm().Run()); }
