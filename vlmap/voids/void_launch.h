#pragma once
// The launches of the two void postings, through the one posting launch of
// the invoice batches (claim, POSTINGCONTROL, release). Both need the right
// to post invoices; a posting refused at any step writes nothing and leaves
// the voids, the tags and the lists as they were.

namespace vlmap {

// The name the user's NETUSER row carries while either posting runs.
inline constexpr const char* kVoidPostingName = "Accounts Payable Invoice Voids";

// Every void awaiting posting (POSTTYPE 10). `toBatch`: a void asks for
// unposted copies of its invoices, so the batch is asked for first; with no
// batch at all the launch says so and posts nothing. Answers true when the
// checks were voided.
bool PostCheckVoids(bool toBatch);

// The invoices tagged in TAGQUE (POSTTYPE 14), after the voiding options;
// `listed`: the list shows rows. Answers true when they were voided.
bool PostInvoiceVoids(bool listed);

}  // namespace vlmap
