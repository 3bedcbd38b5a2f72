#pragma once
// Ending the program. Every path that must stop the whole program goes
// through HALT, so that a test can install a handler and see the halt as an
// exception instead of losing the test process.

#include <functional>
#include <string>

namespace rt {

// Shows nothing itself: the handler in force decides how the text is
// presented. The default handler writes it to standard error and exits.
[[noreturn]] void HALT(int exitCode, const std::string& text);

// A handler must not return (throw or exit); an empty function restores the
// default. Returns the handler it replaces.
using HaltHandler = std::function<void(int exitCode, const std::string& text)>;
HaltHandler setHaltHandler(HaltHandler handler);

}  // namespace rt
