#pragma once
// Records claimed by a running program: a signed-on user's row belongs to
// the program that signed the user on for as long as that program runs.
// When a program ends without giving its claims back (a crash, a kill, a
// power cut), the claims end with it, and the next program can tell that
// the record's owner is gone. A program is known, as the owner of a
// transaction is, by host, boot, process id and start time.

#include <string>

namespace rt {

class FileBase;

enum class Claim {
    None,     // nobody claims the record
    Mine,     // this program does
    Running,  // another program that still runs (one on another host is taken to run)
    Ended,    // a program that has ended
};

// Claims the record last read or added by `file` for this program, in place
// of any earlier claim. Answers 0 or the error code (33: no such record).
int claimRecord(FileBase& file);
// Gives back the claim on the record last read, before the record is deleted.
int releaseRecord(FileBase& file);
// Who claims the record last read by `file`. A store that cannot answer
// answers Running, so that nothing is cleared on a guess.
Claim recordClaim(FileBase& file);
// Where the program that claims the record last read runs: "host, process
// 1234"; empty when nobody claims it.
std::string recordClaimant(FileBase& file);

}  // namespace rt
