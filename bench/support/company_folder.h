#pragma once
// What the benchmarks share: a company folder for one run of a benchmark
// program, and a check of plain SQLite calls.
//
//   class Company : public bench::CompanyFolder {
//   public:
//       Company() : CompanyFolder("vlm-bench-invoices") { /* seed the files */ }
//   };
//   bench::company<Company>().use();

#include <filesystem>
#include <initializer_list>
#include <string>

namespace rt {
class FileBase;
}
struct sqlite3;
struct sqlite3_stmt;

namespace bench {

// A folder under the temporary folder, named by `stem` and the process,
// made and pointed at by this thread when built, removed when the run ends.
class CompanyFolder {
public:
    explicit CompanyFolder(const std::string& stem);
    ~CompanyFolder();
    CompanyFolder(const CompanyFolder&) = delete;
    CompanyFolder& operator=(const CompanyFolder&) = delete;

    const std::filesystem::path& folder() const { return folder_; }
    // The company's database, for plain SQLite to read beside the store.
    const std::string& database() const { return database_; }
    // Points this thread at the company.
    void use() const;
    // Creates the store's `files` (empty), then runs `sql` on plain SQLite
    // with the store's collations, in WAL mode and one transaction. Throws
    // when a file cannot be created or a statement fails.
    void seed(std::initializer_list<rt::FileBase*> files, const std::string& sql) const;

private:
    std::filesystem::path folder_;
    std::string database_;
};

// The one company of a run, seeded when first used.
template <class Company>
Company& company() {
    static Company seeded;
    return seeded;
}

// Throws when a plain SQLite call failed.
void check(int rc, sqlite3* db);
// Runs statements on plain SQLite, throwing when they fail.
void exec(sqlite3* db, const std::string& sql);
// A prepared statement, throwing when it cannot be prepared.
sqlite3_stmt* prepare(sqlite3* db, const std::string& sql);
// Steps a statement that returns no rows and resets it for the next use.
void run(sqlite3_stmt* s, sqlite3* db);
// A table n(i) of the numbers 1 to `count`, to seed rows with one INSERT:
// numbersUpTo(10) + "INSERT INTO T(ID) SELECT i FROM n;".
std::string numbersUpTo(int count);

}  // namespace bench
