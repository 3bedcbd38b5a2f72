#pragma once
// The receivables lookups, in select mode (suite/standin/lookup.h): the
// caller primes the key in the buffer and reads the chosen row from it when
// GLOBALRESPONSE is 1.

// Customers: ARCUST by ARC:CustomerID.
void BROWSEARCUST();
// The contact master: CMMASTER by CMM:RecordID; the caller names itself in
// REPORTFILTER ("Called From APVendor").
void BROWSECMMASTER();
