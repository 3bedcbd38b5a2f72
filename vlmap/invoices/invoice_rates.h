#pragma once
// Rates and percents of the invoice forms.
//
// A rate or percent is a plain decimal number: one derived from two amounts
// keeps every place the division gives and has no upper bound, so it never
// fails, and an amount figured back from it is the amount it came from. A
// form shows it through its picture (rounded, or '#'s when wider); the
// entry keeps the value itself until the user types over it. A percent of
// a zero base is 0. An amount figured from a rate is rounded half away
// from zero to the cent.

#include "runtime/decimal.h"

namespace vlmap {

// `part` of `base` in percent, 0 for a zero base.
rt::Decimal PercentOf(const rt::Decimal& part, const rt::Decimal& base);
// `amount` × `ratePercent` / 100 to the cent.
rt::Decimal RateOf(const rt::Decimal& amount, const rt::Decimal& ratePercent);

}  // namespace vlmap
