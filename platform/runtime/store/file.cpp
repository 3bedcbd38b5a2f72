/*
 * Implements the record buffer's basic life: opening and closing its table, clearing and comparing
 * records, and counting rows. FileBase is a thin front over FileState, which owns the spare
 * records, the current chunk and the hold on the connection. The store_detail functions carry
 * values between records and statements, check access and compare keys. They report trouble by
 * throwing a Failure, and failed turns one into the thread's error state. OPEN must succeed before
 * a read or write passes the access checks.
 */
#include "runtime/store/file.h"

#include <cstring>
#include <unordered_map>
#include <vector>

#include <sqlite3.h>

#include "runtime/store/collation.h"
#include "runtime/store/database.h"
#include "runtime/store/errors.h"
#include "runtime/store/file_state.h"
#include "runtime/store/names.h"
#include "runtime/store/schema.h"

namespace rt {

using namespace store_detail;

namespace store_detail {

namespace {

// Records that buffers destroyed on this thread left over, by record type:
// a buffer made afresh for one pass (a search's, a save's) reads its chunks
// into records already made rather than making each anew. Records of one
// type are alike whatever file declared them, and a chunk's read fills
// every field it reads, as it does with a buffer's own spare records.
constexpr std::size_t kMostPooledRecords = 256;  // of a type

// Owns the records it keeps. The key is the address of the type's RecordOps, so two files share
// records when their declarations give the same one.
struct RecordPool {
    std::unordered_map<const RecordOps*, std::vector<void*>> records;
    ~RecordPool();
};

// Set once the thread's pool is gone: buffers destroyed after it (other
// thread-locals, statics) destroy their records themselves.
thread_local bool poolGone = false;

// Must not be called once poolGone is set, since the thread's pool has then been destroyed.
RecordPool& recordPool() {
    thread_local RecordPool pool;
    return pool;
}

RecordPool::~RecordPool() {
    // Set before the records go, so that a buffer destroyed from here on leaves the pool alone.
    poolGone = true;
    for (auto& [ops, kept] : records)
        for (void* r : kept) ops->destroy(r);
}

}  // namespace

// An empty name or prefix falls back to the declaration's. The table starts as the declaration's
// name whatever name the buffer was given; setTable can change it.
FileState::FileState(const Declaration& d, void* rec, std::string_view n, std::string_view p)
    : decl(&d), record(rec), name(n.empty() ? d.name() : n), prefix(p.empty() ? d.prefix() : p),
      table(d.name()), tableKey(store_detail::tableKey(d.name())) {}

FileState::~FileState() {
    // Comes first so that the records of the current chunk join the spare ones and can be pooled
    // too.
    dropChunk();
    const RecordOps& ops = decl->record();
    if (!spare.empty() && !poolGone) {
        std::vector<void*>& pooled = recordPool().records[&ops];
        // Takes records until the pool holds 256 of this type; the rest stay in spare and are
        // destroyed below. With 250 pooled and 10 spare, 6 are kept and 4 destroyed.
        while (!spare.empty() && pooled.size() < kMostPooledRecords) {
            pooled.push_back(spare.back());
            spare.pop_back();
        }
    }
    for (void* r : spare) ops.destroy(r);
    if (asRead) ops.destroy(asRead);
    if (partAsRead) ops.destroy(partAsRead);
}

const std::vector<std::string>& FileState::columnNames() const {
    // Filled on first use and kept, in the declaration's order, which is also the order loadRecord
    // and bindRecord go through the fields.
    if (columnNames_.empty())
        for (const FieldDecl& f : decl->fields()) columnNames_.push_back(quoted(f.name));
    return columnNames_;
}

const std::string& FileState::columns() const {
    if (columns_.empty())
        for (const std::string& c : columnNames()) columns_ += (columns_.empty() ? "" : ",") + c;
    return columns_;
}

// Moves the chunk's records to the spare list instead of destroying them, so the next chunk can
// reuse them. The rows hold plain pointers, so clearing them without this step would leak the
// records.
void FileState::dropChunk() {
    for (ChunkRow& row : cursor.rows) spare.push_back(row.record);
    cursor.rows.clear();
    cursor.next = 0;
}

// Tries the buffer's own spare records, then the thread's pool, then makes a new one. A reused
// record still holds its old values, so the caller must overwrite what it will read, and must hand
// the record back or destroy it.
void* FileState::takeRecord() {
    if (spare.empty()) {
        if (!poolGone) {
            std::vector<void*>& pooled = recordPool().records[&decl->record()];
            if (!pooled.empty()) {
                void* record = pooled.back();
                pooled.pop_back();
                return record;
            }
        }
        return decl->record().create();
    }
    void* record = spare.back();
    spare.pop_back();
    return record;
}

FileState& stateOf(const FileBase& file) { return *file.s_; }

namespace {

// Runs the loads of `body`, turning a value that does not fit its field into
// a driver error.
template <class Body>
void loadFitting(Body&& body) {
    try {
        body();
    } catch (const std::exception& e) {
        throw Failure{kDriverError, 0, "a stored value does not fit its field: " + std::string(e.what())};
    }
}

}  // namespace

void keepAsRead(FileState& s) {
    // The copy is needed just when this buffer puts in groups and its connection has a group under
    // way; otherwise the cost of copying the record is saved.
    if (!s.putsInGroups || !s.conn || !s.conn->grouped()) return;
    // Made once and then overwritten by later reads; the destructor destroys it.
    if (!s.asRead) s.asRead = s.decl->record().create();
    s.decl->record().copy(s.asRead, s.record);
    s.asReadId = s.currentId;
    s.asReadVersion = s.currentVersion;
}

// Fields come from column 2 onward in declaration order, so the statement must select two other
// columns first and then all the fields. If a load throws, the fields before it have already been
// changed.
void loadRecord(const FileState& s, sqlite3_stmt* st, void* record) {
    const std::vector<FieldDecl>& fields = s.decl->fields();
    loadFitting([&] {
        for (std::size_t i = 0; i < fields.size(); ++i)
            fields[i].type->load(static_cast<char*>(record) + fields[i].member, st, int(i) + 2);
    });
}

// The list picks the field, while its position in the list picks the column: with {4, 1}, field 4
// loads from column 2 and field 1 from column 3. A null record means the buffer's own.
void loadFields(const FileState& s, sqlite3_stmt* st, const std::vector<int>& fields, void* record) {
    char* into = static_cast<char*>(record ? record : s.record);
    loadFitting([&] {
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const FieldDecl& field = s.decl->fields()[std::size_t(fields[i])];
            field.type->load(into + field.member, st, int(i) + 2);
        }
    });
}

// Copies the whole record, so it has to run after the fields are loaded and currentId is set. The
// list tells which fields of the copy were really read.
void keepReadInPart(FileState& s, std::vector<int> fields) {
    if (!s.partAsRead) s.partAsRead = s.decl->record().create();
    s.decl->record().copy(s.partAsRead, s.record);
    s.partFields = std::move(fields);
    s.partId = s.currentId;
}

// Parameters are numbered in a row from first: with first 3, field 0 is parameter 3 and field 1 is
// parameter 4. Texts are bound in place, so the record must not change until the statement is
// reset.
void bindRecord(const FileState& s, StatementUse& use, const void* record, int first) {
    const std::vector<FieldDecl>& fields = s.decl->fields();
    for (std::size_t i = 0; i < fields.size(); ++i)
        bindField(use, first + int(i), fields[i], static_cast<const char*>(record) + fields[i].member);
}

void bindField(StatementUse& use, int index, const FieldDecl& field, const void* member) {
    int rc = field.type->bind(member, use.get(), index);
    if (rc != SQLITE_OK) throwSqlite(sqlite3_db_handle(use.get()), rc);
}

std::vector<SqlValue> keyValues(const FileState& s, int key, const void* record) {
    std::vector<SqlValue> values;
    keyValues(s, key, record, values);
    return values;
}

// Fills the caller's vector, whose room is reused when one is passed again and again. The values
// stand in the key's component order, not the declaration's.
void keyValues(const FileState& s, int key, const void* record, std::vector<SqlValue>& into) {
    const std::vector<int>& fields = s.key(key).fields;
    into.resize(fields.size());
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const FieldDecl& field = s.decl->fields()[std::size_t(fields[i])];
        into[i] = field.type->store(static_cast<const char*>(record) + field.member);
    }
}

