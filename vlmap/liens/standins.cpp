// The lien-waiver procedures not built yet. Each records its call with what
// it was handed and answers through the body a test or the host set for its
// name. A line goes when its procedure is built.

#include <string>

#include "kits/formmaker/runtime_report.h"
#include "suite/data/globals.h"
#include "suite/data/globals_queues.h"
#include "suite/standin/registry.h"
#include "vlmap/liens/services.h"
#include "vlmap/liens/waiver_printing.h"

namespace {

std::string tags() {
    std::string list;
    for (std::size_t k = 1; TAGQUE.get(k); ++k) list += std::to_string(TAGQUE.TAGQUE) + " ";
    return list;
}

void waiverForm(const char* name) {
    suite::standIn(name, "APLIEN",
                   {{"TAGQUE", tags()},
                    {"DECIMALVARIABLE", DECIMALVARIABLE.value().toText(0)},
                    {"REPLACEAPLIENDATE", std::to_string(vlmap::REPLACEAPLIENDATE)},
                    {"PRINTPREVIEW", std::to_string(GLO.PRINTPREVIEW)}});
}

}  // namespace

void PrintConditionalA() { waiverForm("PrintConditionalA"); }
void PrintConditionalB() { waiverForm("PrintConditionalB"); }
void PrintConditionalFinalA() { waiverForm("PrintConditionalFinalA"); }
void PrintConditionalFinalB() { waiverForm("PrintConditionalFinalB"); }
void PrintUnconditionalA() { waiverForm("PrintUnconditionalA"); }
void PrintUnconditionalB() { waiverForm("PrintUnconditionalB"); }
void PrintUnconditionalFinalA() { waiverForm("PrintUnconditionalFinalA"); }
void PrintUnconditionalFinalB() { waiverForm("PrintUnconditionalFinalB"); }
void PrintAPLienReleaseFM() {
    suite::standIn("PrintAPLienReleaseFM", "APLIEN",
                   {{"REPORTSEARCHPATH", FRB::REPORTSEARCHPATH.str()},
                    {"REPORTFILENAME", FRB::REPORTFILENAME.str()},
                    {"REPORTEDITACTION", std::to_string(FRB::REPORTEDITACTION.load())}});
}
