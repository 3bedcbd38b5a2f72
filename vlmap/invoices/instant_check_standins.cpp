#include "vlmap/invoices/instant_check_standins.h"

#include <string>

#include "suite/data/globals.h"
#include "suite/standin/registry.h"

void PrintAPChecks() {
    suite::standIn("PrintAPChecks", "APINVB",
                   {{"DECIMALVARIABLE", DECIMALVARIABLE.value().toText(0)},
                    {"REPORTFILTER", REPORTFILTER.str()},
                    {"ACCOUNTFIELD", ACCOUNTFIELD.str()},
                    {"DISABLEPRINTFROMPREVIEW", std::to_string(DISABLEPRINTFROMPREVIEW)}});
}

void PrintAlignmentAPCheck() { suite::standIn("PrintAlignmentAPCheck", ""); }

void LimitLienWaivers() { suite::standIn("LimitLienWaivers", "APLIEN"); }