// Answers -1, 0 or 1. The order has to agree with the one SQLite uses for the key, or a position
// found in memory would not match the rows read.
int compareKeyValue(const FileState& s, int key, std::size_t component, const SqlValue& a, const SqlValue& b) {
    const KeyDecl& k = s.key(key);
    const FieldType& type = *s.decl->fields()[std::size_t(k.fields[component])].type;
    if (a.type == SqlValue::Type::Text || b.type == SqlValue::Type::Text) {
        // Wide decimals are texts but compare as numbers: "9.50" comes before "12.50", though its
        // first byte is higher.
        if (type.kind == Kind::Decimal) return compareDecimalText(a.s, b.s);
        if (k.nocase) return compareNoCase(a.s, b.s);
        int c = a.s.compare(b.s);
        return c < 0 ? -1 : c > 0;
    }
    if (a.type == SqlValue::Type::Real || b.type == SqlValue::Type::Real) {
        // An integer may meet a real here, so whichever side is an integer is widened to double
        // first.
        double x = a.type == SqlValue::Type::Real ? a.d : double(a.i);
        double y = b.type == SqlValue::Type::Real ? b.d : double(b.i);
        return x < y ? -1 : x > y;
    }
    return a.i < b.i ? -1 : a.i > b.i;
}

std::string keyTerm(const FileState& s, int key, std::size_t component) {
    const KeyDecl& k = s.key(key);
    const FieldDecl& field = s.decl->fields()[std::size_t(k.fields[component])];
    std::string term = quoted(field.name);
    // The collation is added for text fields alone, so a number in a key without case keeps its
    // plain order.
    if (k.nocase && field.type->kind == Kind::Text) term += " COLLATE VLM_NOCASE";
    return term;
}

