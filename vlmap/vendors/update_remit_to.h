#pragma once
// UpdateRemitTo: one remit-to address of a vendor (an ARSHIPTO row) added,
// changed, deleted or viewed. GLOBALREQUEST 1 inserts a row for the vendor
// numbered in GLOBALREPORTLIMIT; 2, 3 and 6 change, delete and view the row
// in the ARSHIPTO buffer. GLOBALRESPONSE 1 when the row was written or
// deleted, else 2; the row saved stays in the buffer. GLOBALREPORTLIMIT is 0
// once the window has closed, however it closed.
void UpdateRemitTo();
