#pragma once
// The company database: one SQLite database per company data folder, file
// kCompanyDatabaseName in it. Files opened after setDataFolder reach the
// database of that folder; each thread has its own connection to it.

#include <chrono>
#include <string>
#include <vector>

namespace rt {

inline constexpr const char* kCompanyDatabaseName = "company.db";

// The data folder of the signed-on company (for the whole process).
void setDataFolder(const std::string& folder);
std::string dataFolder();
// The databases that some thread of the process has open now (a file open on
// it, a transaction under way), by the path of each database file. A file
// keeps the database it was opened on until it is closed, whatever
// setDataFolder names meanwhile.
std::vector<std::string> databasesInUse();

// The folder the signed-on company's database was made in, as the file
// system named it then (for one made before it was kept: the first folder it
// was opened in since). A company copied or moved elsewhere keeps naming its
// first folder, so that a path stored into that folder can be found in the
// company's folder now. Blank when the database keeps none or cannot be read.
std::string firstFolder();

// How long a write of this thread waits for a file that another user's
// transaction holds before it fails with 32 (5 seconds unless set).
void setLockWait(std::chrono::milliseconds wait);

// How long this thread waits for the database itself when another process
// holds it whole (SQLite's own lock, normally held only for the instant of a
// write) before an operation fails with 32 (10 seconds unless set).
void setDatabaseWait(std::chrono::milliseconds wait);

// SQLite's quick check of the company database, pages no procedure happens
// to read included: "" when it is sound, else the first problem found
// ("database disk image is malformed", a page out of order, ...). It reads
// the whole file, so it runs before a posting, not at every sign-on.
std::string checkDatabase();

}  // namespace rt
