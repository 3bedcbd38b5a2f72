// UpdateAPSubRev: the subcontract review form.

#include "vlmap/subcontracts/update_ap_sub_rev.h"

#include <string>
#include <vector>

#include "classlib/browse_shading.h"
#include "classlib/requests.h"
#include "runtime/picture.h"
#include "runtime/text.h"
#include "suite/data/access.h"
#include "suite/data/globals.h"
#include "suite/data/jc_files.h"
#include "suite/data/relate.h"
#include "suite/data/vendor_files.h"
#include "suite/misc/viewers.h"
#include "vlmap/frame/change_only.h"
#include "vlmap/frame/field_binding.h"
#include "vlmap/frame/module_window.h"
#include "vlmap/subcontracts/review_figures.h"

namespace vlmap {

namespace {

using cl::Level;

// A figure shown: its use name and picture, at x and y.
rt::ControlDecl figure(const char* use, const char* picture, int x, int y, const char* parent) {
    // `use` is the name bindFigures later ties a value to; a control whose name is not bound there
    // or by BindFields has no figure to show.
    return {.kind = rt::ControlKind::String, .use = use, .at = {x, y, 60, 10}, .picture = picture, .parent = parent};
}
rt::ControlDecl label(const char* use, const char* text, int x, int y, const char* parent, int width = 80) {
    return {.kind = rt::ControlKind::Prompt, .use = use, .text = text, .at = {x, y, width, 10}, .parent = parent};
}
// A column's heading, at the right of the figures' place it stands over.
rt::ControlDecl heading(const char* use, const char* text, int x, int y, const char* parent) {
    // As wide as a figure, 60, and right-aligned: placed at a figure's x, it ends at the same
    // right edge.
    rt::ControlDecl d = label(use, text, x, y, parent, 60);
    d.align = rt::Align::Right;
    return d;
}

// Built once, when the program starts, and then constant. Each review window is opened from this
// one declaration, so what differs per run, such as the title, is set on the window itself.
const rt::WindowDecl kReviewWindow = [] {
    using enum rt::ControlKind;
    using enum rt::ColumnFlag;
    using rt::Align;
    constexpr const char* g = "?Tab:1";
    const rt::ColumnFlag c = Colours;
    // The six money columns of the invoice list, 49 wide each. With 32, 58 and 40 for the first
    // three, the columns take 424 of the list's 440.
    const auto money = [c](const char* header) {
        return rt::ColumnDecl{.header = header, .width = 49, .align = Align::Right, .picture = "@n-21.2", .flags = c};
    };
    // A parent must be declared under the very name its children give: "?CurrentTab" holds the two
    // tabs, and these hold the rest. OK, Cancel and Help have no parent and so stay visible on
    // both tabs.
    std::vector<rt::ControlDecl> controls{
        {.kind = Sheet, .use = "?CurrentTab", .at = {4, 4, 452, 256}},
        {.kind = Tab, .use = g, .text = "General Information", .parent = "?CurrentTab"},
        {.kind = Group, .use = "?JobGroup", .text = "Job and Subcontractor", .at = {10, 20, 440, 48}, .parent = g},
        label("?JobPrompt", "Job ID", 16, 30, g, 50),
        {.kind = String, .use = "?JCC:JobID", .at = {70, 30, 50, 10}, .picture = "@s10", .parent = g},
        {.kind = String, .use = "?JCH:JobName", .at = {124, 30, 200, 10}, .picture = "@s50", .parent = g},
        label("?CodePrompt", "Cost Code", 16, 42, g, 50),
        {.kind = String, .use = "?JCC:EntryMask", .at = {70, 42, 50, 10}, .picture = "@s14", .parent = g},
        {.kind = String, .use = "?JCD:Description", .at = {124, 42, 200, 10}, .picture = "@s30", .parent = g},
        label("?VendorPrompt", "Subcontractor", 16, 54, g, 50),
        {.kind = String, .use = "?JCC:VendorNo", .at = {70, 54, 50, 10}, .picture = "@n_6b", .parent = g},
        {.kind = String, .use = "?VENDORNAME", .at = {124, 54, 200, 10}, .picture = "@s35", .parent = g},
        {.kind = Group, .use = "?ContractGroup", .text = "Contract", .at = {10, 72, 150, 70}, .parent = g},
        label("?OriginalPrompt", "Original Contract", 16, 82, g),
        figure("?JCC:OriginalContract", "@n14.2", 94, 82, g),
        label("?ChangesPrompt", "Change Orders", 16, 94, g),
        figure("?JCC:ChangeOrders", "@n-15.2", 94, 94, g),
        label("?CurrentPrompt", "Current Contract", 16, 106, g),
        figure("?JCC:CurrentBudget", "@n14.2", 94, 106, g),
        {.kind = Line, .use = "?ContractRule", .at = {94, 118, 60, 1}, .parent = g},
        label("?PendingPrompt", "Pending COs", 16, 122, g),
        figure("?PENDINGCHANGEORDERS", "@n-15.2", 94, 122, g),
        {.kind = Group, .use = "?RetentionGroup", .text = "Retention", .at = {170, 72, 150, 70}, .parent = g},
        label("?WithheldPrompt", "Withheld", 176, 82, g),
        figure("?WITHHELDRET", "@n-14.2", 254, 82, g),
        label("?BilledPrompt", "Billed", 176, 94, g),
        figure("?BILLEDRET", "@n-14.2", 254, 94, g),
        label("?RemainingPrompt", "Remaining", 176, 106, g),
        figure("?REMAININGRET", "@n-14.2", 254, 106, g),
        {.kind = Group, .use = "?SummaryGroup", .text = "Billing Summary", .at = {10, 146, 440, 82}, .parent = g},
        heading("?NotPaidHead", "Not Paid", 94, 154, g),
        heading("?ScheduledHead", "Scheduled", 158, 154, g),
        heading("?PaidHead", "Paid", 222, 154, g),
        heading("?TotalHead", "Total", 286, 154, g),
        {.kind = Line, .use = "?SummaryRule", .at = {94, 202, 252, 1}, .parent = g},
        {.kind = Group, .use = "?TotalsGroup", .text = "Totals", .at = {330, 72, 120, 70}, .parent = g},
        label("?GrossBilledPrompt", "Gross Amount Billed", 336, 82, g),
        figure("?GROSSBILLED", "@n-14.2", 336, 94, g),
        label("?GrossRemainingPrompt", "Remaining to be Billed", 336, 106, g),
        figure("?GROSSREMAINING", "@n-14.2", 336, 118, g),
        {.kind = Button, .use = "?ViewSubcontract", .text = "View Subcontract Information", .at = {10, 234, 110, 14},
         .parent = g},
        {.kind = Tab, .use = "?Tab:2", .text = "Invoice Detail", .parent = "?CurrentTab"},
        {.kind = List, .use = "?InvoiceList", .at = {10, 22, 440, 230}, .parent = "?Tab:2",
         .columns = {{.header = "Record #", .width = 32, .align = Align::Right, .picture = "@n_13", .flags = c},
                     {.header = "Invoice #", .width = 58, .picture = "@s20", .flags = c},
                     {.header = "Date", .width = 40, .align = Align::Right, .picture = "@d1b", .flags = c},
                     money("Gross Amount"), money("Retention"), money("Backcharge"), money("Net Amount"),
                     money("Payments"), money("Ret Reconciled")}},
        {.kind = Button, .use = "?OK", .text = "OK", .at = {312, 264, 44, 14}, .flags = rt::ControlFlag::DefaultButton},
        {.kind = Button, .use = "?Cancel", .text = "Cancel", .at = {360, 264, 44, 14}},
        {.kind = Button, .use = "?Help", .text = "Help", .at = {408, 264, 44, 14}},
    };
    // The billing summary's rows, one figure per column.
    const struct {
        const char* prompt;
        const char* text;
        // In the order of the column heads: not paid, scheduled, paid, total. A null name leaves
        // that column empty, as the backcharges do for scheduled and paid.
        const char* uses[4];
        const char* picture;
        // The gap between 190 and 206 leaves room for the summary's rule at 202, so net billings
        // stand below it.
        int y;
    } rows[] = {
        {"?GrossPrompt", "Gross Billings", {"?GTUNPAID", "?GTSCHEDULED", "?GTPAID", "?GTTOTAL"}, "@n-14.2", 166},
        {"?RetentionPrompt", "Retention",
         {"?UNPAIDRETENTION", "?SCHEDULEDRETENTION", "?PAIDRETENTION", "?TOTALRETENTION"}, "@n-15.2", 178},
        {"?BackchargePrompt", "Backcharges", {"?BACKCHARGES", nullptr, nullptr, "?BACKCHARGES:2"}, "@n-15.2", 190},
        {"?NetPrompt", "Net Billings", {"?UNPAIDNET", "?SCHEDULEDNET", "?PAIDNET", "?TOTALNET"}, "@n-14.2", 206},
        {"?RetBilledPrompt", "Ret. Billings", {"?UNPAIDRET", "?SCHEDULEDRET", "?PAIDRET", "?TOTALRET"}, "@n-14.2",
         218},
    };
    for (const auto& row : rows) {
        controls.push_back(label(row.prompt, row.text, 16, row.y, g));
        // Columns are 64 apart from 94, giving 94, 158, 222 and 286, the places of the four
        // headings. The last figure ends at 286 + 60 = 346, where the rule of width 252 ends as
        // well.
        for (int k = 0; k < 4; ++k)
            if (row.uses[k]) controls.push_back(figure(row.uses[k], row.picture, 94 + 64 * k, row.y, g));
    }
    return rt::WindowDecl{.title = "Subcontract Review",
                          .procedure = "UpdateAPSubRev",
                          .icon = "Ap.ico",
                          .help = "UpdateAPSubRev",
                          .font = {.name = "Segoe UI", .size = 9},
                          .at = {0, 0, 460, 282},
                          .controls = std::move(controls)};
}();

// Shows the subcontract standing in the JCC buffer when the form is called; the class does not
// fetch that record itself. SetUp binds the controls, computes the figures and looks up the names,
// then Ready fills the invoice list from the same figures. The window is bound to members of this
// object, which must therefore outlive it.
class ReviewWindow : public ModuleWindow {
public:
    // ?OK is excluded from the use of Enter as Tab, so that Enter can still press it as the
    // default button.
    ReviewWindow()
        : ModuleWindow(kReviewWindow, {.enterAsTab = true,
                                       .enterTabExcluded = {"?OK"},
                                       .toolbar = false,
                                       .helpTopic = "html/AP_Subcontract_Review.htm#ap_review_button_screen",
                                       .editMenu = true}) {
        // Registered before SetUp runs, because showNames already fetches from APVENDOR, JCCODE
        // and JCHEADER there.
        files.Add(Relate.APDETPMT);
        files.Add(Access.APVENDOR);
        files.Add(Access.APINV);
        files.Add(Access.APDETAIL);
        files.Add(Access.JCCOD);
        files.Add(Access.JCCOH);
        files.Add(Access.JCCODE);
        files.Add(Access.JCHEADER);
    }