int keyIndex(const FileState& s, KeyRef key) {
    // An index means something only within its own declaration, so the declaration is compared as
    // well as the range. A wrong key is a mistake in the calling code and throws
    // std::invalid_argument, not a Failure.
    if (key.declaration != s.decl || key.index < 0 || key.index >= int(s.decl->keys().size()))
        throw std::invalid_argument("a key of another file used with " + s.name);
    return key.index;
}

void requireOpen(const FileState& s) {
    if (!s.open) throw Failure{kFileNotOpen, 0, {}};
}
void requireRead(const FileState& s) {
    requireOpen(s);
    // The low four bits of the mode hold the kind of access; the higher bits are masked off before
    // comparing.
    if ((s.mode & 0xF) == WriteOnly) throw Failure{kAccessDenied, 0, {}};
}
void requireWrite(const FileState& s) {
    // Has to come first: a closed file has no connection, and the check below goes through s.conn.
    requireOpen(s);
    if ((s.mode & 0xF) == ReadOnly) throw Failure{kAccessDenied, 0, {}};
    // A file left open over a sign-on to another company still reaches the
    // company it was opened on: a write through it would land there.
    if (!s.conn->ofDataFolder())
        throw Failure{kAccessDenied, 0,
                      "the file was opened on " + s.conn->path() + ", which is no longer the signed-on company's"};
}

// Only a driver error keeps SQLite's code; for the others the message becomes the detail. The
// error carries the buffer's name, which may differ from the table's.
int failed(const FileState& s, const Failure& f) {
    if (f.code == kDriverError) return setDriverError(s.name, f.sqliteCode, f.message);
    return setError(f.code, s.name, f.message);
}

// The cast keeps just the low bits, so 256 put into a BYTE becomes 0; the value must lie within
// the kind's range, whose top wholeMax gives. LONG, DATE and TIME share the default.
void setWhole(void* member, Kind kind, int64_t value) {
    switch (kind) {
    case Kind::Byte: *static_cast<uint8_t*>(member) = uint8_t(value); break;
    case Kind::Short: *static_cast<int16_t*>(member) = int16_t(value); break;
    case Kind::UShort: *static_cast<uint16_t*>(member) = uint16_t(value); break;
    case Kind::ULong: *static_cast<uint32_t*>(member) = uint32_t(value); break;
    default: *static_cast<int32_t*>(member) = int32_t(value); break;
    }
}

int64_t wholeMax(Kind kind) {
    switch (kind) {
    case Kind::Byte: return 0xFF;
    case Kind::Short: return 0x7FFF;
    case Kind::UShort: return 0xFFFF;
    case Kind::ULong: return 0xFFFFFFFFLL;
    default: return 0x7FFFFFFF;
    }
}

}  // namespace store_detail

FieldList::FieldList(const Declaration& declaration, std::initializer_list<std::string_view> names)
    : declaration_(&declaration) {
    // The index is the distance from the start of the fields, which works because field answers a
    // reference into that same array.
    for (std::string_view name : names)
        indexes_.push_back(int(&declaration.field(name) - declaration.fields().data()));
}

