#include "suite/jc/job_picker.h"

#include <string>

#include "classlib/requests.h"
#include "suite/data/call_log.h"
#include "suite/data/globals.h"
#include "suite/data/globals_queues.h"
#include "suite/standin/registry.h"

void SELECTJOBBYNAME() {
    suite::Call& call = suite::logCall("SELECTJOBBYNAME", {{"rows", std::to_string(RXQUEUE.records())},
                                                           {"GLO.INCREMENT", std::to_string(GLO.INCREMENT)}});
    bool chosen = false;
    if (RXQUEUE.records() > 0) {
        if (suite::Chooser chooser = suite::chooserFor(call.procedure)) {
            chooser(call.procedure);
            chosen = !RXQUEUE.RXLINE.empty();
        } else {
            chosen = suite::answer({call.procedure, "RXQUEUE", cl::SelectRecord});
        }
    }
    if (chosen)
        call.note("chosen", RXQUEUE.RXLINE.str());
    else
        RXQUEUE.RXLINE = "";
}
