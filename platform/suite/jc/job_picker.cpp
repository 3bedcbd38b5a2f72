#include "suite/jc/job_picker.h"

#include <string>

#include "runtime/window/user_port.h"
#include "suite/data/call_log.h"
#include "suite/data/globals.h"
#include "suite/data/globals_queues.h"

namespace {

// A row as a menu item: "|" would split it, and a leading "-", "~" or "+"
// would read as a separator or a mark.
std::string menuItem(std::string text) {
    for (char& c : text)
        if (c == '|') c = '/';
    if (!text.empty() && (text[0] == '-' || text[0] == '~' || text[0] == '+')) text.insert(0, " ");
    return text;
}

}  // namespace

void SELECTJOBBYNAME() {
    suite::Call& call = suite::logCall("SELECTJOBBYNAME", {{"rows", std::to_string(RXQUEUE.records())},
                                                           {"GLO.INCREMENT", std::to_string(GLO.INCREMENT)}});
    std::string items;
    for (std::size_t i = 1; RXQUEUE.get(i); ++i) items += (i > 1 ? "|" : "") + menuItem(RXQUEUE.RXLINE.str());
    int chosen = items.empty() ? 0 : rt::POPUP(items);
    if (chosen > 0 && RXQUEUE.get(std::size_t(chosen))) {
        call.note("chosen", RXQUEUE.RXLINE.str());
        return;
    }
    RXQUEUE.RXLINE = "";
}
