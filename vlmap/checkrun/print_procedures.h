#pragma once
// The procedures of the check run that print: the print driver, which builds
// the check-print file and prints it on the checking account's form (its mode
// in DECIMALVARIABLE; it stands in with the instant check's procedures until
// it is built), and the paper prompt that asks for check stock ('C') or plain
// paper ('P') by SwapPaperMode.
void PrintAPChecks();
void SwapPaperWindow();
