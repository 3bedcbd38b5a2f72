#pragma once
// LIMITPRINTNOTES: prints the notes tagged in TAGQUE2 of one owner, of kind
// JOBFIELD ("Vendor", "APInvB") and number REPORTFILTER. Until the report
// engine prints it, the call log records the notes asked for.

void LIMITPRINTNOTES();
