#include "suite/misc/report_export.h"

#include <string>
#include <vector>

#include "runtime/text.h"
#include "suite/data/call_log.h"
#include "suite/data/chosen_file.h"
#include "suite/data/globals.h"
#include "suite/data/globals_queues.h"

void REPORTEXPORT() {
    suite::Call& call = suite::logCall("REPORTEXPORT", {{"lines", std::to_string(RXQUEUE.records())}});
    std::vector<std::string> lines;
    for (std::size_t i = 1; RXQUEUE.get(i); ++i) lines.push_back(RXQUEUE.RXLINE.str());
    rt::FileDialog dialog;
    dialog.title = "Export Report To";
    dialog.fileName = "Report Export.txt";
    dialog.filter = "Text Files|*.txt|All Files|*.*";
    dialog.folder = rt::CLIP(DATAPATH().str());
    dialog.save = true;
    if (auto written = suite::writeLinesToChosenFile(dialog, lines)) call.note("file", *written);
}
