#pragma once
// Signing on to a company: its data folder holds the database and, below it,
// the settings, control and application-data folders. A new folder becomes a
// company with one user who has every right and job-cost settings of
// four-character job ids and cost codes; signing on publishes those lengths.

#include <initializer_list>
#include <string>

namespace rt {
class FileBase;
}

namespace host {

struct SignOn {
    std::string folder;     // the company's data folder
    std::string companyId;  // up to 5 characters
    std::string userId;     // up to 3 characters
    bool create = false;    // make a new company when the folder holds none
};

// Points the data library's globals at the company, creating its folders,
// files, company record, user and settings files when they are missing, and
// writes the user's NETUSER row. A folder without a company (no company.db,
// or an empty one) is refused unless `create` asks for a new company there.
// Signing on to another company signs the user off the one before, and is
// refused while a file of that company is still open in the program.
// Answers false when the company could not be opened (the reason is
// printed).
bool signOn(const SignOn& who);

// Makes a new company in `folder`, which must be new or empty (the reason
// printed when it is not); `verb` names the command in that message.
bool newCompany(const std::string& verb, const std::string& folder);

// Opens a file of the company, creating it when it is missing; false (the
// reason printed) when it cannot be opened.
bool openOrCreate(rt::FileBase& file);
// openOrCreate of each file in turn; false at the first that fails.
bool openAll(std::initializer_list<rt::FileBase*> files);
void closeAll(std::initializer_list<rt::FileBase*> files);
// Removes the user's NETUSER row, at the end of the program's work.
void signOff();

// Adds a few jobs to a new demo company, so its lookups have rows to show.
void seedDemoJobs();

// Adds a few dozen vendors to a new demo company, active and inactive, some
// with notes and some with attachments, and the files the vendor windows
// open.
void seedDemoVendors();

}  // namespace host
