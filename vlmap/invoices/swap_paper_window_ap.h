#pragma once
// SwapPaperWindowAP: "Swap Paper", shown before and after an invoice form
// prints a check. PaperSwapMode (invoice_values.h) says what the printer
// needs: "C" check stock, "P" plain paper; another mode shows the window
// without text. Continue closes it; Print Setup lets the user choose another
// printer. GLOBALRESPONSE takes the window's result. Nothing is written.
void SwapPaperWindowAP();
