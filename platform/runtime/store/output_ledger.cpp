#include "runtime/store/output_ledger.h"

#include <optional>

#include <sqlite3.h>
#include <sys/stat.h>

#include "runtime/files.h"
#include "runtime/store/connection.h"
#include "runtime/store/database.h"

namespace rt {

using namespace store_detail;

namespace {

struct Identity {
    std::string path;
    int64_t device = 0, inode = 0, size = 0, changed = 0;
};

// The plain file `name` stands for, as it is now.
std::optional<Identity> identityOf(std::string_view name) {
    try {
        Identity file{.path = mapPath(name)};
        struct stat st;
        if (::lstat(file.path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
        file.device = static_cast<int64_t>(st.st_dev);
        file.inode = static_cast<int64_t>(st.st_ino);
        file.size = static_cast<int64_t>(st.st_size);
        file.changed = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
        return file;
    } catch (const FileError&) {
        return std::nullopt;
    }
}

// The company's database, when there is one; never made here.
std::shared_ptr<Connection> companyDatabase() {
    const std::string folder = dataFolder();
    if (!fileExists(joinPath(folder, kCompanyDatabaseName))) return nullptr;
    return Connection::of(folder);
}

bool ledgerExists(Connection& c) {
    StatementUse probe(c.prepare("SELECT 1 FROM sqlite_master WHERE type='table' AND name='vlm_output'"));
    return probe.step();
}

}  // namespace

void recordOutput(std::string_view name, const OutputMark& mark) noexcept {
    try {
        const std::optional<Identity> file = identityOf(name);
        const std::shared_ptr<Connection> c = file ? companyDatabase() : nullptr;
        if (!c || c->inWrite()) return;
        c->write([&] {
            c->exec("CREATE TABLE IF NOT EXISTS vlm_output(device INTEGER NOT NULL, inode INTEGER NOT NULL, "
                    "size INTEGER NOT NULL, changed INTEGER NOT NULL, kind TEXT NOT NULL, report TEXT NOT NULL, "
                    "path TEXT NOT NULL, PRIMARY KEY(device, inode))");
            // The name's earlier output is gone: its row goes with it.
            StatementUse gone(c->prepare("DELETE FROM vlm_output WHERE path=?"));
            gone.bind(1, SqlValue::text(file->path));
            gone.step();
            StatementUse row(c->prepare("INSERT OR REPLACE INTO vlm_output(device, inode, size, changed, kind, "
                                        "report, path) VALUES(?, ?, ?, ?, ?, ?, ?)"));
            row.bind(1, file->device);
            row.bind(2, file->inode);
            row.bind(3, file->size);
            row.bind(4, file->changed);
            row.bind(5, SqlValue::text(mark.kind));
            row.bind(6, SqlValue::text(mark.report));
            row.bind(7, SqlValue::text(file->path));
            row.step();
        });
    } catch (...) {
        // Unrecorded: the next write of the name asks before it replaces it.
    }
}

bool isEarlierOutput(std::string_view name, const OutputMark& mark) noexcept {
    try {
        const std::optional<Identity> file = identityOf(name);
        const std::shared_ptr<Connection> c = file ? companyDatabase() : nullptr;
        if (!c || !ledgerExists(*c)) return false;
        StatementUse row(c->prepare("SELECT size, changed, kind, report FROM vlm_output WHERE device=? AND inode=?"));
        row.bind(1, file->device);
        row.bind(2, file->inode);
        return row.step() && columnInt(row.get(), 0) == file->size && columnInt(row.get(), 1) == file->changed &&
               columnText(row.get(), 2) == mark.kind && columnText(row.get(), 3) == mark.report;
    } catch (...) {
        return false;
    }
}

}  // namespace rt
