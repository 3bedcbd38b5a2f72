#pragma once
// The 1099 previews of one year of a vendor's 1099 history, which the
// vendor form opens by name: the APHIST record in its buffer, the vendor in
// the APVENDOR buffer, GLOBALREQUEST 2 (change) or 6 (view). GLOBALRESPONSE
// is 1 when the user saved the year; APV:Print1099Box then holds the box
// chosen, or 99 for amounts spread by hand, in the buffer only.

void Preview1099Misc();
void Preview1099Int();
