#pragma once
// The lists of the retention payment invoice form: the release lines with
// their earlier invoices (the released amount edited in place), the
// vendor's insurance, the invoice's attachments and its notes. The release
// lines, the attachments and the notes sort by their column headers; the
// release lines by the earlier invoice's number, date and gross (joined to
// each line) and by the amount released, not by the retention outstanding,
// which no stored field holds.

#include <cstdint>
#include <functional>
#include <vector>

#include "classlib/edit_in_place.h"
#include "runtime/date.h"
#include "runtime/decimal.h"
#include "runtime/text.h"
#include "vlmap/invoices/ret_release.h"
#include "vlmap/invoices/update_ap_inv_lists.h"

namespace vlmap {

// The numbers of the retention form's Run.
enum RetentionFormProcedure {
    kRetJobLookup = 1,
    kRetCostCodeLookup = 2,
    kRetAccountLookup = 3,
    kRetAccountLookup2 = 4,
    kRetJobLookup2 = 5,
    kRetCostCodeLookup2 = 6,
};

// The release lines: each row shows its earlier invoice (number, date,
// gross and retention outstanding, blank when it cannot be read), read with
// the line; reading the list sets the totals of the figures.
class ReleaseLines : public ShadedRows {
public:
    explicit ReleaseLines(RetentionFigures& figures) : figures_(figures) {}
    void ResetFromView() override;
    void SetQueueRecord() override;

    rt::Text<15> recInvNumber;
    rt::Date recInvDate = 0;
    rt::Dec<15, 2> recInvGross;
    rt::Dec<15, 2> retentionRemaining;
    rt::Text<1> blanker;

private:
    RetentionFigures& figures_;
};

// The "Reconciled" editor: when the editing ends the total is read again
// and the window told.
class ReconciledEditor : public cl::EditEntryClass {
public:
    void Kill() override;
    std::function<void()> edited;
};

class RetentionFormLists {
public:
    explicit RetentionFormLists(RetentionFigures& figures) : releases(figures) {}
    void Init(rt::Window& window, cl::WindowManager& manager, bool viewOnly);
    // The sortable headers: set up once the window is open, given every
    // event first (true when one took it), ended as the window closes.
    void InitHeaders(rt::Window& window);
    bool TakeHeaderEvent();
    void KillHeaders();

    ReleaseLines releases;
    ShadedRows insurance;
    ShadedRows attachments;
    InvoiceNotes notes;
    ReconciledEditor reconciled;
    cl::BrowseEIPManager releaseEditor;
    rt::Text<20> noteOwner;  // the invoice's id as the notes name it
    uint32_t vendor = 0;     // the vendor whose insurance shows

private:
    std::vector<HeaderSortedBrowse*> sorted();
};

}  // namespace vlmap
