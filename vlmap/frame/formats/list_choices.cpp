/*
 * Answers whether a key is on file by priming a cleared buffer and fetching by that key, and runs
 * the lookups through the shared request and response globals. A row counts as chosen only when
 * the lookup reports completion.
 */
#include "vlmap/frame/formats/list_choices.h"

#include "classlib/requests.h"
#include "runtime/text.h"
#include "suite/ar/lookups.h"
#include "suite/data/access.h"
#include "suite/data/gl_files.h"
#include "suite/data/globals.h"
#include "suite/data/jc_files.h"
#include "suite/data/receivable_files.h"
#include "suite/gl/lookups.h"
#include "suite/jc/lookups.h"

namespace vlmap {

namespace {

bool selected(void (*lookup)()) {
    // Set before the call, since the lookup takes no argument.
    GLOBALREQUEST = cl::SelectRecord;
    lookup();
    return GLOBALRESPONSE == cl::RequestCompleted;
}

}  // namespace

bool JobOnFile(const rt::Text<10>& job) {
    JCH.CLEAR();
    JCH.JobID = job;
    return Access.JCHEADER.TryFetch(JCH.key("KEYJOBID")) == 0;
}

bool SelectJob() { return selected(BROWSEJCHEADER); }

bool SelectAccount() { return selected(BROWSEGLMASTER); }

bool CustomerOnFile(std::uint32_t customer) {
    ARC.CLEAR();
    ARC.CustomerID = customer;
    return ARC.GET(ARC.key("KEYCUSTOMERID")) == 0;
}

bool SelectCustomer() { return selected(BROWSEARCUST); }

}  // namespace vlmap
