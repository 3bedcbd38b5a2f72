// BrowseErrQue: "Errors Were Encountered", the findings of a preview with
// their line numbers; Cancel clears ImportProceed.

#include "runtime/picture.h"
#include "suite/data/globals.h"
#include "vlmap/batches/import/batch_io.h"
#include "vlmap/frame/module_window.h"

namespace vlmap::batchio {

thread_local uint8_t ImportProceed = 1;
thread_local std::vector<ImportFinding> ImportErrorQueue;

namespace {

const rt::WindowDecl kErrorsWindow = [] {
    using enum rt::ControlKind;
    using rt::Align;
    return rt::WindowDecl{
        .title = "Errors Were Encountered",
        .procedure = "BrowseErrQue",
        .icon = "ap.ico",
        .font = {.name = "Segoe UI", .size = 9},
        .at = {0, 0, 320, 220},
        .controls = {
            {.kind = Prompt, .use = "?Explain",
             .text = "Some errors were encountered while reading the import file.  The errors are listed below:",
             .at = {8, 6, 304, 20}},
            {.kind = List, .use = "?List", .at = {8, 28, 304, 140},
             .columns = {{.header = "Record #", .width = 40, .align = Align::Right, .picture = "@n_6"},
                         {.header = "Error Description", .width = 250, .picture = "@s50"}}},
            {.kind = Prompt, .use = "?Question",
             .text = "Do you wish to proceed with the import, or cancel and fix the problems in the import file?",
             .at = {8, 172, 304, 20}},
            {.kind = Button, .use = "?Proceed", .text = "&Proceed", .at = {196, 198, 56, 14}},
            {.kind = Button, .use = "?Cancel", .text = "&Cancel", .at = {256, 198, 56, 14}},
        }};
}();

class ErrorsWindow : public ModuleWindow {
public:
    ErrorsWindow() : ModuleWindow(kErrorsWindow, {.toolbar = false, .autoSizeLists = {"?List"}}) {}

protected:
    void Ready() override {
        static const rt::Picture line = rt::Picture::parse("@n_6");
        rt::ListBox& list = window.control("?List").list();
        list.rows.clear();
        for (const ImportFinding& f : ImportErrorQueue)
            list.rows.push_back({{rt::format(f.EQRECORD, line)}, {f.EQDESCRIPTION.str()}});
        list.selected = list.rows.empty() ? 0 : 1;
    }

    std::vector<OnAccepted> Accepted() override {
        return {{"?Proceed", [this] { SetResponse(cl::RequestCompleted); }},
                {"?Cancel", [this] {
                     ImportProceed = 0;
                     SetResponse(cl::RequestCancelled);
                 }}};
    }
};

}  // namespace

}  // namespace vlmap::batchio

void BrowseErrQue() { GLOBALRESPONSE = static_cast<uint8_t>(vlmap::batchio::ErrorsWindow().Run()); }
