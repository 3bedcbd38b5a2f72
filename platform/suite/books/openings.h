#pragma once
// Opening balances, which no posting wrote, are declared beside the company
// database in this file: one line per account and fiscal period,
// "account,period,balance" with debits positive ("1000,12,250000.00"). The
// books builder writes it; the books audit reads it.

namespace books {

inline constexpr const char* kOpeningBalancesFile = "opening-balances.csv";

}  // namespace books
