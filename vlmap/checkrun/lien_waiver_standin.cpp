/*
 * Passes the call on to suite::standIn under its own name.
 */
#include "vlmap/checkrun/lien_waiver_standin.h"

#include "suite/standin/registry.h"

void LimitLienWaivers() { suite::standIn("LimitLienWaivers", "APLIEN"); }
