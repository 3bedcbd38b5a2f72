#pragma once
// BrowseAPBatch: the invoice batches, and beside them the unposted invoices
// of the highlighted batch. From it batches are kept, invoices entered,
// tagged batches posted, batches reordered and invoices moved or copied.
// GLOBALREQUEST 6 only views; the response is left in GLOBALRESPONSE.

void BrowseAPBatch();
