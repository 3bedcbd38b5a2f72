#include "vlmap/checkrun/account_format.h"

#include "suite/data/access.h"
#include "suite/data/gl_files.h"
#include "suite/data/globals.h"
#include "suite/data/system_files.h"
#include "vlmap/checkforms/services.h"
#include "vlmap/checkrun/run_globals.h"

namespace vlmap {

void loadAccountCheckFormat() {
    GLBK.Account = ACCOUNTFIELD;
    if (Access.GLBANK.TryFetch(GLBK.key("KEYACCOUNT")) == 0 && GLBK.CheckFormat != "Default") {
        CheckFormatCode = GLBK.CheckFormat;
        FormMakerFile = GLBK.FormMakerFile;
    } else {
        CheckFormatCode = SYS.CheckFormat;
        FormMakerFile = SYS.FormMakerFile;
    }
}

}  // namespace vlmap
