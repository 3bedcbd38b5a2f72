#pragma once
// The launch of a posting: the check that no other user of the company is
// posting and the mark of one's own NETUSER row as one step (inside a
// transaction over NETUSER, so two users cannot both pass it), the posting
// alert cleared, the request to POSTINGCONTROL and the mark taken off again
// whatever came of it. The batch browse's own steps around a posting of
// invoice batches are here too.

#include <string>

namespace vlmap {

// Marks the user's row with `posting` when no other user of the company
// posts; otherwise says who does ("Another Posting In Process") and answers
// false with nothing written.
bool ClaimPosting(const std::string& posting);
// Blanks the user's posting mark and its stage.
void ReleasePosting();

// The user may post invoices (USR:PostAPInvoices); else "Access Denied".
bool MayPostInvoices();
// Every hand-check invoice of the tagged batches whose check number stands
// on a posted payment of the same account is confirmed by the user; false
// when one was not.
bool ConfirmCheckNumbers();
// After a posting: the invoices of the tagged repeating batches move to
// their next period.
void MoveRepeatingDates();

// The whole launch of the tagged batches (the right, the check numbers, the
// claim, the backup the user asks for, POSTINGCONTROL with POSTTYPE 9, the
// repeating dates, the release). Answers true when they were posted.
bool PostTaggedBatches();

}  // namespace vlmap
