#include "runtime/store/numbering.h"

#include <algorithm>
#include <vector>

#include <sqlite3.h>

#include "runtime/store/errors.h"
#include "runtime/store/file_state.h"
#include "runtime/store/locks.h"
#include "runtime/store/names.h"
#include "runtime/store/schema.h"

namespace rt::store_detail {

namespace {

// The sequence of key `k` of a file whose records live in `table`.
std::string sequenceName(const Declaration& d, const std::string& table, const KeyDecl& k) {
    std::vector<std::string> tables{tableKey(table)};
    if (tables.front() == tableKey(d.name()))
        tables.insert(tables.end(), k.sharesNumbersWith.begin(), k.sharesNumbersWith.end());
    std::sort(tables.begin(), tables.end());
    tables.erase(std::unique(tables.begin(), tables.end()), tables.end());
    std::string name;
    for (const std::string& t : tables) name += (name.empty() ? "" : "+") + t;
    return name + "." + upperAscii(numberedField(d, k).name);
}

// Named once per key while the buffer names its table: an ADD asks at every record.
const std::string& sequenceOf(const FileState& s, int key) {
    if (s.sequences.empty()) s.sequences.resize(s.decl->keys().size());
    std::string& name = s.sequences[std::size_t(key)];
    if (name.empty()) name = sequenceName(*s.decl, s.table, s.key(key));
    return name;
}

// The tables of a sequence that exist, and its column.
struct Members {
    std::vector<std::string> tables;
    std::string column;
};

Members membersOf(Connection& c, const std::string& sequence) {
    Members m;
    std::size_t dot = sequence.find('.');
    m.column = sequence.substr(dot + 1);
    std::string tables = sequence.substr(0, dot);
    for (std::size_t start = 0; start <= tables.size();) {
        std::size_t plus = std::min(tables.find('+', start), tables.size());
        std::string t = tables.substr(start, plus - start);
        if (tableExists(c, t)) m.tables.push_back(t);
        start = plus + 1;
    }
    return m;
}

void writeMark(Connection& c, const std::string& sequence, int64_t number) {
    StatementUse raise(c.prepare("INSERT INTO vlm_sequence(seq, high) VALUES(?, ?) "
                                 "ON CONFLICT(seq) DO UPDATE SET high=max(high, excluded.high)"));
    raise.bind(1, SqlValue::text(sequence));
    raise.bind(2, number);
    raise.step();
}

// The mark the group under way drew the sequence up to; null when it drew none.
int64_t* groupMark(Connection& c, const std::string& sequence) {
    auto it = c.groupMarks.find(sequence);
    return it == c.groupMarks.end() ? nullptr : &it->second;
}

// The mark of a sequence; false when the database has none yet. The group's
// mark is written first (again, should a failed write have taken it back).
bool markOf(Connection& c, const std::string& sequence, int64_t& high) {
    if (const int64_t* drawn = groupMark(c, sequence)) writeMark(c, sequence, *drawn);
    StatementUse mark(c.prepare("SELECT high FROM vlm_sequence WHERE seq=?"));
    mark.bind(1, SqlValue::text(sequence));
    if (!mark.step()) return false;
    high = columnInt(mark.get(), 0);
    return true;
}

void raiseMark(Connection& c, const std::string& sequence, int64_t number) {
    writeMark(c, sequence, number);
    if (int64_t* drawn = groupMark(c, sequence)) *drawn = std::max(*drawn, number);
}

// Raises the mark to the highest number stored in any table of the sequence.
void raiseFromRows(Connection& c, const std::string& sequence) {
    Members m = membersOf(c, sequence);
    int64_t high = 0;
    for (const std::string& t : m.tables) {
        StatementUse highest(c.prepare("SELECT max(" + quoted(m.column) + ") FROM " + quoted(t)));
        highest.step();
        high = std::max<int64_t>(high, columnInt(highest.get(), 0));
    }
    raiseMark(c, sequence, high);
}

bool storedAnywhere(Connection& c, const std::string& sequence, int64_t number) {
    Members m = membersOf(c, sequence);
    for (const std::string& t : m.tables) {
        StatementUse held(c.prepare("SELECT 1 FROM " + quoted(t) + " WHERE " + quoted(m.column) + "=? LIMIT 1"));
        held.bind(1, number);
        if (held.step()) return true;
    }
    return false;
}

// Drops `owner`'s reservation of the number; false when it held none.
bool unreserve(Connection& c, const Drawn& d, int64_t owner) {
    StatementUse drop(c.prepare("DELETE FROM vlm_drawn WHERE seq=? AND value=? AND owner=?"));
    drop.bind(1, SqlValue::text(d.sequence));
    drop.bind(2, d.value);
    drop.bind(3, owner);
    drop.step();
    return c.changes() > 0;
}

// Drops the reservation and lowers the mark when the number is the highest
// drawn and no record holds it.
void giveBackOf(Connection& c, const Drawn& d, int64_t owner) {
    if (!unreserve(c, d, owner)) return;  // not held by this owner: nothing to give back
    int64_t high = 0;
    if (!markOf(c, d.sequence, high) || high != d.value || storedAnywhere(c, d.sequence, d.value)) return;
    StatementUse lower(c.prepare("UPDATE vlm_sequence SET high=? WHERE seq=?"));
    lower.bind(1, d.value - 1);
    lower.bind(2, SqlValue::text(d.sequence));
    lower.step();
    if (int64_t* drawn = groupMark(c, d.sequence)) *drawn = d.value - 1;
}


}  // namespace

bool numberedKey(const KeyDecl& k) { return k.autoinc || !k.sharesNumbersWith.empty(); }

const FieldDecl& numberedField(const Declaration& d, const KeyDecl& k) {
    return d.fields()[std::size_t(k.fields.back())];
}

void startMarks(const FileState& s, Connection& c) {
    for (std::size_t k = 0; k < s.decl->keys().size(); ++k) {
        if (!numberedKey(s.key(int(k)))) continue;
        std::string sequence = sequenceOf(s, int(k));
        int64_t high = 0;
        if (markOf(c, sequence, high)) continue;
        c.write([&] {
            if (!markOf(c, sequence, high)) raiseFromRows(c, sequence);  // another user may have started it
        });
    }
}

void raiseMarks(Connection& c, const Declaration& d, const std::string& table) {
    for (const KeyDecl& k : d.keys())
        if (numberedKey(k)) raiseFromRows(c, sequenceName(d, table, k));
}

int64_t drawNumber(const FileState& s, Connection& c, int key) {
    const std::string& sequence = sequenceOf(s, key);
    const KeyDecl& k = s.key(key);
    const int64_t most = wholeMax(numberedField(*s.decl, k).type->kind);
    auto noneLeft = [&] { return Failure{kNoAutoNumber, 0, "no number left for key " + k.name}; };
    if (int64_t* drawn = groupMark(c, sequence)) {
        if (*drawn >= most) throw noneLeft();
        return ++*drawn;
    }
    int64_t high = 0;
    if (!markOf(c, sequence, high)) {
        raiseFromRows(c, sequence);
        markOf(c, sequence, high);
    }
    if (high >= most) throw noneLeft();
    if (c.grouped()) c.groupMarks[sequence] = high + 1;  // written with the group's commit
    else raiseMark(c, sequence, high + 1);
    return high + 1;
}

void markStored(const FileState& s, Connection& c, int key, int64_t number) {
    if (number <= 0) return;
    const std::string& sequence = sequenceOf(s, key);
    if (int64_t* drawn = groupMark(c, sequence)) *drawn = std::max(*drawn, number);
    else raiseMark(c, sequence, number);
}

Drawn reserveNumber(const FileState& s, Connection& c, int key) {
    Drawn d{key, sequenceOf(s, key), drawNumber(s, c, key)};
    StatementUse reserve(c.prepare("INSERT INTO vlm_drawn(seq, value, owner) VALUES(?, ?, ?)"));
    reserve.bind(1, SqlValue::text(d.sequence));
    reserve.bind(2, d.value);
    reserve.bind(3, c.owner());
    reserve.step();
    return d;
}

void dropReservation(Connection& c, const Drawn& d) { unreserve(c, d, c.ownerIfAny()); }

void giveBack(Connection& c, const Drawn& d) {
    if (c.ownerIfAny()) giveBackOf(c, d, c.ownerIfAny());
}

void giveBackAll(Connection& c, int64_t owner) {
    std::vector<Drawn> held;
    {
        StatementUse list(c.prepare("SELECT seq, value FROM vlm_drawn WHERE owner=? ORDER BY value DESC"));
        list.bind(1, owner);
        while (list.step()) held.push_back({-1, std::string(columnText(list.get(), 0)), columnInt(list.get(), 1)});
    }
    for (const Drawn& d : held) giveBackOf(c, d, owner);
}

void settleMarks(Connection& c) {
    for (const auto& [sequence, high] : c.groupMarks) writeMark(c, sequence, high);
    c.groupMarks.clear();
}

bool reservedByLiveOwner(const FileState& s, Connection& c, int key, int64_t number) {
    c.endRead();  // other users' numbers as they stand now, not as a read group began
    int64_t owner = 0;
    {
        StatementUse drawn(c.prepare("SELECT owner FROM vlm_drawn WHERE seq=? AND value=?"));
        drawn.bind(1, SqlValue::text(sequenceOf(s, key)));
        drawn.bind(2, number);
        if (!drawn.step()) return false;
        owner = columnInt(drawn.get(), 0);
    }
    return ownerAlive(c, owner);
}

}  // namespace rt::store_detail
