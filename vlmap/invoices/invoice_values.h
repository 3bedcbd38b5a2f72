#pragma once
// The values invoice entry keeps between its procedures.
//
// Hand-overs from one procedure to the next (the line form's requests to the
// trade form, the tax still to spread, the paper swap's mode, the co-payee of
// an instant check, the serial numbers of the line's item) belong to the
// thread that runs them: two users entering invoices on two threads never
// recalculate each other's forms.
//
// What the forms remember from one invoice to the next (the date, the pay
// type, the job) is the batches' (vlmap/batches/entry_values.h): the batch
// browse primes it from the batch.

#include <cstdint>
#include <vector>

#include "runtime/date.h"
#include "runtime/decimal.h"
#include "runtime/text.h"
#include "suite/data/shared_value.h"

namespace vlmap {

// ---- Per thread: requests the line form leaves for the trade form ---------

extern thread_local uint8_t RecalcDiscountPending;  // recompute the discount
extern thread_local uint8_t ApportionTaxPending;    // spread the tax over the lines again
extern thread_local uint8_t InsertLinePending;      // open the next line of a repeated insert
extern thread_local uint8_t SelectTaxPending;       // move on to the tax field
extern thread_local uint8_t RecalcAmountsPending;   // recompute the invoice's amounts

// The purchase-order tax still to bill on this invoice; 0 none.
extern thread_local rt::Dec<15, 2> RemainingPOTax;
// 1 once the OK button of a line form was touched; the invoice form clears it.
extern thread_local uint8_t LineFormOkFlag;
// "C" asks for check stock, "P" for plain paper (SwapPaperWindowAP).
extern thread_local rt::Text<1> PaperSwapMode;
// The co-payee chosen for an instant check; 0 none.
extern thread_local uint32_t InstantCheckCoPayee;
// The serial numbers of the line's item that can be picked, in ascending order.
extern thread_local std::vector<rt::Text<40>> SerialNumberList;

// ---- Module-wide: what the next invoice starts from -------------------------

// The last job accepted on the subcontract form, which primes its next new
// invoice; cleared when the form closes.
extern suite::Shared<rt::Text<10>> LastSubJobID;

}  // namespace vlmap
