#pragma once
// The check run and its preview run, started from the check-run window's
// "&Print Checks" and "Preview". Each answers whether the window closes.
namespace vlmap {
bool RunChecks();
bool PreviewChecks();
// The window field a stopped run puts the cursor on ("?POSTINGFP"), or
// nullptr.
const char* RunStoppedAt();
}  // namespace vlmap
