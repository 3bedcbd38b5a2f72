#pragma once
// The 1099 laser forms of the tagged vendors (TAGQUE) for the 1099 year,
// on the settings record REPORTFILTER names: each form run leaves its
// totals, count and mark for the 1096, which prints the forms WHICH1096
// asks for from them.

void Print1099MiscLaser();
void Print1099IntLaser();
void Print1096();

// Print1099LaserVer: the 1099-MISC and 1099-INT forms the settings in the
// APLIMITS buffer ask for, then, when they ask for the 1096 and a form run
// left a total, the 1096 forms after the printer is loaded for them.
void Print1099LaserVer();

// Print1099Setup: "1099 Printing Options", the year's 1099 vendors tagged
// for the forms and the electronic file, the print settings, and the
// history rebuilt from the books.
void Print1099Setup();
