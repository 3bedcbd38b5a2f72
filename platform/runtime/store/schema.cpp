#include "runtime/store/schema.h"

#include <algorithm>
#include <sstream>

#include "runtime/store/database.h"
#include "runtime/store/errors.h"
#include "runtime/store/file_state.h"
#include "runtime/store/locks.h"
#include "runtime/store/names.h"
#include "runtime/store/numbering.h"

namespace rt {

using namespace store_detail;

namespace {

std::string columnType(const FieldType& t) {
    if (t.kind == Kind::Real || t.kind == Kind::SReal) return "REAL";
    if (t.kind == Kind::Text) return "TEXT";
    if (t.textStored()) return "TEXT COLLATE VLM_DECIMAL";
    return "INTEGER";
}

std::string columnDefinition(const FieldDecl& f) {
    const FieldType& t = *f.type;
    std::string fallback = t.kind == Kind::Text ? "''" : t.textStored() ? "'0'" : "0";
    return quoted(f.name) + " " + columnType(t) + " NOT NULL DEFAULT " + fallback;
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) out.push_back(line);
    return out;
}

std::string joinLines(const std::vector<std::string>& parts) {
    std::string out;
    for (const std::string& p : parts) out += p + "\n";
    return out;
}

bool sqliteHas(Connection& c, const char* type, const std::string& name) {
    StatementUse probe(c.prepare("SELECT 1 FROM sqlite_master WHERE type=? AND name=? COLLATE NOCASE"));
    probe.bind(1, SqlValue::text(type));
    probe.bind(2, SqlValue::text(name));
    return probe.step();
}

bool catalogue(Connection& c, const std::string& tableKey, std::string& fields, std::string& keys) {
    StatementUse row(c.prepare("SELECT fields, keys FROM vlm_catalog WHERE tbl=?"));
    row.bind(1, SqlValue::text(tableKey));
    if (!row.step()) return false;
    fields = std::string(columnText(row.get(), 0));
    keys = std::string(columnText(row.get(), 1));
    return true;
}

void writeCatalogue(Connection& c, const std::string& tableKey, const std::string& fields, const std::string& keys) {
    StatementUse row(c.prepare("INSERT OR REPLACE INTO vlm_catalog(tbl, fields, keys) VALUES(?, ?, ?)"));
    row.bind(1, SqlValue::text(tableKey));
    row.bind(2, SqlValue::text(fields));
    row.bind(3, SqlValue::text(keys));
    row.step();
}

// A key's components as the columns of an index.
std::string keyColumns(const Declaration& d, const KeyDecl& k) {
    std::string columns;
    for (std::size_t i = 0; i < k.fields.size(); ++i) {
        const FieldDecl& f = d.fields()[std::size_t(k.fields[i])];
        columns += (i ? "," : "") + quoted(f.name);
        if (k.nocase && f.type->kind == Kind::Text) columns += " COLLATE VLM_NOCASE";
        if (k.descending[i]) columns += " DESC";
    }
    return columns;
}

// The second index of a key that covers fields: its components, the id (so
// it keeps the key's order of equal records), then the fields. The text is
// the one SQLite keeps of it, so a file whose index holds other fields is
// told by its text.
std::string coveringName(const std::string& table, const KeyDecl& k) { return table + "$" + k.name + "$covering"; }

std::string coveringSql(const Declaration& d, const KeyDecl& k, const std::string& table) {
    std::string sql = "CREATE INDEX " + quoted(coveringName(table, k)) + " ON " + quoted(table) + "(" +
                      keyColumns(d, k) + ",\"vlm$id\"";
    for (int f : k.covers) sql += "," + quoted(d.fields()[std::size_t(f)].name);
    return sql + ")";
}

std::string storedIndexSql(Connection& c, const std::string& name) {
    StatementUse probe(c.prepare("SELECT sql FROM sqlite_master WHERE type='index' AND name=?"));
    probe.bind(1, SqlValue::text(name));
    return probe.step() ? std::string(columnText(probe.get(), 0)) : std::string();
}

void createIndexes(Connection& c, const Declaration& d, const std::string& table) {
    for (const KeyDecl& k : d.keys()) {
        c.exec(std::string(k.unique ? "CREATE UNIQUE INDEX " : "CREATE INDEX ") + quoted(table + "$" + k.name) +
               " ON " + quoted(table) + "(" + keyColumns(d, k) + ")");
        if (!k.covers.empty()) c.exec(coveringSql(d, k, table));
    }
}

// The covering indexes of a file made before its declaration asked for them
// (or for other fields), made once, by the first opener that finds them so.
void makeCoveringIndexes(const FileState& s, Connection& c) {
    for (const KeyDecl& k : s.decl->keys()) {
        if (k.covers.empty()) continue;
        const std::string name = coveringName(s.table, k), sql = coveringSql(*s.decl, k, s.table);
        if (storedIndexSql(c, name) == sql) continue;
        c.write([&] {
            if (storedIndexSql(c, name) == sql) return;  // another user made it meanwhile
            c.exec("DROP INDEX IF EXISTS " + quoted(name));
            c.exec(sql);
        }, true);
    }
}

void dropIndexes(Connection& c, const std::string& table) {
    std::vector<std::string> names;
    {
        StatementUse list(c.prepare("SELECT name FROM sqlite_master WHERE type='index' AND tbl_name=? COLLATE NOCASE"));
        list.bind(1, SqlValue::text(table));
        while (list.step()) names.emplace_back(columnText(list.get(), 0));
    }
    for (const std::string& name : names)
        if (name.rfind("sqlite_", 0) != 0) c.exec("DROP INDEX " + quoted(name));
}

// The declaration's fields in the order of `table`'s columns after its id
// and version: a table that gained fields has them at its end.
std::vector<const FieldDecl*> storedOrder(Connection& c, const Declaration& d, const std::string& table) {
    std::vector<const FieldDecl*> order;
    StatementUse info(c.prepare("SELECT name FROM pragma_table_info(?) WHERE cid >= 2 ORDER BY cid"));
    info.bind(1, SqlValue::text(table));
    while (info.step()) {
        int field = d.findField(columnText(info.get(), 0));
        if (field < 0) throw Failure{kDeclarationMismatch, 0, "the file has a field its declaration lacks"};
        order.push_back(&d.fields()[std::size_t(field)]);
    }
    return order;
}

// A new table with its undo table, keys' indexes and catalogue entry (inside
// a write). Its columns follow `like`'s order when one is named, so that the
// rows of `like` go into it as they are stored.
void createTable(Connection& c, const Declaration& d, const std::string& table, const std::string& like = "") {
    std::vector<const FieldDecl*> order;
    if (like.empty())
        for (const FieldDecl& f : d.fields()) order.push_back(&f);
    else
        order = storedOrder(c, d, like);
    std::string columns, undoColumns;
    for (const FieldDecl* f : order) {
        columns += ", " + columnDefinition(*f);
        undoColumns += ", " + quoted(f->name) + " " + columnType(*f->type);
    }
    c.exec("CREATE TABLE " + quoted(table) + "(\"vlm$id\" INTEGER PRIMARY KEY, \"vlm$ver\" INTEGER NOT NULL DEFAULT 0" +
           columns + ")");
    c.exec("CREATE TABLE " + quoted(table + "$undo") + "(txn INTEGER NOT NULL, rid INTEGER NOT NULL, " +
           "present INTEGER NOT NULL" + undoColumns + ", PRIMARY KEY(txn, rid)) WITHOUT ROWID");
    createIndexes(c, d, table);
    writeCatalogue(c, tableKey(table), joinLines(d.fieldSignatures()), joinLines(d.keySignatures()));
}

void dropTable(Connection& c, const std::string& table) {
    c.exec("DROP TABLE IF EXISTS " + quoted(table));
    c.exec("DROP TABLE IF EXISTS " + quoted(table + "$undo"));
    StatementUse entry(c.prepare("DELETE FROM vlm_catalog WHERE tbl=?"));
    entry.bind(1, SqlValue::text(tableKey(table)));
    entry.step();
}

std::shared_ptr<Connection> connectionFor(FileState& s) {
    return s.open ? s.conn : Connection::of(dataFolder());
}

// A table checked against a declaration, as Connection::checked keeps it.
std::string checkedKey(const FileState& s) {
    return s.tableKey + "\n" + s.decl->signature();
}

// Forgets every declaration checked against a table whose layout changed.
void forgetChecks(Connection& c, const std::string& tableKey) {
    std::string prefix = tableKey + "\n";
    for (auto it = c.checked.begin(); it != c.checked.end();)
        it = it->rfind(prefix, 0) == 0 ? c.checked.erase(it) : std::next(it);
}

}  // namespace

