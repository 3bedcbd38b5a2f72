#pragma once
// The preprinted check stocks' form procedures: one page per check-print
// row, a stub and a face in the stock's order.

namespace vlmap {

void PrintAP9020();
void PrintAP9021();
void PrintAP9022();
void PrintAP9022W();
void PrintAP9024();
void PrintAP9025();

}  // namespace vlmap
