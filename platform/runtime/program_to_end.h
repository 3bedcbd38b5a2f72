#pragma once
// Running a program and waiting for it, as runProgram (files.h) starts one:
// an argument vector, never a shell.

#include <string>
#include <vector>

namespace rt {

struct ProgramOutcome {
    int status = 0;      // the exit status; 128 plus the signal's number when a signal ended it
    std::string output;  // the first 4,000 bytes of its output and error output
};

// Runs the program with standard input empty and waits for it to end.
// FileError when it cannot be started.
ProgramOutcome runProgramToEnd(const std::vector<std::string>& args);

}  // namespace rt
