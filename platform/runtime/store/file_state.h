#pragma once
// The inside of a record buffer: its table, connection, current record and
// read position (internal to the store).

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "runtime/store/connection.h"
#include "runtime/store/file.h"
#include "runtime/store/numbering.h"

namespace rt::store_detail {

// Rows read ahead by a scan.
struct ChunkRow {
    int64_t id = 0;
    int64_t version = 0;
    void* record = nullptr;  // a record struct owned by the chunk
};

// Where a scan stands. NEXT reads the first record after (values, after);
// PREVIOUS the last record before (values, before). At the start, NEXT reads
// the first record and PREVIOUS the last.
struct Cursor {
    enum class Order { None, Physical, Key } order = Order::None;
    int key = -1;
    bool atStart = true;
    std::vector<SqlValue> values;
    int64_t after = 0, before = 0;
    int64_t lastId = 0;                     // the record the scan read last
    std::vector<int> part;                  // the fields a scan in part reads, the key's first

    std::vector<ChunkRow> rows;             // read ahead, in the scan's direction
    std::size_t next = 0;
    bool forward = true;
    uint64_t generation = 0, epoch = 0;     // of the connection when read ahead
    int fetchSize = 0;
    int firstFetch = 8;                     // the rows of the first chunk
    std::unordered_set<int64_t> moved;      // records this scan moved ahead by PUT
};

struct FileState {
    FileState(const Declaration& d, void* rec, std::string_view n, std::string_view p);
    ~FileState();

    const Declaration* decl;
    void* record;
    std::string name, prefix;
    std::string table, tableKey;            // as named, and upper case

    std::shared_ptr<Connection> conn;
    const uint64_t* generation = nullptr;   // the connection's count of writes to the table
    bool open = false;
    int mode = 0;

    Drawn drawn;                            // the number this buffer primed, not yet saved
    mutable std::vector<std::string> sequences;  // of the numbered keys, by key, for the table named
    bool hasCurrent = false;                // the record last read or added
    bool partial = false;                   // else part of record currentId, read by a view
    int64_t currentId = 0, currentVersion = 0;
    const void* filledBy = nullptr;         // the view that read part of a record into the buffer last
    // A buffer that wrote back a record in a write group keeps, in groups, a
    // copy of each record it reads whole: the next PUT finds what changed
    // by comparing with it instead of reading the stored row again. A
    // version names one content of a record, so the copy stands for record
    // asReadId as long as the buffer holds that record at asReadVersion.
    bool putsInGroups = false;
    void* asRead = nullptr;
    int64_t asReadId = 0, asReadVersion = 0;
    // The record GET(key, fields) or a scan in part read last, as read (its
    // other fields blank), with the fields it read: PUT(fields) writes those
    // that changed while the buffer holds record partId at the version read.
    void* partAsRead = nullptr;
    std::vector<int> partFields;
    int64_t partId = 0;
    Cursor cursor;
    // Records kept for reuse by the chunks of the buffer's scans and of the
    // views over it: a view made afresh for every pass reads into records
    // already made rather than allocating a whole record per row.
    std::vector<void*> spare;

    std::unordered_map<int, sqlite3_stmt*> statements;  // by query number
    // Statements of a shape: a query number and the key or fields it names.
    std::map<std::vector<int>, sqlite3_stmt*> shaped;

    // The quoted column list, and the same one by one: made at their first
    // use, since a buffer that only views read (a search's) needs neither.
    const std::string& columns() const;
    const std::vector<std::string>& columnNames() const;

    const KeyDecl& key(int k) const { return decl->keys()[std::size_t(k)]; }
    void* member(const FieldDecl& f) const { return static_cast<char*>(record) + f.member; }

    // The statement of query `number`, made by `sql` the first time.
    template <class MakeSql>
    sqlite3_stmt* statement(int number, MakeSql&& sql) {
        auto it = statements.find(number);
        if (it != statements.end()) return it->second;
        return statements[number] = conn->prepare(sql());
    }
    template <class MakeSql>
    sqlite3_stmt* statement(const std::vector<int>& shape, MakeSql&& sql) {
        auto it = shaped.find(shape);
        if (it != shaped.end()) return it->second;
        return shaped[shape] = conn->prepare(sql());
    }
    void dropChunk();
    // A record for a chunk's row: a spare one (holding an earlier row), or a
    // new one.
    void* takeRecord();

private:
    mutable std::string columns_;
    mutable std::vector<std::string> columnNames_;
};

// Copies the record just read whole (or written back) as read, when the
// buffer keeps such copies (see asRead).
void keepAsRead(FileState& s);
// Reads the row's fields (from column 2 on, after id and version) into `record`.
void loadRecord(const FileState& s, sqlite3_stmt* st, void* record);
// Reads the row's columns from 2 on into `fields` of the buffer, in turn.
void loadFields(const FileState& s, sqlite3_stmt* st, const std::vector<int>& fields, void* record = nullptr);
// Keeps the buffer's record, read in part (`fields`), as read for PUT(fields).
void keepReadInPart(FileState& s, std::vector<int> fields);
// Binds every field of `record` from parameter `first` on; its texts in
// place, so the record must stay as it is until the statement is reset.
void bindRecord(const FileState& s, StatementUse& use, const void* record, int first);
// Binds one field of a record, as bindRecord does.
void bindField(StatementUse& use, int index, const FieldDecl& field, const void* member);
// The key's values in `record`.
std::vector<SqlValue> keyValues(const FileState& s, int key, const void* record);
void keyValues(const FileState& s, int key, const void* record, std::vector<SqlValue>& into);
// Compares two values of a key component as the key orders them.
int compareKeyValue(const FileState& s, int key, std::size_t component, const SqlValue& a, const SqlValue& b);
// SQL for a key component, with the key's collation.
std::string keyTerm(const FileState& s, int key, std::size_t component);
// The index of a key of the buffer's declaration; throws
// std::invalid_argument for a key of another file.
int keyIndex(const FileState& s, KeyRef key);

// Throws 37 unless open, 5 unless the mode allows the access.
void requireOpen(const FileState& s);
void requireRead(const FileState& s);
void requireWrite(const FileState& s);

// Sets this thread's error from a Failure; answers the code.
int failed(const FileState& s, const Failure& f);

// Runs `body`, turning a Failure into this thread's error; answers the code.
template <class Body>
int guarded(const FileState& s, Body&& body) {
    try {
        return body();
    } catch (const Failure& f) {
        return failed(s, f);
    }
}

// Sets the numbered whole-number field to `value`.
void setWhole(void* member, Kind kind, int64_t value);
// The largest value a whole-number kind holds.
int64_t wholeMax(Kind kind);

}  // namespace rt::store_detail