    Level TakeSelected() override {
        rt::ListBox& invoices = window.control("?InvoiceList").list();
        // listInvoices leaves the list with no row selected, which is 0, so the first row is
        // chosen when the list is entered. A row already selected is kept, and an empty list stays
        // at 0. This happens before the base class handles the event, so it sees the new
        // selection.
        if (window.event().control == control("?InvoiceList") && invoices.rowCount() > 0 && invoices.selected == 0)
            invoices.selected = 1;
        return ModuleWindow::TakeSelected();
    }

protected:
    Level SetUp() override {
        // Tested first: a refused request returns before anything is bound, computed or read.
        if (RefusedInsertOrDelete(OriginalRequest)) return Level::Notify;
        window.title = OriginalRequest == cl::ViewRecord ? "View Record" : "Subcontract Review";
        bindFigures();
        OkControl = control("?OK");
        CancelControl = control("?Cancel");
        // Assigned into the existing f_, whose members were bound just before, so the controls go
        // on referring to the right places. Binding a local result instead would leave them with
        // values that no longer exist.
        f_ = ReviewSubcontract();
        showNames();
        return Level::Benign;
    }

    // The invoice list grows with the window; the buttons keep to its corner.
    void WindowOpened() override {
        using cl::ResizePos;
        using cl::ResizeSize;
        // The sheet and the list in it stretch together; if only one did, the list would outgrow
        // its tab or leave it partly empty.
        for (const char* grows : {"?CurrentTab", "?InvoiceList"})
            resizer.SetStrategy(control(grows), {.width = ResizeSize::Stretch, .height = ResizeSize::Stretch});
        for (const char* button : {"?OK", "?Cancel", "?Help"})
            resizer.SetStrategy(control(button), {.x = ResizePos::FixFar, .y = ResizePos::FixFar});
    }