FileBase::FileBase(const Declaration& declaration, void* record, std::string_view name, std::string_view prefix)
    : s_(std::make_unique<FileState>(declaration, record, name, prefix)) {}

// Defined here, where FileState is a complete type, as unique_ptr needs in order to destroy it.
FileBase::~FileBase() = default;

const Declaration& FileBase::declaration() const { return *s_->decl; }
const std::string& FileBase::name() const { return s_->name; }
const std::string& FileBase::prefix() const { return s_->prefix; }
const std::string& FileBase::table() const { return s_->table; }
bool FileBase::isOpen() const { return s_->open; }
bool FileBase::readInPart() const { return s_->partial; }
void* FileBase::recordData() { return s_->record; }
const void* FileBase::recordData() const { return s_->record; }

// Refused while open, because the connection's generation and the prepared statements belong to
// the old table. The sequences are dropped for the same reason, and tableKey must change along
// with table.
int FileBase::setTable(std::string_view table) {
    if (s_->open) return setError(kFileAlreadyOpen, s_->name);
    if (!isIdentifier(table)) return setError(kFileNotFound, table, "not a valid file name");
    s_->table = std::string(table);
    s_->tableKey = tableKey(s_->table);
    s_->sequences.clear();
    return ok();
}

KeyRef FileBase::key(std::string_view name) const {
    int k = s_->decl->findKey(name);
    if (k < 0) throw std::invalid_argument(s_->name + " has no key " + std::string(name));
    return {s_->decl, k};
}

int FileBase::OPEN(int mode) {
    FileState& s = *s_;
    if (s.open) return setError(kFileAlreadyOpen, s.name);
    return guarded(s, [&] {
        std::shared_ptr<Connection> conn = Connection::of(dataFolder());
        // The table is checked before anything in the state changes, so a failed OPEN leaves the
        // buffer closed.
        int code = checkTable(s, *conn);
        if (code != kNoError) return setError(code, s.name);
        s.conn = std::move(conn);
        s.generation = s.conn->generation(s.tableKey);
        s.open = true;
        s.mode = mode;
        s.hasCurrent = false;
        s.partial = false;
        s.cursor = Cursor{};
        return ok();
    });
}

int FileBase::CLOSE() {
    FileState& s = *s_;
    if (!s.open) return setError(kFileNotOpen, s.name);
    // Runs before the cursor is replaced, to rescue the records its rows point to. The statements
    // then go before the connection they were prepared on, which this buffer may share with
    // others.
    s.dropChunk();
    s.cursor = Cursor{};
    s.statements.clear();
    s.shaped.clear();
    s.generation = nullptr;
    s.conn.reset();
    s.open = false;
    s.hasCurrent = false;
    s.partial = false;
    return ok();
}

void FileBase::CLEAR(Fill how) {
    const Declaration& d = *s_->decl;
    // The reset blanks the whole record. For the lowest or highest value each field is then filled
    // by its own type, so a SHORT cleared to Highest holds 32767.
    d.record().reset(s_->record);
    if (how == Fill::Blank) return;
    for (const FieldDecl& f : d.fields()) f.type->fill(s_->member(f), how);
}

// Compares field by field as the values would be stored, not byte by byte, so padding between
// members does not count.
bool FileBase::sameRecord(const void* other) const {
    for (const FieldDecl& f : s_->decl->fields())
        if (!f.type->same(s_->member(f), static_cast<const char*>(other) + f.member)) return false;
    return true;
}

std::string FileBase::SEND(std::string_view) {
    ok();
    return {};
}

int64_t FileBase::RECORDS() {
    FileState& s = *s_;
    // Stays 0 unless the count is read, so a 0 can also mean a failure; ERRORCODE tells the two
    // apart.
    int64_t count = 0;
    guarded(s, [&] {
        requireRead(s);
        s.conn->shareRead();
        StatementUse use(s.statement(1, [&] { return "SELECT count(*) FROM " + quoted(s.table); }));
        use.step();
        count = sqlite3_column_int64(use.get(), 0);
        return ok();
    });
    return count;
}

// Rows times the packed record size, not the size on disk: 10 rows of 120 bytes give 1200. A
// failed count gives 0 and leaves its error set.
int64_t FileBase::BYTES() { return RECORDS() * s_->decl->recordSize(); }

}  // namespace rt
