#pragma once
// File locks of our own transactions and their before-images (internal to
// the store).
//
// vlm_lock names, per table, the owner whose transaction holds it. Every
// write of a table by that owner keeps before-images in the table's undo
// table "T$undo" (txn, rid, present, the columns), in the same SQLite
// transaction as the write itself: a row added in the transaction as absent,
// a changed row with the columns the transaction changed (NULL for the
// others, which the table itself never holds), a deleted row whole. COMMIT
// drops them, ROLLBACK and the recovery of a dead owner put them back.

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/store/field_type.h"

struct sqlite3_stmt;

namespace rt::store_detail {

class Connection;

// Opens an SQLite write in which this thread may write `table`, waiting (up
// to the thread's lock wait, then 32) while another live owner's transaction
// holds it, and rolling back a dead owner's. Answers true when this thread's
// own transaction holds the table: the write must keep before-images.
// `savepoint` as Connection::begin takes it.
bool beginWrite(Connection& c, const std::string& table, bool durable = false, bool savepoint = true);

// The statement that keeps the before-image of a row of `table`: the values
// of `columns` (quoted names) before the transaction first changed them, or
// (no columns) that the row did not exist. keepImage runs it for row `id`.
std::string imageSql(const std::string& table, const std::vector<std::string>& columns);
void keepImage(Connection& c, sqlite3_stmt* image, int64_t id);
// Keeps the before-image of every row of `table` that `where` (an SQL
// condition on its columns) selects, its parameters bound from `values`:
// whole, or of the `changed` columns alone.
void keepImages(Connection& c, const std::string& table, const std::vector<std::string>& columns,
                const std::string& where, const std::vector<SqlValue>& values,
                const std::vector<int>* changed = nullptr);

// Inside a write group the images wait: the rows written are noted with the
// columns their images need (noteGroupRow: `changed` those a PUT changes,
// none for an ADD, else every column; keepImages notes the rows it selects
// whole), and their
// images are kept only when the group is committed while the transaction
// goes on (keepGroupImages, before the group's commit), from the database as
// it stood before the group. A group that ends with its transaction (COMMIT
// with the group open, ROLLBACK, a process that dies) needs none: its writes
// stand with the transaction's end or go with the group.
void noteGroupRow(Connection& c, const std::string& table, const std::vector<std::string>& columns, int64_t id,
                  const std::vector<int>* changed = nullptr);
void keepGroupImages(Connection& c);

// Rolls back the transactions of owners that have died.
void recoverDeadOwners(Connection& c);

// Rolls back this connection's transaction when its thread ends without
// COMMIT or ROLLBACK.
void abandonTransaction(Connection& c) noexcept;

// Whether the owner of a lock or a drawn number is still there: this
// connection's, or one whose process is alive.
bool ownerAlive(Connection& c, int64_t owner);

// The owner of a table's lock, 0 when it is free (inside a write).
int64_t lockHolder(Connection& c, const std::string& tableKey);

}  // namespace rt::store_detail
