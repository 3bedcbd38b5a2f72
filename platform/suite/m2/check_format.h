#pragma once
// SELECTCHECKFORMAT: the user picks a form stock from a popup menu. FULLNAME
// holds the kind of stock ("VL": vendor mailing labels) followed by the
// current choice; it comes back holding the stock chosen ("5160", "5161",
// "5366" or "5385"), or blank when the user dismissed the menu or the kind is
// not one this selector offers.

void SELECTCHECKFORMAT();
