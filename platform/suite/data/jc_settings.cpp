#include "suite/data/jc_settings.h"

const rt::Declaration& JCSETUPDeclaration() {
    using R = JCSETUPRecord;
    static const rt::Declaration declaration =
        rt::Declare<R>("JCSETUP", "JCS").field("JobIDLen", &R::JobIDLen).field("CostCodeLen", &R::CostCodeLen);
    return declaration;
}

thread_local rt::File<JCSETUPRecord> JCS(JCSETUPDeclaration());
