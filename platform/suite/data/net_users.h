#pragma once
// NETUSER: one row per signed-on user and company. Sign-on writes the user's
// row and claims it for the program (the store's record claims); sign-off
// removes it. A row whose program ended without signing off (a crash, a
// kill) is cleared by the next sign-on. During a posting the user's row
// carries the posting's name, so that the company's other users do not post
// at the same time.
//
// Each routine works through a buffer of its own, so the caller's NETUSER
// buffer and reads stay as they are, and answers how it went; ERRORCODE and
// ERROR tell why an operation failed.

#include <optional>
#include <string>
#include <string_view>

namespace suite {

// Signs USERID on to COMPANYID: clears the rows of programs that have ended
// and writes the user's row (NET:UserID = USERID, NET:CompanyID and
// NET:Company = COMPANYID, no posting, stage 0), claimed by this program,
// all in one transaction over NETUSER. A user runs one session per company:
// when another running program holds the user's row the row is left to it
// and the sign-on is refused (32), with where that program runs.
struct SignOn {
    int code = 0;           // 0, or the error code of the operation that failed
    std::string elsewhere;  // refused: "host, process 1234" of the first session
};
SignOn signOnNetUser();
// Removes the user's row when this program holds it. Answers 0 or the error
// code.
int signOffNetUser();

// Another user of the company who runs a posting: in file order, the first
// row whose user is not USERID, whose NET:Company is COMPANYID and whose
// posting name is not blank.
struct PostingHolder {
    std::string userId;
    std::string posting;
};
std::optional<PostingHolder> otherPosting();

// A running program (this one or another) holds a row of the company whose
// posting name is `posting`; the row of a program that ended does not count.
bool postingRuns(std::string_view posting);

enum class PostingMark {
    Done,
    ReadFailed,   // the user's row could not be read (" Getting NetUser")
    WriteFailed,  // nor written back (" Saving NetUser")
};
// Marks the user's own row with `posting`; a blank name unmarks it and sets
// its stage back to 0.
PostingMark markPosting(std::string_view posting);
// The user's own row carries `posting`.
bool postingMarked(std::string_view posting);

}  // namespace suite
