#pragma once
// PostAPVoid: the void posting list, one empty detail band per APVOID row
// that REPORTFILTER admits (a filter over the APVOID fields, e.g.
// "APVD:Posted = 0"), in record order, under a page header with the run's
// date and time and the page number. It asks whether to preview; it writes
// no PDF. GLOBALRESPONSE 1 when pages were printed, 2 otherwise.

void PostAPVoid();
