#pragma once
// The equipment lookups, in select mode (suite/standin/lookup.h): the caller
// primes the key in the buffer and reads the chosen row from it when
// GLOBALRESPONSE is 1.

// Equipment: EQHEADER by EQH:EquipmentID.
void BROWSEEQHEADER();
// The cost categories of the equipment in EQUIPFIELD: EQCOST by equipment
// and category.
void BROWSEEQCOST();
