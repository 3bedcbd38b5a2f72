#pragma once
// The launch of a posting: the check that no other user of the company is
// posting and the mark of one's own NETUSER row as one step (inside a
// transaction over NETUSER, so two users cannot both pass it), the posting
// alert cleared, the request to POSTINGCONTROL and the mark taken off again
// whatever came of it. The batch browse posts through it, and so do the
// check and invoice void browses. The batch browse's own steps around a
// posting of invoice batches are here too.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace vlmap {

// Marks the user's row with `posting` when no other user of the company
// posts; otherwise says who does ("Another Posting In Process") and answers
// false with nothing written. The posting alert is cleared first; an alert
// that cannot be written (a company id a settings file cannot hold) or a
// mark that cannot be read or written stops the claim with its message and
// nothing marked.
bool ClaimPosting(const std::string& posting);
// Blanks the user's posting mark and its stage.
void ReleasePosting();

// One posting through the launch: claimed, backed up when asked, handed to
// POSTINGCONTROL and released. `posted` runs after a posting that was done,
// before the mark is taken off. Answers true when the posting was done.
struct PostingRequest {
    std::string posting;                // the name the user's row carries meanwhile
    uint8_t type = 0;                   // POSTTYPE
    std::optional<uint16_t> argument{};  // DECIMALVARIABLE; left as it is when not given
    bool backup = false;                // PREPOSTBACKUP first
    std::function<void()> posted{};
};
bool LaunchPosting(const PostingRequest& request);

// The user may post invoices (USR:PostAPInvoices); else "Access Denied"
// with `refusal` (the batch browse's text by default).
bool MayPostInvoices(const std::string& refusal = "This user is not allowed to post Accounts Payable invoices.");
// The signed-on user asks for a backup before each posting.
bool BacksUpBeforePosting();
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
