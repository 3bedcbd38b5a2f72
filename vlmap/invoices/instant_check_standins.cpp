#include "vlmap/invoices/instant_check_standins.h"

#include "suite/standin/registry.h"

void LimitLienWaivers() { suite::standIn("LimitLienWaivers", "APLIEN"); }
