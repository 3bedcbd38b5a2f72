// AttachCheckPDFs: "Storing Check Images ...", after the check run's posting.
// Every ledger line of the posting's journal that carries a check number
// whose PDF the run's print driver wrote (its own list, never a file that
// merely has the name) gets an attachment row, and the
// attachment store takes the files in; a file is deleted only when its row
// was inserted and the store answered that it stored the range.

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "runtime/date.h"
#include "runtime/files.h"
#include "runtime/store/errors.h"
#include "runtime/text.h"
#include "runtime/window/user_port.h"
#include "suite/data/access.h"
#include "suite/data/gl_files.h"
#include "suite/data/globals.h"
#include "suite/data/vendor_files.h"
#include "suite/misc/attachments.h"
#include "suite/misc/posting.h"
#include "vlmap/checkrun/check_pdf_files.h"
#include "vlmap/checkrun/print_procedures.h"
#include "vlmap/frame/module_window.h"
#include "vlmap/frame/row_reads.h"

namespace vlmap {
namespace {

const rt::WindowDecl kStoringWindow = [] {
    using enum rt::ControlKind;
    return rt::WindowDecl{
        .title = "Storing Check Images ...",
        .procedure = "AttachCheckPDFs",
        .icon = "ap.ico",
        .font = {.name = "Segoe UI", .size = 9},
        .at = {0, 0, 160, 30},
        .controls = {
            {.kind = Prompt, .use = "?Storing", .text = "Storing the check images ...", .at = {10, 10, 140, 10}},
        }};
}();

// The attachment store's closing row of a range: "first:last" in its range
// text, no file of its own.
bool insertClosingRow(uint32_t first, uint32_t last) {
    if (Access.IMAGES.TryPrimeAutoInc() != 0) {
        rt::MESSAGE(rt::CLIP(rt::ERROR()) + " Autoincrementing Images");
        return false;
    }
    const uint32_t id = IMG.RecordID;
    IMG.CLEAR();
    IMG.RecordID = id;
    IMG.RangeText = std::to_string(first) + ":" + std::to_string(last);
    if (IMG.ADD() != 0) {
        Access.IMAGES.CancelAutoInc();
        rt::MESSAGE("Error Inserting Images");
        return false;
    }
    return true;
}

class StoringCheckImages : public ModuleWindow {
public:
    StoringCheckImages() : ModuleWindow(kStoringWindow, {.toolbar = false}) {
        files.Add(Access.APVENDOR);
        files.Add(Access.GLTRANS);
        files.Add(Access.IMAGES);
    }

protected:
    void Ready() override {
        rt::SETCURSOR("wait");
        attachJournal();
        dropUnfiled();
        if (first_ != 0 && insertClosingRow(first_, last_) && STOREIMAGEFILE()) deleteStored();
        rt::SETCURSOR();
        SetResponse(cl::RequestCompleted);
    }

private:
    // The ledger lines of the journal this thread's posting answered (not
    // the company's last, which another user may have posted since), in key
    // order; once only, so a second filing files nothing twice.
    void attachJournal() {
        const rt::Decimal journal(int64_t(std::exchange(suite::PostedJournal, 0)));
        if (journal.isZero()) return;
        GLT.CLEAR();
        GLT.JournalNo = journal;
        GLT.SET(GLT.key("KEYJOURNALNO"), GLT.key("KEYJOURNALNO"));
        while (RowRead(GLT.NEXT()) && GLT.JournalNo.value() == journal) {
            const std::string number = rt::CLIP(GLT.CheckNo.str());
            if (number.empty()) continue;
            const bool voucher = number.starts_with("EFT");
            const std::string file = checkpdf::checkFile(number, voucher);
            // Only what this run's print wrote: a file of the same name left by
            // another account's check or an earlier print is not this check's.
            if (file.empty() || !checkpdf::remembered(file) || !rt::fileExists(file)) continue;
            attach(file, number, voucher);
        }
    }

    void attach(const std::string& file, const std::string& number, bool voucher) {
        if (Access.IMAGES.TryPrimeAutoInc() != 0) {
            rt::MESSAGE(rt::CLIP(rt::ERROR()) + " Autoincrementing Images");
            return;
        }
        const uint32_t id = IMG.RecordID;
        if (first_ == 0) first_ = id;
        last_ = id;
        APV.VendorID = GLT.VendorID;
        if (Access.APVENDOR.TryFetch(APV.key("KEYVENDORID")) != 0) APV.VendorName = "";
        IMG.CLEAR();
        IMG.RecordID = id;
        IMG.Type = "GLTrans";
        IMG.NumericID = GLT.RecordID;
        IMG.Caption = (voucher ? "Voucher #" : "Check #") + number + ", Vendor (" + std::to_string(GLT.VendorID) +
                      ") " + rt::CLIP(APV.VendorName.str());
        IMG.ImageType = "PDF";
        IMG.FileName = file;
        IMG.FileDate = rt::TODAY();
        IMG.FileTime = rt::CLOCK();
        if (IMG.ADD() != 0) {
            Access.IMAGES.CancelAutoInc();
            rt::MESSAGE("Error Inserting Images");
            return;
        }
        attached_.push_back(file);
    }

    // The run's files that no posted check took (a spoiled check's, printed
    // again under another number, and the pass files, which are never filed)
    // go at once: they carry bank numbers and wait for nothing.
    void dropUnfiled() {
        for (const std::string& file : checkpdf::rememberedFiles()) {
            if (std::find(attached_.begin(), attached_.end(), file) != attached_.end()) continue;
            if (checkpdf::removeIfPresent(file)) checkpdf::forget(file);
        }
    }

    // The store took every file of the range in: the run's files may go.
    void deleteStored() {
        for (const std::string& file : attached_) {
            checkpdf::removeIfPresent(file);
            checkpdf::forget(file);
        }
    }

    uint32_t first_ = 0, last_ = 0;
    std::vector<std::string> attached_;
};

}  // namespace
}  // namespace vlmap

void AttachCheckPDFs() { vlmap::StoringCheckImages().Run(); }
