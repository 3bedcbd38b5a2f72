#pragma once
// "Reprint Checks": after a print the user did not confirm, says which
// checks print again (a range after the last good check, or the checks
// chosen) and the number of the next blank check form, goes on without
// reprinting, or undoes the run. It answers through the run's lists and
// globals:
// - Reprint Now: the checks that printed properly in PaidQueue, those to
//   print again in PayQueue (numbered afresh from FIRSTCHECK, the next blank
//   form). A next blank form whose numbers would reach a check kept in
//   PaidQueue is refused; one the ledger holds for the account already is a
//   warning the user may accept.
// - Continue Without Reprinting: every check in PayQueue, its payments marked
//   printed; ContinueWithoutReprint 1.
// - Undo Check Run: CancelCheckRun 1, ContinuationQueue emptied.
// The window closes only through one of these three.

namespace vlmap {
void APCheckReprintWindow();
}
