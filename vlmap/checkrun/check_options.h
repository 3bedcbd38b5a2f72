#pragma once
// CheckOptions: the window "Check Printing" in which a check run is
// prepared, opened by payment selection's "Print Checks". No arguments, no
// result: the run's choices leave in the check run's globals and lists.
// Only a user with the right to print checks (USR:PrintChecks) opens it.
void CheckOptions();
