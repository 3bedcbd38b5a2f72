#include "runtime/store/output_ledger.h"

#include <array>
#include <filesystem>
#include <memory>
#include <optional>

#include <fcntl.h>
#include <openssl/evp.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include "runtime/file_descriptor.h"
#include "runtime/files.h"
#include "runtime/store/connection.h"
#include "runtime/store/database.h"

namespace rt {

using namespace store_detail;

namespace {

namespace fs = std::filesystem;

// A file as the ledger knows it: where it is and what it holds.
struct Content {
    std::string path;  // relative to the company's folder inside it, else whole
    int64_t size = 0;
    std::string digest;  // SHA-256 of its bytes, in hex
};

// The path the ledger keeps for the file `path` (mapped): inside the
// company's folder the rest of it after that folder ("AP Check
// Register.pdf", "Exports/May.txt"), so that a copied, restored or moved
// company still knows its own outputs; any other the whole path. Both as
// the file system resolves them, so that every spelling of a name is one.
std::string keptPath(const std::string& path) {
    std::error_code ec;
    const fs::path file = fs::weakly_canonical(path, ec);
    if (ec) return path;
    const std::string folder = dataFolder();
    if (folder.empty()) return file.generic_string();
    const fs::path company = fs::weakly_canonical(mapPath(folder), ec);
    if (!ec && !company.empty() && company != company.root_path()) {
        const fs::path rest = file.lexically_relative(company);
        if (!rest.empty() && rest != "." && *rest.begin() != "..") return rest.generic_string();
    }
    return file.generic_string();
}

// The SHA-256 of what the open file `fd` holds, in hex; none when it cannot
// be read whole.
std::optional<std::string> digestOf(int fd) {
    std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> hash(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    if (!hash || EVP_DigestInit_ex(hash.get(), EVP_sha256(), nullptr) != 1) return std::nullopt;
    std::array<unsigned char, 1 << 16> block;
    for (;;) {
        const ssize_t got = ::read(fd, block.data(), block.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return std::nullopt;
        if (got == 0) break;
        if (EVP_DigestUpdate(hash.get(), block.data(), static_cast<std::size_t>(got)) != 1) return std::nullopt;
    }
    std::array<unsigned char, EVP_MAX_MD_SIZE> sum;
    unsigned length = 0;
    if (EVP_DigestFinal_ex(hash.get(), sum.data(), &length) != 1) return std::nullopt;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    for (unsigned i = 0; i < length; ++i) text += {kHex[sum[i] >> 4], kHex[sum[i] & 15]};
    return text;
}

// The plain file `name` stands for, as it is now; its digest only when
// `digest` is asked for (else only its path and size).
std::optional<Content> contentOf(std::string_view name, bool digest) {
    try {
        const std::string path = mapPath(name);
        const Fd file(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat st;
        if (file.get() < 0 || ::fstat(file.get(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
        Content content{.path = keptPath(path), .size = static_cast<int64_t>(st.st_size), .digest = {}};
        if (!digest) return content;
        const std::optional<std::string> sum = digestOf(file.get());
        if (!sum) return std::nullopt;
        content.digest = *sum;
        return content;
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

// Is the table of the shape kept now (by path, with a digest)? One of an
// earlier shape (by device and inode, holding whole paths) answers no: its
// rows grant nothing, and the next record replaces it.
bool ledgerCurrent(Connection& c) {
    StatementUse probe(c.prepare("SELECT 1 FROM pragma_table_info('vlm_output') WHERE name='digest'"));
    return probe.step();
}

}  // namespace

void recordOutput(std::string_view name, const OutputMark& mark) noexcept {
    try {
        const std::optional<Content> file = contentOf(name, true);
        const std::shared_ptr<Connection> c = file ? companyDatabase() : nullptr;
        if (!c || c->inWrite()) return;
        c->write([&] {
            if (ledgerExists(*c) && !ledgerCurrent(*c)) c->exec("DROP TABLE vlm_output");
            c->exec("CREATE TABLE IF NOT EXISTS vlm_output(path TEXT NOT NULL PRIMARY KEY, size INTEGER NOT NULL, "
                    "digest TEXT NOT NULL, kind TEXT NOT NULL, report TEXT NOT NULL)");
            StatementUse row(c->prepare("INSERT OR REPLACE INTO vlm_output(path, size, digest, kind, report) "
                                        "VALUES(?, ?, ?, ?, ?)"));
            row.bind(1, SqlValue::text(file->path));
            row.bind(2, file->size);
            row.bind(3, SqlValue::text(file->digest));
            row.bind(4, SqlValue::text(mark.kind));
            row.bind(5, SqlValue::text(mark.report));
            row.step();
        });
    } catch (...) {
        // Unrecorded: the next write of the name asks before it replaces it.
    }
}

bool isEarlierOutput(std::string_view name, const OutputMark& mark) noexcept {
    try {
        const std::optional<Content> file = contentOf(name, false);
        const std::shared_ptr<Connection> c = file ? companyDatabase() : nullptr;
        if (!c || !ledgerExists(*c) || !ledgerCurrent(*c)) return false;
        std::string digest;
        {
            StatementUse row(c->prepare("SELECT size, digest, kind, report FROM vlm_output WHERE path=?"));
            row.bind(1, SqlValue::text(file->path));
            if (!row.step() || columnInt(row.get(), 0) != file->size || columnText(row.get(), 2) != mark.kind ||
                columnText(row.get(), 3) != mark.report)
                return false;
            digest = columnText(row.get(), 1);
        }
        // The bytes are read only for a file of the recorded size.
        const std::optional<Content> now = contentOf(name, true);
        return now && now->path == file->path && now->digest == digest;
    } catch (...) {
        return false;
    }
}

}  // namespace rt
