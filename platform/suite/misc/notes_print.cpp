#include "suite/misc/notes_print.h"

#include <string>

#include "suite/data/call_log.h"
#include "suite/data/globals.h"
#include "suite/data/globals_queues.h"

void LIMITPRINTNOTES() {
    std::string notes;
    for (std::size_t i = 1; TAGQUE2.get(i); ++i) notes += (notes.empty() ? "" : ",") + std::to_string(TAGQUE2.TAGQUE2);
    suite::logCall("LIMITPRINTNOTES", {{"JOBFIELD", JOBFIELD.str()}, {"REPORTFILTER", REPORTFILTER.str()}, {"notes", notes}});
}
