#include "host/demo_report_pdf.h"

#include <cstdio>
#include <filesystem>

#include "host/procedures.h"
#include "host/run.h"
#include "host/script.h"
#include "kits/pdf/document.h"
#include "runtime/files.h"
#include "suite/data/globals.h"

namespace host {

std::string PrintToPdfLines(const std::string& browse, const std::string& pdf) {
    return "window \"" + browse + R"("
press ?Print
window "Generating Report"
window "Print Preview"
press ?Extra:2
press ?Close
file ")" + pdf + R"("
answer 2 "View PDF?"
window "Generating PDF"
window ")" + browse + R"("
press ?Close
)";
}

int RunReportPdf(const std::string& procedure, const std::string& text, const std::string& pdf,
                 const std::string& what, const std::vector<std::string>& commandLine) {
    std::printf("\nThe %s printed to a PDF under the script:\n%s\n", what.c_str(), text.c_str());
    Script script;
    readScript(text, script);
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

int PdfPages(const std::string& pdf) {
    kits::pdf::Document document;
    return document.read(rt::mapPath(pdf)) == kits::pdf::kOk ? document.pageCount() : 0;
}

}  // namespace host
