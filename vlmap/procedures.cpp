#include "vlmap/procedures.h"

namespace vlmap {

const std::vector<suite::ProcedureTable>& exportedProcedures() {
    static const std::vector<suite::ProcedureTable> tables{frameProcedures, vendorProcedures, batchProcedures,
                                                           batchIoProcedures, invoiceProcedures, checkFormProcedures,
                                                           paymentProcedures, checkRunProcedures,
                                                           formMakerProcedures, voidProcedures};
    return tables;
}

}  // namespace vlmap
