#pragma once
// A copy of the company database while it is in use (SQLite's online
// backup): written to a side file and renamed into place when whole, so a
// failed copy leaves no half-written file behind.

#include <string>

namespace rt {

// Copies the database of the current data folder to `target`, replacing a
// file of that name. Answers an empty text when done, else why it failed.
std::string backupDatabase(const std::string& target);

}  // namespace rt
