#pragma once
// The posting log: one POSTLOG row per event the company keeps a record of
// (a printed instant check, an invoice with a printed check deleted).

#include <string>

namespace vlmap {

// Appends a posting-log row of `kind` ("C" a printed check, "D" an invoice
// with a printed check deleted) with the user, the time, the users signed
// on and the company's log values. A number that cannot be drawn or a row
// that cannot be written is reported and the caller's work goes on.
void AddPostLogRow(const std::string& kind, const std::string& text);

}  // namespace vlmap
