/*
 * Defines the values invoice procedures hand to each other: the thread_local ones start at zero or
 * empty on each thread, while LastSubJobID is a single object.
 */
#include "vlmap/invoices/invoice_values.h"

namespace vlmap {

thread_local uint8_t RecalcDiscountPending = 0;
thread_local uint8_t ApportionTaxPending = 0;
thread_local uint8_t InsertLinePending = 0;
thread_local uint8_t SelectTaxPending = 0;
thread_local uint8_t RecalcAmountsPending = 0;
thread_local rt::Dec<15, 2> RemainingPOTax;
thread_local uint8_t LineFormOkFlag = 0;
thread_local rt::Text<1> PaperSwapMode;
thread_local uint32_t InstantCheckCoPayee = 0;
thread_local std::vector<rt::Text<40>> SerialNumberList;

suite::Shared<rt::Text<10>> LastSubJobID;

}  // namespace vlmap
