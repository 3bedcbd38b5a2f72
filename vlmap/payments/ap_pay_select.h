#pragma once
// APPaySelect: "Invoice Payment Selection", where the user decides which
// open posted invoices the next check run pays, and how: selected in full,
// by hand check or card, by EFT, in part or with other options; all shown
// or all deselected; under the shared limits. It keeps the totals of the
// list, prints the ready-to-pay list and opens the check run. On closing
// it reminds the user of hand and card payments still to post.
void APPaySelect();
