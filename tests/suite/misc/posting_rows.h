#pragma once
// The rows the posting tests set up, kept apart from the tests themselves,
// which work on the global queues.

#include <cstdint>
#include <string>

namespace postingtest {

// The signed-on user's NETUSER row, marked with `posting` (blank: unmarked).
void markPosting(const std::string& posting);
// Another user's NETUSER row in `company`, alerted and acknowledged or not.
void addOtherUser(const std::string& user, const std::string& company, bool alerted, bool acknowledged);
void addBatch(uint16_t batch);

// Starts this thread's transaction over APINVPMT, as the check run does, and
// adds a payment inside it.
void startCheckRun();
// The payments stored.
int64_t payments();
// Ends a transaction left open.
void endTransaction();

}  // namespace postingtest
