#pragma once
// Only one check run or check print is under way in a program at a time: the
// check run's globals and queues have one instance per process, so a second
// run on another thread would print the first one's checks.
//
// A claim taken by one thread lets that thread's nested claims through (the
// check-run window runs the print driver); a claim on another thread while
// one is held is refused and the user is told why.

namespace vlmap {

class CheckRunClaim {
public:
    CheckRunClaim();
    ~CheckRunClaim();
    CheckRunClaim(const CheckRunClaim&) = delete;
    CheckRunClaim& operator=(const CheckRunClaim&) = delete;

    // The claim was granted; when not, the user has been told.
    bool held() const { return held_; }

private:
    bool held_ = false;
};

}  // namespace vlmap
