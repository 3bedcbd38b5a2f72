/*
 * Keeps the list's three totals equal to the sums of its rows: code changing the row at CurrentRow
 * calls takeOutOfTotals first and addToTotals afterwards, without moving CurrentRow in between, or
 * the totals drift.
 */
#include "vlmap/payments/ap_pay_select_state.h"

namespace vlmap {

void PaySelectState::takeOutOfTotals() {
    const PaySelectRow& row = current();
    list.TotalSelected = rt::Decimal(list.TotalSelected) - row.SQAMOUNTSELECTED;
    list.TotalOpenAmount = rt::Decimal(list.TotalOpenAmount) - row.SQOPENAMOUNT;
    list.TotalOpenRet = rt::Decimal(list.TotalOpenRet) - row.SQOPENRETENTION;
}

void PaySelectState::addToTotals() {
    const PaySelectRow& row = current();
    list.TotalSelected = rt::Decimal(list.TotalSelected) + row.SQAMOUNTSELECTED;
    list.TotalOpenAmount = rt::Decimal(list.TotalOpenAmount) + row.SQOPENAMOUNT;
    list.TotalOpenRet = rt::Decimal(list.TotalOpenRet) + row.SQOPENRETENTION;
}

}  // namespace vlmap
