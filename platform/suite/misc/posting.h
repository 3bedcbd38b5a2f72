#pragma once
// The suite's posting procedures. POSTINGCONTROL dispatches to one procedure
// per posting type (posting/post_types.h); docs/posting.md states what each
// type writes.

#include <cstdint>

// POSTINGCONTROL: the posting requested in POSTTYPE (6 checks, 9 invoice
// batches, 10 check voids, 14 invoice voids). It needs the caller's NETUSER
// row (USERID, COMPANYID) marked with the posting's name, and
//   6:  GLOBALDATE, SELECTEDFISCALPERIOD, DECIMALVARIABLE 0 (check run) or
//       1 (preview run) and the run's transaction, which it ends: committed
//       when the posting is done, rolled back when it is refused;
//   9:  the batches in TAGQUE;
//   10: DECIMALVARIABLE 0 or a batch of APBATCH for the unposted copies;
//   14: the invoices in TAGQUE, and DECIMALVARIABLE as for 10.
// POSTTYPE is 99 on return when the posting was done. A posting refused for
// a missing input leaves POSTTYPE as it was and tells the user why.
void POSTINGCONTROL();

namespace suite {
// The journal of this thread's last posting that was committed (0 none):
// what follows a posting (the check run's filing of its check images) works
// on its own journal, whatever other users posted since.
extern thread_local uint32_t PostedJournal;
}  // namespace suite

// GETPOSTINGCLEARANCE: the other users of the company whose NETUSER rows
// were alerted have all acknowledged the alert: PERMISSIONGRANTED 1.
// Otherwise it stays 0 and the user is told who has not.
void GETPOSTINGCLEARANCE();

// PREPOSTBACKUP: a copy of the company database, made while it is in use,
// into "PrePost-<date>-<time>.db" of the data folder. A failure is shown and
// logged; the caller goes on either way.
void PREPOSTBACKUP();

// DATAINTEGRITYPROGRESS: the data check before a check run; CLOSEALL stays as
// the caller set it (0: the run goes on).
void DATAINTEGRITYPROGRESS();
