#include "suite/misc/report_footer.h"

#include <string>

#include "suite/data/call_log.h"
#include "suite/data/globals_queues.h"
#include "suite/misc/limits_description.h"

void BUILDAPLIMITFOOTER() {
    std::string file;
    // The seed row only names the file: it is no parameter line of its own.
    if (RPTLIMITQ.get(1)) {
        file = RPTLIMITQ.RPTLIMITSTR.str();
        (void)RPTLIMITQ.remove();
    }
    suite::Call& call = suite::logCall("BUILDAPLIMITFOOTER", {{"limits file", file}});
    std::vector<std::string> lines = suite::limitsDescription(file);
    for (const std::string& line : lines) {
        RPTLIMITQ.RPTLIMITSTR = line;
        RPTLIMITQ.add();
    }
    call.note("lines", std::to_string(lines.size()));
}
