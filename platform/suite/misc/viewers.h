#pragma once
// The windows and printouts of the shared procedures that show something and
// hand nothing back: until the window runtime shows them, each records in the
// call log what it was asked to show.

#include <string>
#include <string_view>

// A map of the address in the buffer named by JOBFIELD ("Vendor": APVENDOR,
// "ShipTo": ARSHIPTO).
void DISPLAYMAP();
// An envelope or label for the owner in REPORTFILTER: its tag ("APVendor",
// "ARShipTo"), two blanks and its number.
void BROWSEENVELOPE();
// The training video of a topic ("APVEnt", "APChecks"); answers blank.
std::string PLAYTRAINING(std::string_view topic);
// The posted invoice in the APINV buffer (or numbered in DECIMALVARIABLE).
void OVVIEWAPINV();
// The purchase order in the POMASTER buffer.
void OVVIEWPO();
// The subcontract of job JOBFIELD and cost code CODETYPEGROUPFIELD.
void VIEWSUBCONTRACT();
