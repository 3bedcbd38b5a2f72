#pragma once
// The orders a key may use beyond plain byte order.
//
// VLM_NOCASE compares texts as their upper-case forms, by UPPER's table:
// ASCII and the Latin, Greek and Cyrillic letters of the first Unicode blocks
// fold, so "éclair" and "ÉCLAIR" are equal and sort beside "Eclair". A byte
// that is not valid UTF-8 stands for itself. VLM_DECIMAL compares the text of
// wide decimals as numbers.

#include <string_view>

struct sqlite3;

namespace rt {

int compareNoCase(std::string_view a, std::string_view b);
int compareDecimalText(std::string_view a, std::string_view b);

// Registers both collations on a connection; answers an SQLite result code.
int registerCollations(sqlite3* db);

}  // namespace rt
