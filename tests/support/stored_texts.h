#pragma once
// The texts of a company's database that are not whole UTF-8, read with
// SQLite's own library, apart from the store: every text column of every
// row of every table.

#include <string>
#include <vector>

#include <sqlite3.h>

#include "support/cut_texts.h"

namespace vlmtest {

// Each broken text as "table.column: text"; none when every text is whole.
inline std::vector<std::string> brokenTexts(const std::string& database) {
    std::vector<std::string> broken;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return {"cannot open " + database};
    }
    std::vector<std::string> tables;
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table'", -1, &s, nullptr);
    while (s && sqlite3_step(s) == SQLITE_ROW)
        tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
    sqlite3_finalize(s);
    for (const std::string& table : tables) {
        sqlite3_stmt* rows = nullptr;
        if (sqlite3_prepare_v2(db, ("SELECT * FROM \"" + table + "\"").c_str(), -1, &rows, nullptr) != SQLITE_OK)
            continue;
        while (sqlite3_step(rows) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(rows); ++c) {
                if (sqlite3_column_type(rows, c) != SQLITE_TEXT) continue;
                const std::string text(reinterpret_cast<const char*>(sqlite3_column_text(rows, c)),
                                       std::size_t(sqlite3_column_bytes(rows, c)));
                if (!wholeUtf8(text)) broken.push_back(table + "." + sqlite3_column_name(rows, c) + ": " + text);
            }
        sqlite3_finalize(rows);
    }
    sqlite3_close(db);
    return broken;
}

}  // namespace vlmtest
