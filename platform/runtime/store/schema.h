#pragma once
// Tables, indexes and the catalogue that records each file's declared layout
// (internal to the store).
//
// Each file is a table with a hidden id ("vlm$id", the insertion order) and
// row version ("vlm$ver", changed by every write), one column per field, an
// index "T$KEYNAME" per key, and an undo table "T$undo" for the before-images
// of transactions. vlm_catalog keeps the fields and keys the table was made
// with, so an open can tell a layout that differs (47) or a key that must be
// built again (46).

#include <string>

namespace rt::store_detail {

struct FileState;
class Connection;

// Whether the database has the table (any case).
bool tableExists(Connection& c, const std::string& table);

// Checks the table of `s` against its declaration on connection `c`, adding
// the columns of fields the declaration gained. Answers 0, 2, 46 or 47.
int checkTable(FileState& s, Connection& c);

}  // namespace rt::store_detail
