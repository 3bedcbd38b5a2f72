#pragma once
// PrintAPCkRegister: the accounts-payable check register of the saved format
// whose number REPORTFILTER holds as text, on the output road (preview or
// print, "\AP Check Register.pdf" in the data folder, its e-mail and the
// TAB-separated export). GLOBALRESPONSE: the road's result. The GLLIMITS
// buffer is left on the last format read: callers read theirs again.

void PrintAPCkRegister();