namespace store_detail {

bool tableExists(Connection& c, const std::string& table) { return sqliteHas(c, "table", table); }

int checkTable(FileState& s, Connection& c) {
    if (c.checked.count(checkedKey(s))) return kNoError;
    std::string fields, keys;
    if (!catalogue(c, s.tableKey, fields, keys))
        return sqliteHas(c, "table", s.table) ? kDeclarationMismatch : kFileNotFound;

    std::vector<std::string> stored = lines(fields);
    const std::vector<std::string>& declared = s.decl->fieldSignatures();
    for (const std::string& line : stored)
        if (std::find(declared.begin(), declared.end(), line) == declared.end()) return kDeclarationMismatch;
    if (stored.size() < declared.size()) {
        c.write([&] {
            std::string now, nowKeys;
            catalogue(c, s.tableKey, now, nowKeys);  // another user may have added them meanwhile
            std::vector<std::string> have = lines(now);
            for (std::size_t i = 0; i < declared.size(); ++i) {
                if (std::find(have.begin(), have.end(), declared[i]) != have.end()) continue;
                const FieldDecl& f = s.decl->fields()[i];
                c.exec("ALTER TABLE " + quoted(s.table) + " ADD COLUMN " + columnDefinition(f));
                c.exec("ALTER TABLE " + quoted(s.table + "$undo") + " ADD COLUMN " + quoted(f.name) + " " +
                       columnType(*f.type));
            }
            writeCatalogue(c, s.tableKey, joinLines(declared), nowKeys);
        }, true);
        forgetChecks(c, s.tableKey);
    }

    std::vector<std::string> storedKeys = lines(keys), wantKeys = s.decl->keySignatures();
    std::sort(storedKeys.begin(), storedKeys.end());
    std::sort(wantKeys.begin(), wantKeys.end());
    if (storedKeys != wantKeys) return kKeyMustBeRebuilt;
    for (const KeyDecl& k : s.decl->keys())
        if (!sqliteHas(c, "index", s.table + "$" + k.name)) return kKeyMustBeRebuilt;
    makeCoveringIndexes(s, c);
    startMarks(s, c);
    c.checked.insert(checkedKey(s));
    return kNoError;
}

}  // namespace store_detail

