// ExportAPInv: "Accounts Payable Invoice Export", the batch in the APBATCH
// buffer written to a text file the user names, shown in the text viewer
// when asked.

#include <cstdlib>

#include "runtime/files.h"
#include "runtime/window/output_name.h"
#include "runtime/window/user_port.h"
#include "suite/data/access.h"
#include "suite/data/globals.h"
#include "suite/data/invoice_files.h"
#include "vlmap/batches/import/batch_io.h"
#include "vlmap/batches/import/export_file.h"
#include "vlmap/frame/module_window.h"

namespace vlmap::batchio {

namespace {

using cl::Level;

const rt::OutputMark kExported{"an earlier export of invoices", "ExportAPInv"};

const rt::WindowDecl kExportWindow = [] {
    using enum rt::ControlKind;
    return rt::WindowDecl{
        .title = "Accounts Payable Invoice Export",
        .procedure = "ExportAPInv",
        .icon = "ap.ico",
        .font = {.name = "Segoe UI", .size = 9},
        .at = {0, 0, 300, 110},
        .controls = {
            {.kind = Prompt, .use = "?Explain",
             .text = "This will create a text file containing the invoices in the highlighted batch.  Please "
                     "indicate a filename for the export file.",
             .at = {8, 8, 284, 30}},
            {.kind = Entry, .use = "?FileName", .at = {8, 44, 260, 11}, .picture = "@s255"},
            {.kind = Button, .use = "?LookupFile", .text = "...", .at = {272, 43, 20, 13}},
            {.kind = Check, .use = "?Preview", .text = "Preview the text file before closing", .at = {8, 62, 200, 10}},
            {.kind = Button, .use = "?Proceed", .text = "&Proceed", .at = {176, 88, 56, 14}},
            {.kind = Button, .use = "?Cancel", .text = "&Cancel", .at = {236, 88, 56, 14}},
        }};
}();

class ExportWindow : public ModuleWindow {
public:
    ExportWindow()
        : ModuleWindow(kExportWindow, {.enterAsTab = true, .enterTabExcluded = {"?Proceed"}, .toolbar = false,
                                       .autoEntry = {"?FileName"}}) {
        files.Add(Access.APINVB);
        files.Add(Access.APDETB);
    }

protected:
    Level SetUp() override {
        window.bind("?FileName", fileName_);
        window.bind("?Preview", preview_);
        OkControl = 0;
        CancelControl = control("?Cancel");
        return Level::Benign;
    }

    std::vector<Lookup> Lookups() override { return {{.button = "?LookupFile", .entry = "?FileName"}}; }

    std::vector<OnAccepted> Accepted() override {
        return {{"?LookupFile", [this] { chooseFile(); }}, {"?Proceed", [this] { proceed(); }}};
    }

private:
    void chooseFile() {
        window.update();
        auto chosen = rt::FILEDIALOG({.title = "Indicate an Export Filename", .fileName = fileName_.str(),
                                      .filter = "Text Files|*.txt|All Files|*.*", .save = true});
        if (chosen) {
            fileName_ = *chosen;
            window.display();
        }
    }

    void proceed() {
        window.update();
        if (fileName_.str().empty()) {
            window.select(control("?FileName"));
            return;
        }
        if (!rt::outputNameAccepted(fileName_.str(), kExported, "Export")) return;
        rt::SETCURSOR("wait");
        ExportOutcome outcome = exportBatch(APB.BatchID, fileName_.str(), GENERIC() != 0);
        rt::SETCURSOR();
        for (const std::string& problem : outcome.problems) rt::MESSAGE(problem);
        if (outcome.skipped == 1)
            rt::MESSAGE("The export program skipped 1 invoice that was marked as pre-paid.", "Invoice Skipped",
                        rt::Icon::Information);
        else if (outcome.skipped > 1)
            rt::MESSAGE("The export program skipped " + std::to_string(outcome.skipped) +
                            " invoices that were marked as pre-paid.",
                        "Invoices Skipped", rt::Icon::Information);
        if (!outcome.saved) return;
        rt::recordOutput(fileName_.str(), kExported);
        if (preview_ == 0) {
            rt::MESSAGE("Export Process Complete");
            return;
        }
        try {
            rt::runProgram({TextViewerProgram(), fileName_.str()});
        } catch (const rt::FileError& e) {
            rt::MESSAGE(e.what(), "Preview", rt::Icon::Exclamation);
        }
    }

    rt::Text<255> fileName_;
    uint8_t preview_ = 1;
};

}  // namespace

std::string TextViewerProgram() {
    const char* configured = std::getenv("VLM_TEXT_VIEWER");
    return configured && *configured ? configured : "xdg-open";
}

}  // namespace vlmap::batchio

void ExportAPInv() { GLOBALRESPONSE = static_cast<uint8_t>(vlmap::batchio::ExportWindow().Run()); }
