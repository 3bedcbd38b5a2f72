#pragma once
// BUILDAPLIMITFOOTER: the report-parameter lines of a saved format. The first
// row of RPTLIMITQ names the limits file ("APLimits" or "GLLimits") whose
// record buffer holds the format; lines of up to 100 characters describing
// its limits (vendors, jobs, cost codes, dates, fiscal periods, checks, the
// lists and user-defined conditions of LIMLIST) are added after it.

void BUILDAPLIMITFOOTER();