int FileBase::CREATE() {
    FileState& s = *s_;
    return guarded(s, [&] {
        std::shared_ptr<Connection> c = connectionFor(s);
        c->write([&] {
            if (!sqliteHas(*c, "table", s.table)) createTable(*c, *s.decl, s.table);
        }, true);
        return ok();
    });
}

int FileBase::BUILD() {
    FileState& s = *s_;
    return guarded(s, [&] {
        std::shared_ptr<Connection> c = connectionFor(s);
        std::string fields, keys;
        if (!catalogue(*c, s.tableKey, fields, keys)) return setError(kFileNotFound, s.name);
        c->write([&] {
            dropIndexes(*c, s.table);
            createIndexes(*c, *s.decl, s.table);
            writeCatalogue(*c, s.tableKey, fields, joinLines(s.decl->keySignatures()));
        }, true);
        forgetChecks(*c, s.tableKey);
        return ok();
    });
}

int FileBase::EMPTY() {
    FileState& s = *s_;
    return guarded(s, [&] {
        requireWrite(s);
        Connection& c = *s.conn;
        bool logged = beginWrite(c, s.table, true);
        try {
            if (logged) keepImages(c, s.table, s.columnNames(), "true", {});
            c.exec("DELETE FROM " + quoted(s.table));
            c.commit();
        } catch (...) {
            c.rollback();
            throw;
        }
        c.touched(s.tableKey);
        s.hasCurrent = false;
        s.partial = false;
        return ok();
    });
}

int FileBase::REMOVE() {
    FileState& s = *s_;
    if (s.open) return setError(kFileAlreadyOpen, s.name);
    return guarded(s, [&] {
        std::shared_ptr<Connection> c = connectionFor(s);
        if (!sqliteHas(*c, "table", s.table)) return setError(kFileNotFound, s.name);
        c->write([&] {
            if (lockHolder(*c, s.tableKey)) throw Failure{kFileLocked, 0, "the file is in a transaction"};
            dropTable(*c, s.table);
        }, true);
        forgetChecks(*c, s.tableKey);
        c->touched(s.tableKey);
        return ok();
    });
}

int FileBase::COPY(std::string_view to) {
    FileState& s = *s_;
    if (!isIdentifier(to)) return setError(kFileNotFound, to, "not a valid file name");
    return guarded(s, [&] {
        std::shared_ptr<Connection> c = connectionFor(s);
        int code = checkTable(s, *c);
        if (code != kNoError) return setError(code, s.name);
        std::string target(to);
        if (tableKey(target) == s.tableKey) return setError(kAccessDenied, s.name, "a file cannot be copied onto itself");
        c->write([&] {
            if (lockHolder(*c, tableKey(target))) throw Failure{kFileLocked, 0, "the copy is in a transaction"};
            dropTable(*c, target);
            // The copy has the source's columns in their order and the same
            // indexes, so SQLite moves the stored rows and index entries over
            // as they are, in order, without decoding or sorting them.
            createTable(*c, *s.decl, target, s.table);
            c->exec("INSERT INTO " + quoted(target) + " SELECT * FROM " + quoted(s.table));
            raiseMarks(*c, *s.decl, target);
        }, true);
        forgetChecks(*c, tableKey(target));
        c->touched(tableKey(target));
        return ok();
    });
}

int FileBase::RAISENUMBERS() {
    FileState& s = *s_;
    return guarded(s, [&] {
        std::shared_ptr<Connection> c = connectionFor(s);
        int code = checkTable(s, *c);
        if (code != kNoError) return setError(code, s.name);
        c->write([&] { raiseMarks(*c, *s.decl, s.table); });
        return ok();
    });
}

}  // namespace rt
