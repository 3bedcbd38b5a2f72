#pragma once
// The orders a key may use beyond plain byte order.
//
// VLM_NOCASE compares texts as their upper-case forms, by UPPER's table:
// ASCII and the Latin, Greek and Cyrillic letters of the first Unicode blocks
// fold, so "éclair" and "ÉCLAIR" are equal. Accents stay: the upper-case
// forms compare by code point, so "Écho" sorts after "Zulu". A byte that is
// not valid UTF-8 stands for itself. VLM_DECIMAL compares the text of wide
// decimals as numbers.
//
// The same comparisons make the loadable SQLite extension built beside the
// host (vlm_collations), so SQLite's own shell can check and read a company.

#include <string_view>

struct sqlite3;

namespace rt {

int compareNoCase(std::string_view a, std::string_view b);
int compareDecimalText(std::string_view a, std::string_view b);

// Both collations by name, as SQLite takes them (UTF-8 texts).
struct Collation {
    const char* name;
    int (*compare)(void*, int, const void*, int, const void*);
};
extern const Collation kCollations[2];

// Registers both collations on a connection of the store's (not of the
// extension, which registers them through its own entry point); answers an
// SQLite result code.
int registerCollations(sqlite3* db);

}  // namespace rt
