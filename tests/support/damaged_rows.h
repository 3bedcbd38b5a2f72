#pragma once
// A table of a company damaged beside the store, as a failing disk or a
// program writing into the database might leave it: columns of the rows
// chosen hold values their fields cannot (a number of more digits than the
// field's, a blob where a text belongs), so that reading such a row, or the
// part of it that holds them, fails with a driver error, while counting the
// rows still works. The rows are mended when the object goes, so that the books audit
// at the end of a test reads them as they were.
//
//   DamagedColumn amount(folder, "APINVPMT", "AmountPaid", "InvoiceID = 202");
//   DamagedColumn name(folder, "APVENDOR", "Name", "VendorID = 1021");
//   DamagedRow invoice(folder, APINVDeclaration(), "InvoiceID = 202");

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "runtime/store/collation.h"
#include "runtime/store/database.h"
#include "runtime/store/declaration.h"

namespace vlmtest {

class DamagedColumns {
public:
    virtual ~DamagedColumns() {
        withDatabase([&](sqlite3* db) {
            for (const Kept& kept : kept_) {
                sqlite3_stmt* put = nullptr;
                const std::string update =
                    "UPDATE \"" + table_ + "\" SET \"" + kept.column + "\" = ? WHERE rowid = ?";
                EXPECT_EQ(sqlite3_prepare_v2(db, update.c_str(), -1, &put, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
                sqlite3_bind_value(put, 1, kept.value);
                sqlite3_bind_int64(put, 2, kept.row);
                EXPECT_EQ(sqlite3_step(put), SQLITE_DONE) << sqlite3_errmsg(db);
                sqlite3_finalize(put);
                sqlite3_value_free(kept.value);
            }
        });
    }
    DamagedColumns(const DamagedColumns&) = delete;
    DamagedColumns& operator=(const DamagedColumns&) = delete;

protected:
    DamagedColumns(const std::string& folder, std::string table, std::string where)
        : database_(folder + "/" + rt::kCompanyDatabaseName), table_(std::move(table)), where_(std::move(where)) {}

    // Puts in `column` of the rows chosen a value its field cannot hold, by
    // the kind its stored type holds; at least one row must be hit.
    void damage(const std::string& column) {
        withDatabase([&](sqlite3* db) {
            const std::string damaged = damagedValue(db, column);
            if (damaged.empty()) return;
            sqlite3_stmt* read = nullptr;
            const std::string select = "SELECT rowid, \"" + column + "\" FROM \"" + table_ + "\" WHERE " + where_;
            EXPECT_EQ(sqlite3_prepare_v2(db, select.c_str(), -1, &read, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
            std::size_t hit = 0;
            while (read && sqlite3_step(read) == SQLITE_ROW) {
                kept_.push_back({column, sqlite3_column_int64(read, 0), sqlite3_value_dup(sqlite3_column_value(read, 1))});
                ++hit;
            }
            sqlite3_finalize(read);
            EXPECT_NE(hit, 0u) << select << " hit no row";
            const std::string update = "UPDATE \"" + table_ + "\" SET \"" + column + "\" = " + damaged + " WHERE " + where_;
            EXPECT_EQ(sqlite3_exec(db, update.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        });
    }

private:
    struct Kept {
        std::string column;
        std::int64_t row;
        sqlite3_value* value;
    };

    // An SQL value no field stored as the column is can hold: a whole
    // number of 19 digits for a decimal stored as a number, 60 digits for
    // one stored as text, and for a text its own bytes as a blob, as one
    // flipped bit of SQLite's record leaves it.
    std::string damagedValue(sqlite3* db, const std::string& column) {
        sqlite3_stmt* info = nullptr;
        const std::string pragma = "SELECT type FROM pragma_table_info('" + table_ + "') WHERE name = ?";
        EXPECT_EQ(sqlite3_prepare_v2(db, pragma.c_str(), -1, &info, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_bind_text(info, 1, column.c_str(), -1, SQLITE_TRANSIENT);
        std::string type;
        if (sqlite3_step(info) == SQLITE_ROW) type = reinterpret_cast<const char*>(sqlite3_column_text(info, 0));
        sqlite3_finalize(info);
        if (type == "INTEGER") return "9223372036854775807";
        if (type.starts_with("TEXT") && type.find("DECIMAL") != std::string::npos)
            return "replace(hex(zeroblob(60)), '00', '9')";
        if (type == "TEXT") return "CAST(\"" + column + "\" AS BLOB)";
        ADD_FAILURE() << table_ << "." << column << " is stored as \"" << type << "\", which is not damaged so";
        return {};
    }

    template <class Body>
    void withDatabase(Body body) {
        sqlite3* db = nullptr;
        if (sqlite3_open(database_.c_str(), &db) == SQLITE_OK) {
            sqlite3_busy_timeout(db, 5000);
            EXPECT_EQ(rt::registerCollations(db), SQLITE_OK);  // the case-free keys' indexes
            body(db);
        } else {
            ADD_FAILURE() << "cannot open " << database_;
        }
        sqlite3_close(db);
    }

    std::string database_, table_, where_;
    std::vector<Kept> kept_;
};

// One column of the rows that `where` selects: a decimal or a text field.
class DamagedColumn : public DamagedColumns {
public:
    DamagedColumn(const std::string& folder, std::string table, const std::string& column, std::string where = "1")
        : DamagedColumns(folder, std::move(table), std::move(where)) {
        damage(column);
    }
};

// The whole of the rows that `where` selects, as far as the store can tell
// a value that is not what it wrote: every text and decimal field outside
// the file's keys, so that the row is still found by any key and no read of
// its fields but the keys' succeeds.
class DamagedRow : public DamagedColumns {
public:
    DamagedRow(const std::string& folder, const rt::Declaration& declaration, std::string where)
        : DamagedColumns(folder, declaration.name(), std::move(where)) {
        std::vector<bool> keyed(declaration.fields().size());
        for (const rt::KeyDecl& key : declaration.keys())
            for (int field : key.fields) keyed[std::size_t(field)] = true;
        for (std::size_t i = 0; i < keyed.size(); ++i) {
            const rt::FieldDecl& field = declaration.fields()[i];
            if (!keyed[i] && (field.type->kind == rt::Kind::Text || field.type->kind == rt::Kind::Decimal))
                damage(field.name);
        }
    }
};

}  // namespace vlmtest
