// The routines and procedures payment selection calls that are not built
// yet. Each records its call with the invoice it was handed; a procedure
// answers through the body a test or the host set for its name (cancelled
// without one). A line goes when its routine or procedure is built.

#include <string>

#include "suite/data/call_log.h"
#include "vlmap/payments/ap_pay_select_routines.h"

namespace vlmap {
namespace {

void routineStandIn(const char* routine, const PaySelectState& state) {
    const int row = state.CurrentRow ? state.CurrentRow : state.list.highlighted;
    suite::logCall(routine, {{"SQINVOICEID", row > 0 && row <= state.list.count()
                                                   ? std::to_string(state.list.rows[std::size_t(row - 1)].SQINVOICEID)
                                                   : ""}});
}

}  // namespace

void SelectByEft(PaySelectState& state) { routineStandIn("SelectByEft", state); }
void SelectAllInvoices(PaySelectState& state) { routineStandIn("SelectAllInvoices", state); }
void DeselectAllInvoices(PaySelectState& state) { routineStandIn("DeselectAllInvoices", state); }

}  // namespace vlmap
