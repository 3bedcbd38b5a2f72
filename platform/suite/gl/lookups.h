#pragma once
// The general-ledger lookups, in select mode (suite/standin/lookup.h): the
// caller primes the key in the buffer and reads the chosen row from it when
// GLOBALRESPONSE is 1.

// Accounts: GLMASTER by GLM:Account. REPORTFILTER may name the accounts the
// caller wants ("Accounts Payable", "Checking Accounts", "CreditCardsOnly",
// "Subcontracts Payable").
void BROWSEGLMASTER();
// Fiscal periods: GLFISCAL by GLF:FiscalPeriod.
void BROWSEGLFISCAL();
// Accounts-payable batches: APBATCH by APB:BatchID.
void SELECTAPBATCH();
