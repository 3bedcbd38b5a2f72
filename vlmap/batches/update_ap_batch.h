#pragma once
// UpdateAPBatch: the batch form. One batch is added (GLOBALREQUEST 1),
// changed (2), deleted (3) or viewed (6), the batch in the APBATCH buffer;
// GLOBALRESPONSE 1 when it was saved or deleted.
//
// Another user's secured batch opens locked; the system password unlocks
// it while the form stays open. The password's entry shows asterisks once
// accepted, and what was typed is kept by nothing: not the auto-entry
// store, the form's history or any log.

void UpdateAPBatch();