    // The figures were computed in SetUp, so the invoices are ready to be listed here without
    // reading the files again.
    void Ready() override { listInvoices(); }

    std::vector<OnAccepted> Accepted() override {
        return {{"?ViewSubcontract", [this] { viewSubcontract(); }}, {"?Help", [this] { pressHelp(); }}};
    }

private:
    void bindFigures() {
        // Covers the fields of the JCC record; the names and computed figures are bound one by one
        // below.
        BindFields(window, JCC);
        window.bind("?JCH:JobName", jobName_);
        window.bind("?JCD:Description", codeDescription_);
        window.bind("?VENDORNAME", vendorName_);
        window.bind("?PENDINGCHANGEORDERS", f_.pendingChangeOrders);
        window.bind("?WITHHELDRET", f_.withheld);
        window.bind("?BILLEDRET", f_.billedRetention);
        window.bind("?REMAININGRET", f_.remainingRetention);
        window.bind("?GROSSBILLED", f_.grossBilled);
        window.bind("?GROSSREMAINING", f_.grossRemaining);
        // One amount under two names: backcharges have a figure under "Not Paid" and one under
        // "Total", and both show the same value.
        window.bind("?BACKCHARGES", f_.backcharges);
        window.bind("?BACKCHARGES:2", f_.backcharges);
        const struct {
            BillingRow& row;
            const char* uses[4];
        } rows[] = {{f_.gross, {"?GTUNPAID", "?GTSCHEDULED", "?GTPAID", "?GTTOTAL"}},
                    {f_.retention,
                     {"?UNPAIDRETENTION", "?SCHEDULEDRETENTION", "?PAIDRETENTION", "?TOTALRETENTION"}},
                    {f_.net, {"?UNPAIDNET", "?SCHEDULEDNET", "?PAIDNET", "?TOTALNET"}},
                    {f_.retentionBilled, {"?UNPAIDRET", "?SCHEDULEDRET", "?PAIDRET", "?TOTALRET"}}};
        // Ties each row's four amounts to the names in the order of the columns. These lists
        // repeat the names in kReviewWindow, so a control renamed there must be renamed here.
        for (const auto& r : rows) {
            window.bind(r.uses[0], r.row.unpaid);
            window.bind(r.uses[1], r.row.scheduled);
            window.bind(r.uses[2], r.row.paid);
            window.bind(r.uses[3], r.row.total);
        }
    }

