#pragma once
// BROWSEPREMP: the employee lookup in select mode (suite/standin/lookup.h):
// PREMP by PRE:EmployeeID, the chosen employee in the buffer when
// GLOBALRESPONSE is 1.

void BROWSEPREMP();
