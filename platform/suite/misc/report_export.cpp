#include "suite/misc/report_export.h"

#include <string>

#include "classlib/error_class.h"
#include "runtime/text.h"
#include "suite/data/call_log.h"
#include "suite/data/chosen_file.h"
#include "suite/data/globals.h"
#include "suite/data/globals_queues.h"

void REPORTEXPORT() {
    suite::Call& call = suite::logCall("REPORTEXPORT", {{"lines", std::to_string(RXQUEUE.records())}});
    rt::FileDialog dialog;
    dialog.title = "Export Report To";
    dialog.fileName = "Report Export.txt";
    dialog.filter = "Text Files|*.txt|All Files|*.*";
    dialog.folder = rt::CLIP(DATAPATH().str());
    dialog.save = true;
    // The lines are read back as they are written: a long report's are
    // never all in memory.
    const auto line = [](std::size_t i) { return RXQUEUE.get(i + 1) ? RXQUEUE.RXLINE.str() : std::string(); };
    // Its earlier file is the export of the report running (the procedure
    // named on the thread), no other's.
    const rt::OutputMark mark{"an earlier export of this report", cl::currentErrors().GetProcedureName()};
    if (auto written = suite::writeLinesToChosenFile(dialog, mark, RXQUEUE.records(), line))
        call.note("file", *written);
}
