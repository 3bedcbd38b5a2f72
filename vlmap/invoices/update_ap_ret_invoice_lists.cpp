/*
 * Fills and runs the lists on the retention payment invoice form: released lines, insurance,
 * attachments and notes. Init declares them once the window exists. From then on each release row
 * takes its first four columns from the earlier invoice it pays, and a reset of that list also
 * refreshes the form's figures. Column headers work on the lists that sorted() returns, so setup,
 * events and teardown cover the same set.
 */
#include "vlmap/invoices/update_ap_ret_invoice_lists.h"

#include <string>

#include "classlib/window_manager.h"
#include "runtime/window/window.h"
#include "suite/data/invoice_files.h"
#include "suite/data/relate.h"
#include "suite/data/vendor_files.h"
#include "vlmap/invoices/invoice_form_texts.h"
#include "vlmap/vendors/services.h"

namespace vlmap {

void ReleaseLines::ResetFromView() {
    RecalcTotalReconciled(figures_);
    ShadedRows::ResetFromView();
}

void ReleaseLines::SetQueueRecord() {
    const ReleaseRowView view = ReleasedInvoiceInBuffer(APDB.RecInvID);
    recInvNumber = view.number;
    recInvDate = view.date;
    recInvGross = view.gross;
    retentionRemaining = view.remaining;
    ShadedRows::SetQueueRecord();
    // Has to follow the base call, which fills the row from the fields set above. Columns count
    // from 1, so 1 to 4 are elements 0 to 3; column 5, the line's own AmtRec, stays visible.
    if (!view.found) {
        // An earlier invoice that cannot be read shows nothing of its own.
        for (int column = 1; column <= 4 && column <= int(QueueRow().size()); ++column)
            QueueRow()[std::size_t(column - 1)].text.clear();
    }
}

// The callback runs after the base class has ended the edit, whether or not the amount changed; an
// unset one is skipped.
void ReconciledEditor::Kill() {
    cl::EditEntryClass::Kill();
    if (edited) edited();
}

void RetentionFormLists::Init(rt::Window& window, cl::WindowManager& manager, bool viewOnly) {
    // InvoiceID limits the lines to this invoice, while the join follows RecInvID to the earlier
    // one.
    DeclareList(releases,
                {.list = "?List", .file = &Relate.APDETB, .key = APDB.key("KEYINVOICEID"),
                 .joins = {{&API, API.key("KEYINVOICEID"), {"APDB:RecInvID"}}},
                 .range = {ListRange(APDB.InvoiceID, APIB.InvoiceID)},
                 .fields = {{releases.recInvNumber, 1}, {releases.recInvDate, 2}, {releases.recInvGross, 3},
                            {releases.retentionRemaining, 4}, {APDB.AmtRec, 5}, {releases.blanker, 6},
                            {APDB.DetailID, 0}, {APDB.InvoiceID, 0}, {APDB.RecInvID, 0},
                            // what a row shows of its earlier invoice, read with the line
                            {API.InvoiceID, 0}, {API.InvoiceNo, 0}, {API.InvoiceDate, 0},
                            {API.ApprovedAmount, 0}, {API.Retention, 0}, {API.RetentionBillingsApplied, 0}},
                 .fileLoaded = true},
                window, manager);
    if (!viewOnly) {
        // Column 5 is where AmtRec stands in the field list above; the two must move together.
        releaseEditor.AddEditor(reconciled, 5);
        releases.SetEditManager(releaseEditor);
        releases.SetUpdateControls(0, window.number("?Reconcile"), 0);
    }

    DeclareList(insurance, InsuranceList("?List:2", vendor), window, manager);

    InitAttachmentList(attachments, window, "?ImageList", manager, "APInvB", APIB.InvoiceID, kRetentionFormTexts.attachmentForm);
    notes.Init(window, manager, noteOwner, kRetentionFormTexts.noteForm);
    if (!viewOnly) attachments.SetUpdateControls(0, window.number("?Change:3"), 0);
}

std::vector<HeaderSortedBrowse*> RetentionFormLists::sorted() { return {&releases, &attachments, &notes}; }

void RetentionFormLists::InitHeaders(rt::Window& window) {
    // One entry per list, in the order of sorted(), then one name per column. Release columns 4
    // and 6 are empty because they show a worked-out value and the blanker, not a file field.
    const std::vector<std::vector<std::string>> fields{
        {"API:InvoiceNo", "API:InvoiceDate", "API:ApprovedAmount", "", "APDB:AmtRec", ""},
        {"IMG:Caption", "IMG:ImageType"},
        {"", "NOTE:Date", "NOTE:Heading", "NOTE:Note"}};
    vlmap::InitHeaders(window, sorted(), fields);
}

bool RetentionFormLists::TakeHeaderEvent() { return vlmap::TakeHeaderEvent(sorted()); }

void RetentionFormLists::KillHeaders() { vlmap::KillHeaders(sorted()); }

}  // namespace vlmap
