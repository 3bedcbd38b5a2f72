// Claims are rows of vlm_claim (table, row id, and the claiming program),
// made when the first record is claimed.

#include "runtime/store/claim.h"

#include <optional>

#include "runtime/store/errors.h"
#include "runtime/store/file_state.h"
#include "runtime/store/owner.h"

namespace rt {

using namespace store_detail;

namespace {

bool claimTableExists(Connection& c) {
    StatementUse probe(c.prepare("SELECT 1 FROM sqlite_master WHERE type='table' AND name='vlm_claim'"));
    return probe.step();
}

// Runs `body` on the record last read or added, turning failures into this
// thread's error.
template <class Body>
int onCurrent(FileState& s, Body&& body) {
    return guarded(s, [&] {
        requireOpen(s);
        if (!s.hasCurrent) return setError(kRecordNotAvailable, s.name);
        body(*s.conn);
        return ok();
    });
}

}  // namespace

int claimRecord(FileBase& file) {
    FileState& s = stateOf(file);
    return onCurrent(s, [&](Connection& c) {
        const ProcessIdentity& me = thisProcess();
        c.write([&] {
            c.exec("CREATE TABLE IF NOT EXISTS vlm_claim(tbl TEXT NOT NULL, rid INTEGER NOT NULL, host TEXT NOT NULL, "
                   "boot TEXT NOT NULL, pid INTEGER NOT NULL, start INTEGER NOT NULL, PRIMARY KEY(tbl, rid))");
            StatementUse claim(
                c.prepare("INSERT OR REPLACE INTO vlm_claim(tbl, rid, host, boot, pid, start) VALUES(?, ?, ?, ?, ?, ?)"));
            claim.bind(1, SqlValue::text(s.tableKey));
            claim.bind(2, s.currentId);
            claim.bind(3, SqlValue::text(me.host));
            claim.bind(4, SqlValue::text(me.boot));
            claim.bind(5, me.pid);
            claim.bind(6, me.start);
            claim.step();
        });
    });
}

int releaseRecord(FileBase& file) {
    FileState& s = stateOf(file);
    return onCurrent(s, [&](Connection& c) {
        if (!claimTableExists(c)) return;
        c.write([&] {
            StatementUse release(c.prepare("DELETE FROM vlm_claim WHERE tbl=? AND rid=?"));
            release.bind(1, SqlValue::text(s.tableKey));
            release.bind(2, s.currentId);
            release.step();
        });
    });
}

namespace {

// The program that claims the record last read by `s`, when one does.
std::optional<ProcessIdentity> claimantOf(FileState& s, Connection& c) {
    c.endRead();  // the claim as it stands now, not as a read group began
    if (!claimTableExists(c)) return std::nullopt;
    StatementUse row(c.prepare("SELECT host, boot, pid, start FROM vlm_claim WHERE tbl=? AND rid=?"));
    row.bind(1, SqlValue::text(s.tableKey));
    row.bind(2, s.currentId);
    if (!row.step()) return std::nullopt;
    return ProcessIdentity{std::string(columnText(row.get(), 0)), std::string(columnText(row.get(), 1)),
                           columnInt(row.get(), 2), columnInt(row.get(), 3)};
}

}  // namespace

std::string recordClaimant(FileBase& file) {
    FileState& s = stateOf(file);
    std::string where;
    onCurrent(s, [&](Connection& c) {
        if (auto who = claimantOf(s, c)) where = who->host + ", process " + std::to_string(who->pid);
    });
    return where;
}

Claim recordClaim(FileBase& file) {
    FileState& s = stateOf(file);
    Claim answer = Claim::Running;
    onCurrent(s, [&](Connection& c) {
        answer = Claim::None;
        std::optional<ProcessIdentity> claimant = claimantOf(s, c);
        if (!claimant) return;
        const ProcessIdentity& who = *claimant;
        const ProcessIdentity& me = thisProcess();
        if (who.host == me.host && who.boot == me.boot && who.pid == me.pid && who.start == me.start)
            answer = Claim::Mine;
        else
            answer = processAlive(who) ? Claim::Running : Claim::Ended;
    });
    return answer;
}

}  // namespace rt
