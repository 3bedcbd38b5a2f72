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
    if (!view.found) {
        // An earlier invoice that cannot be read shows nothing of its own.
        for (int column = 1; column <= 4 && column <= int(QueueRow().size()); ++column)
            QueueRow()[std::size_t(column - 1)].text.clear();
    }
}

void ReconciledEditor::Kill() {
    cl::EditEntryClass::Kill();
    if (edited) edited();
}

void RetentionFormLists::Init(rt::Window& window, cl::WindowManager& manager, bool viewOnly) {
    releases.Init(window, window.number("?List"), Relate.APDETB, manager);
    releases.FileLoaded = true;
    releases.AddJoin(API, API.key("KEYINVOICEID"), {"APDB:RecInvID"});
    releases.AddSortOrder(APDB.key("KEYINVOICEID"));
    releases.AddRange(APDB.InvoiceID, APIB.InvoiceID);
    releases.AddField(releases.recInvNumber, 1);
    releases.AddField(releases.recInvDate, 2);
    releases.AddField(releases.recInvGross, 3);
    releases.AddField(releases.retentionRemaining, 4);
    releases.AddField(APDB.AmtRec, 5);
    releases.AddField(releases.blanker, 6);
    releases.AddField(APDB.DetailID, 0);
    releases.AddField(APDB.InvoiceID, 0);
    releases.AddField(APDB.RecInvID, 0);
    // What a row shows of its earlier invoice, read with the line.
    releases.AddField(API.InvoiceID, 0);
    releases.AddField(API.InvoiceNo, 0);
    releases.AddField(API.InvoiceDate, 0);
    releases.AddField(API.ApprovedAmount, 0);
    releases.AddField(API.Retention, 0);
    releases.AddField(API.RetentionBillingsApplied, 0);
    if (!viewOnly) {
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
    const std::vector<std::vector<std::string>> fields{
        {"API:InvoiceNo", "API:InvoiceDate", "API:ApprovedAmount", "", "APDB:AmtRec", ""},
        {"IMG:Caption", "IMG:ImageType"},
        {"", "NOTE:Date", "NOTE:Heading", "NOTE:Note"}};
    vlmap::InitHeaders(window, sorted(), fields);
}

bool RetentionFormLists::TakeHeaderEvent() { return vlmap::TakeHeaderEvent(sorted()); }

void RetentionFormLists::KillHeaders() { vlmap::KillHeaders(sorted()); }

}  // namespace vlmap
