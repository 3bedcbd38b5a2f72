#pragma once
// PrintAPAgingServer: prints the "Posted Invoice Analysis" format whose
// number REPORTFILTER holds (the format in the APLIMITS buffer, written when
// it was edited). It limits the reports to the jobs of the user's manager
// when the user is so limited, runs the report the format's code names
// (none for an open-as-of format or an unknown code), then reads the format
// again and, when it asks for the cash projection, builds and prints it.
// REPORTFILTER holds the format's number afterwards.

void PrintAPAgingServer();

// The reports the server runs, one per format code.
void PrintAPAgingDetail();
void PrintAPAgingSummary();
void PrintAPAgingTotals();
void PrintAPAged();
void PrintAPAgingStandard();
void PrintAPCoPay();
