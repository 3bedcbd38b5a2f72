// The retention payment invoice form's lists, driven by the scripted user:
// sorting by column headers, the "Reconciled" amount edited in place with
// the arrows and by leaving the list, and the attachment preview.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "classlib/requests.h"
#include "ret_fixture.h"
#include "runtime/window/keys.h"
#include "runtime/window/window.h"
#include "suite/data/invoice_files.h"
#include "suite/data/vendor_files.h"
#include "suite/misc/attachments.h"
#include "support/picture_file.h"
#include "vlmap/vendors/vendor_attachments.h"

namespace invoicetest {
namespace {

using Texts = std::vector<std::string>;

class RetentionFormLists : public RetentionForm {
protected:
    // The texts of column `column` of list `use`, top to bottom, unpadded.
    static Texts column(rt::Window& w, const char* use, int column) {
        Texts texts;
        for (const rt::ListRow& row : w.control(use).list().rows) {
            const std::string& cell = row.at(std::size_t(column - 1)).text;
            texts.push_back(rt::CLIP(rt::LEFT(cell, cell.size())));
        }
        return texts;
    }
    static std::function<void(rt::Window&)> listShows(const char* use, int col, Texts want) {
        return [use, col, want](rt::Window& w) { EXPECT_EQ(column(w, use, col), want) << use; };
    }
    static void addNote(uint32_t id, const char* heading) {
        add(NOTE, [&] {
            NOTE.RecordID = id;
            NOTE.FileName = "APInvB";
            NOTE.EntityID = std::to_string(kRetInvoice);
            NOTE.Heading = heading;
        });
    }
    static void addImage(uint32_t id, const char* caption, const std::string& file = "") {
        ASSERT_EQ(IMG.OPEN(), 0);
        IMG.CLEAR();
        IMG.RecordID = id;
        IMG.Type = "APInvB";
        IMG.NumericID = kRetInvoice;
        IMG.Caption = caption;
        IMG.ImageType = file.empty() ? "PDF" : "Bitmap";
        IMG.FileName = file;
        ASSERT_EQ(IMG.ADD(), 0);
        if (!file.empty()) {
            EXPECT_TRUE(STOREIMAGEFILE());
        }
        IMG.CLOSE();
    }
};

// A stored invoice releasing 300.00, 100.00 and 50.00 of invoices E-1, E-2
// and E-3, with three notes and two attachments, sorted by each list's
// headers; the retention column does not sort, Shift+click gives a list its
// own order back.
TEST_F(RetentionFormLists, TheReleaseNotesAndAttachmentListsSortByTheirHeaders) {
    storedInvoice("300.00");
    addRelease(2, "100.00");
    addRelease(3, "50.00");
    addNote(1, "Call");
    addNote(2, "Approve");
    addNote(3, "Billing");
    addImage(1, "lien.pdf");
    addImage(2, "approval.pdf");
    struct Click {
        int tab;
        const char* list;
        int column;
        int modifiers;
        int shown;  // the column looked at
        Texts want;
    };
    const Click clicks[] = {
        {2, "?List", 5, 0, 1, {"E-3", "E-2", "E-1"}},          // reconciled, ascending
        {2, "?List", 5, 0, 1, {"E-1", "E-2", "E-3"}},          // and descending
        {2, "?List", 1, 0, 1, {"E-1", "E-2", "E-3"}},          // invoice number
        {2, "?List", 1, 0, 1, {"E-3", "E-2", "E-1"}},          // descending
        {2, "?List", 4, 0, 1, {"E-3", "E-2", "E-1"}},          // retention: no sort
        {2, "?List", 1, rt::keys::Shift, 1, {"E-1", "E-2", "E-3"}},
        {6, "?ImageList", 1, 0, 1, {"approval.pdf", "lien.pdf"}},
        {7, "?NoteList", 3, 0, 3, {"Approve", "Billing", "Call"}},
        {7, "?NoteList", 3, 0, 3, {"Call", "Billing", "Approve"}},
    };
    user.window(kChangingRetention)
        .choose("?Sheet1", 2)
        .inspect(listShows("?List", 1, {"E-1", "E-2", "E-3"}))
        .choose("?Sheet1", 6)
        .inspect(listShows("?ImageList", 1, {"lien.pdf", "approval.pdf"}));
    for (const Click& c : clicks)
        user.choose("?Sheet1", c.tab)
            .click(c.list, {.row = 0, .column = c.column, .modifiers = c.modifiers})
            .inspect(listShows(c.list, c.shown, c.want));
    user.inspect([](rt::Window& w) {
            EXPECT_EQ(w.control("?NoteList").list().columns[2].header, "Heading[-]");
            EXPECT_EQ(w.control("?List").list().columns[3].header, "Retention");
        })
        .press("?Cancel");
    run(cl::ChangeRecord, kRetInvoice);
    EXPECT_EQ(released(), (std::vector<std::string>{"300.00", "100.00", "50.00"}));
}

// Up saves the cell and edits the row above; leaving the list saves too,
// and "Total Reconciled:" follows.
TEST_F(RetentionFormLists, ReconciledIsSavedByUpArrowAndByLeavingTheList) {
    contract();
    user.type("?ThisInvoiceAmount", "950.00")
        .choose("?Sheet1", 2)
        .choose("?List", 3)
        .press("?Reconcile")
        .inspect(typeInCell("299.00"))
        .key(rt::keys::Up)
        .inspect([](rt::Window& w) { EXPECT_EQ(w.control(w.focus()).useName(), rt::cellUseName("?List", 2, 5)); })
        .inspect(typeInCell("249.00"))
        .press("?APIB:InvoiceNo")
        .inspect(listShows("?List", 5, {"400.00", "249.00", "299.00"}));
    shows("?TotalRec", "948.00");
    user.press("?Cancel");
    run();
    EXPECT_TRUE(lines().empty());
}

// The preview shows the stored copy of a picture, fitted into the tab's
// picture area with its proportions kept: a 400 × 300 picture in an area
// 200 wide and 300 high shows 200 × 150 at the area's left edge, centred
// down; in the form's own, lower area it takes the full height.
TEST_F(RetentionFormLists, ThePreviewShowsTheStoredCopyFittedIntoItsArea) {
    EXPECT_EQ(vlmap::FitPreview(400, 300, {10, 20, 200, 300}, 0), (rt::Bounds{10, 95, 200, 150}));
    storedInvoice("300.00");
    addImage(1, "site.png", vlmtest::writePicture(dir.file("site.png"), 400, 300));
    rt::Bounds area;
    user.window(kChangingRetention)
        .inspect([&](rt::Window& w) { area = w.control("?Image").bounds(); })
        .choose("?Sheet1", 6)
        .click("?ImageList", {.row = 1})
        .inspect([&](rt::Window& w) {
            const rt::Control& image = w.control("?Image");
            EXPECT_FALSE(image.hidden);
            EXPECT_EQ(std::filesystem::path(image.text).filename().string().substr(0, 3), "IMG") << image.text;
            const int width = 400 * area.height / 300;
            EXPECT_EQ(image.bounds(), (rt::Bounds{area.x + (area.width - width) / 2, area.y, width, area.height}));
        })
        .press("?Cancel");
    run(cl::ChangeRecord, kRetInvoice);
}

}  // namespace
}  // namespace invoicetest
