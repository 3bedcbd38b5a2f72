#pragma once
// One procedure per posting type behind POSTINGCONTROL. Each posts the whole
// request and commits it, or throws suite::PostingError naming the batch,
// invoice or check and why, having written nothing.

namespace suite {

void postCheckRun();      // POSTTYPE 6
void postBatches();       // POSTTYPE 9
void postCheckVoids();    // POSTTYPE 10
void postInvoiceVoids();  // POSTTYPE 14

}  // namespace suite
