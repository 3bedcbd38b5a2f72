/*
 * Prints reports to PDF under scripts, in two ways: through the previewer into a named file, or
 * from a form-maker layout into the company's spool folder. The line builders make the script text
 * that RunReportPdf plays, and LoadFormat fills the buffers for a report that is run without its
 * browse. RunLayoutToSpool hands its arguments to the report through file-level variables and uses
 * SpoolWatch to find what the run printed.
 */
#include "host/demo_report_pdf.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "host/company.h"
#include "host/procedures.h"
#include "host/run.h"
#include "host/script.h"
#include "kits/pdf/document.h"
#include "runtime/files.h"
#include "runtime/text.h"
#include "suite/data/globals.h"
#include "suite/data/report_files.h"
#include "vlmap/formmaker/form_maker_start.h"

namespace host {

std::string PreviewToPdfLines(const std::string& pdf) {
    return R"(window "Generating Report"
window "Print Preview"
press ?Extra:2
press ?Close
file ")" + pdf + R"("
answer 2 "View PDF?"
window "Generating PDF"
)";
}

// The lines in the middle end with a newline, so the closing window line can follow them directly.
std::string PrintToPdfLines(const std::string& browse, const std::string& pdf) {
    return "window \"" + browse + "\"\npress ?Print\n" + PreviewToPdfLines(pdf) + "window \"" + browse +
           "\"\npress ?Close\n";
}

int RunReportPdf(const std::string& procedure, const std::string& text, const std::string& pdf,
                 const std::string& what, const std::vector<std::string>& commandLine) {
    std::printf("\nThe %s printed to a PDF under the script:\n%s\n", what.c_str(), text.c_str());
    Script script;
    readScript(text, script);
    // The scripts built above wait for the previewer, so it is forced on; the old setting is
    // restored before the code is looked at.
    const uint8_t preview = GLO.PRINTPREVIEW;
    GLO.PRINTPREVIEW = 1;
    const int code = runUnder(*findProcedure(procedure), script, commandLine);
    GLO.PRINTPREVIEW = preview;
    if (code != 0) return code;
    if (!std::filesystem::exists(rt::mapPath(pdf))) {
        std::fprintf(stderr, "the %s wrote no PDF\n", what.c_str());
        return 1;
    }
    std::printf("%s printed: %s\n", what.c_str(), rt::mapPath(pdf).c_str());
    return 0;
}

bool LoadFormat(std::uint32_t id) {
    if (!openAll({&APL})) return false;
    APL.CLEAR();
    // The key is set after CLEAR, which would wipe it; REPORTFILTER changes only once the format
    // was read.
    APL.LimitID = id;
    const int read = APL.GET(APL.key("KEYLIMITID"));
    closeAll({&APL});
    if (read != 0) return false;
    REPORTFILTER = std::to_string(id);
    return true;
}

int PdfPages(const std::string& pdf) {
    kits::pdf::Document document;
    return document.read(rt::mapPath(pdf)) == kits::pdf::kOk ? document.pageCount() : 0;
}

// The starting time is taken here, so the watch has to be made before the run whose files it
// should list.
SpoolWatch::SpoolWatch()
    : folder_(rt::mapPath(rt::CLIP(DATAPATH().str()) + "/Spool")),
      since_(std::filesystem::file_time_type::clock::now()) {}

int SpoolWatch::printSpooled() const {
    int count = 0;
    // Takes the error of a folder that does not exist; the loop then has no entries and the count
    // is 0 instead of an exception.
    std::error_code absent;
    for (const auto& entry : std::filesystem::directory_iterator(folder_, absent))
        if (entry.path().extension() == ".pdf" && entry.last_write_time() >= since_) {
            std::printf("  %s: %d page(s)\n", entry.path().filename().c_str(), PdfPages(entry.path().string()));
            ++count;
        }
    return count;
}

namespace {

// The layout and report of the run in progress, for the procedure's entry.
std::string spoolLayout;
void (*spoolReport)() = nullptr;
// The procedure's entry takes no arguments, so the layout and report wait in the two variables
// above, which must be set before runUnder.
void runSpoolLayout() { vlmap::formmaker::startFormMaker(spoolLayout, spoolReport); }

}  // namespace

int RunLayoutToSpool(const std::string& layout, const char* text, void (*report)(), const char* procedure,
                     const std::string& what, const std::vector<std::string>& commandLine) {
    spoolLayout = rt::CLIP(DATAPATH().str()) + "\\Forms\\" + layout;
    spoolReport = report;
    const std::string file = rt::mapPath(spoolLayout);
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    // A layout already in the folder is kept as it is; binary mode writes the text's line ends
    // unchanged.
    if (!std::filesystem::exists(file)) std::ofstream(file, std::ios::binary) << text;
    const std::string steps = "window \"Print Preview\"\npress ?Print\nprinter ok\n";
    std::printf("\nThe %s %s printed under the script:\n%s\n", what.c_str(), file.c_str(), steps.c_str());
    const SpoolWatch spool;
    Script script;
    readScript(steps, script);
    const Procedure run{procedure, runSpoolLayout, 0, what};
    const int code = runUnder(run, script, commandLine);
    // A script can play to its end without the report printing: code 0 with a response other than
    // 1 is answered as 1.
    if (code != 0 || GLOBALRESPONSE != 1) {
        std::fprintf(stderr, "the %s did not print\n", what.c_str());
        return code ? code : 1;
    }
    spool.printSpooled();
    return 0;
}

}  // namespace host
