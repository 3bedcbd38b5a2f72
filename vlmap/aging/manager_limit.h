#pragma once
// Whether the signed-on user sees only the jobs of one manager in the
// reports: the user is linked to an employee, character 12 of the user's
// job-access code is "0", and the employee is a project manager or a
// superintendent. The reports of the aging and subcontract families ask
// this at the start of every run.

#include <cstdint>
#include <string>

namespace vlmap {

// The employee number the reports are limited to, 0 for none. With a limit
// the employee's record stays in the PREMP buffer (the reports print the
// name), and when character 13 of the job-access code is "1" the user is
// told once. USERFILE and PREMP must be open; a user or employee not found
// means no limit.
std::int32_t ManagerLimitOfUser();

// A job the reports' manager limit (ManagerLimitEmployee) admits: any job
// without a limit, no job at all, or one of the manager's jobs (a JCMANAGER
// row, which must be open).
bool ManagerAdmitsJob(const std::string& job);

}  // namespace vlmap
