#pragma once
// REPORTEXPORT: a report's export. The lines of RXQUEUE (columns separated by
// TAB) are written, one per line, to a text file the user names in a save
// dialog that starts in the company's data folder.

void REPORTEXPORT();
