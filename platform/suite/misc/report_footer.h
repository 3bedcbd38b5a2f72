#pragma once
// BUILDAPLIMITFOOTER: the report-parameter lines of a saved format. The one
// row the caller leaves in RPTLIMITQ names the limits file ("APLimits" or
// "GLLimits") whose record buffer holds the format; that row is taken out and
// lines of up to 100 characters describing the format's limits (vendors,
// jobs, cost codes, dates, fiscal periods, checks, the lists and user-defined
// conditions of LIMLIST) stand in its place, so the first parameter line a
// report prints is the format's own, never the file's name.

void BUILDAPLIMITFOOTER();
