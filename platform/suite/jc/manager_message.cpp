#include "suite/jc/manager_message.h"

#include "runtime/window/user_port.h"
#include "suite/data/call_log.h"

void DISPLAYFORCEMANAGERMESSAGE() {
    suite::logCall("DISPLAYFORCEMANAGERMESSAGE");
    rt::MESSAGE("This report includes only the jobs that you manage.", "Job Manager Limit", rt::Icon::Information);
}
