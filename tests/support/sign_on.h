#pragma once
// A user signed on to a test's company folder, as the host signs one on: the
// shared globals name the folder, the company and the user, no request or
// response is pending, no report filter is set and the call log is empty.
// closeFileManagers leaves the data library's file managers as a new test
// expects them.

#include <filesystem>
#include <string>

namespace vlmtest {

struct SignOn {
    std::string company = "CO1";
    std::string user = "ABC";
    std::string settings{};  // the settings folder (INIPATH); the company folder when empty
};

void signOn(const std::filesystem::path& folder, const SignOn& who = {});

// Closes every file manager of the data library however often it was
// opened, closes its file and takes back its own error manager. With
// `expectClosed`, a manager still open fails the test, naming it.
void closeFileManagers(bool expectClosed = false);

// The company in `from` copied whole to `to`, as a user copies, restores or
// moves a company, with the first folder's layouts (its Forms folder)
// removed so that nothing prints from there, and `who` signed on to the copy
// (the data and current folders name it).
void moveCompany(const std::filesystem::path& from, const std::filesystem::path& to, const SignOn& who = {});

}  // namespace vlmtest
