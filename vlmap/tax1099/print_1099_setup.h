#pragma once
// Print1099Setup: "1099 Printing Options", the year's 1099 vendors tagged
// for the forms and the electronic file, the print settings, and the
// history rebuilt from the books.
void Print1099Setup();

// Print1099LaserVer: the 1099-MISC and 1099-INT forms the settings in the
// APLIMITS buffer ask for, then, when they ask for the 1096 and a form run
// left a total, the 1096 forms after the printer is loaded for them.
void Print1099LaserVer();