    // The subcontractor's, the job's and the cost code's names.
    void showNames() {
        // Each lookup clears the buffer, sets the key field and fetches; 0 means found. Clearing
        // first keeps values of an earlier record out of the key. The names are copied to members,
        // so later reads into these buffers do not change what the form shows.
        APV.CLEAR();
        APV.VendorID = JCC.VendorNo;
        // A vendor number not on file, 0 included if no such vendor exists, gives this text. A
        // missing job or cost code gives an empty name.
        vendorName_ = Access.APVENDOR.TryFetch(APV.key("KEYVENDORID")) == 0 ? APV.VendorName.str()
                                                                            : std::string("Not yet assigned");
        JCD.CLEAR();
        JCD.CostCode = JCC.CostCode.str();
        codeDescription_ = Access.JCCODE.TryFetch(JCD.key("KEYCOSTCODE")) == 0 ? JCD.Description.str() : "";
        JCH.CLEAR();
        JCH.JobID = JCC.JobID.str();
        jobName_ = Access.JCHEADER.TryFetch(JCH.key("KEYJOBID")) == 0 ? JCH.JobName.str() : "";
    }

    void listInvoices() {
        // Static, so the pictures are parsed on the first call and kept for later windows.
        static const rt::Picture id = rt::Picture::parse("@n_13"), text = rt::Picture::parse("@s20"),
                                 date = rt::Picture::parse("@d1b"), money = rt::Picture::parse("@n-21.2");
        rt::ListBox& list = window.control("?InvoiceList").list();
        // Emptied first, so that a repeated call replaces the rows and does not add them again.
        // Each row's nine cells must follow the order of the nine columns declared for
        // ?InvoiceList.
        list.rows.clear();
        for (const ReviewInvoice& i : f_.invoices)
            list.rows.push_back({{rt::format(i.record, id)},
                                 {rt::format(i.invoice, text)},
                                 {rt::format(static_cast<long long>(i.date), date)},
                                 {rt::format(i.gross, money)},
                                 {rt::format(i.retention, money)},
                                 {rt::format(i.backcharge, money)},
                                 {rt::format(i.net, money)},
                                 {rt::format(i.payments, money)},
                                 {rt::format(i.retentionReconciled, money)}});
        // No row is selected until the list is entered, when TakeSelected picks the first.
        list.selected = 0;
        // Shading works on the rows present, so it comes after they are filled and before the
        // window is drawn.
        cl::ShadeRows(list);
        window.display();
    }

    void viewSubcontract() {
        // The view takes its job and code from these globals, so both are set before the call. The
        // code passed is the entry mask the form displays, not the CostCode used to look up the
        // description.
        JOBFIELD = JCC.JobID.str();
        CODETYPEGROUPFIELD = JCC.EntryMask.str();
        VIEWSUBCONTRACT();
    }

    // Computed once per window; the controls and the invoice list both read from here.
    ReviewFigures f_;
    // The three lengths match the pictures of their controls: @s35, @s50 and @s30.
    rt::Text<35> vendorName_;
    rt::Text<50> jobName_;
    rt::Text<30> codeDescription_;
};

}  // namespace

}  // namespace vlmap

// The window's result is left in the global response, narrowed to one byte, since the procedure
// itself returns nothing.
void UpdateAPSubRev() { GLOBALRESPONSE = static_cast<uint8_t>(vlmap::ReviewWindow().Run()); }
