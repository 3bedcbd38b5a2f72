#pragma once
// The 1099 previews of one year of a vendor's 1099 history, until the 1099
// forms are built: stand-ins that record their call with the vendor and the
// year in the buffers and answer through the body set for their name
// (suite/standin/registry.h), cancelled without one. GLOBALREQUEST is 2;
// GLOBALRESPONSE 1 when the user saved the year.

void Preview1099Misc();
void Preview1099Int();
