#pragma once
// What the check-run window tells the company's other users through their
// NETUSER rows and the posting alert of NetNotify.ini, by the suite's
// ADVISEPOSTING setting: 0 the own row names the check run only; 1 it is
// marked advised (state 1), the alert is raised and every other user of the
// company is flagged; 2 the same, waiting for clearance (state 9), and the
// window asks GETPOSTINGCLEARANCE when another user was flagged.

#include <string>

namespace vlmap {

// The posting name a check-run window's NETUSER row carries.
inline constexpr const char* kCheckRunPosting = "Accounts Payable Checks";

// The window may open: no other user of the company has a check-run window
// open (their row names "Accounts Payable Checks"; the lists of two windows
// would take each other's payments). Then the own row names the check run,
// in the same step so that two users cannot both pass. Otherwise says who
// holds it ("Another Posting In Process") and answers false.
bool ClaimCheckRunWindow();

// Tells the user that `userId` of the company is running `posting`
// ("Another Posting In Process"), the name as the user file gives it.
void TellAnotherPosting(const std::string& userId, const std::string& posting);

// The advice at open; false when clearance was asked for and refused.
bool AdvisePosting();

// A run starts: the posting alert back to "0" and the own row names the
// check run, marked under way (state 2) when `underWay` and the advice is on.
void AnnounceCheckRun(bool underWay);

// At close: the advice taken back (other users' acknowledgements and the own
// state cleared, the alert "0") and the own row's posting name blanked.
void WithdrawPostingAdvice();

}  // namespace vlmap
