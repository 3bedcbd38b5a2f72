#pragma once
// The 1099 and 1096 forms of a print run, each an exported procedure. The
// 1099 runs print the forms of the 1099 year for the tagged vendors by the
// "1099 Limits" record whose number REPORTFILTER holds (two sample forms
// while ModAlignment is set) and leave their totals, counts and marks for
// the 1096; Print1096 prints the summary of the forms WHICH1096 names from
// them.
void Print1099MiscLaser();
void Print1099IntLaser();
void Print1096();
