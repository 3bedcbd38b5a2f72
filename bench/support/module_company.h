#pragma once
// A benchmark company whose every file of the module exists, empty, for the
// benchmarks that seed their rows with plain SQLite: the data library's
// globals name the folder, the company and user "BEN".

#include <string>

#include "support/company_folder.h"

namespace bench {

class ModuleCompany : public CompanyFolder {
public:
    explicit ModuleCompany(const std::string& stem);
    // The company's database opened with plain SQLite; the caller closes it.
    sqlite3* openDatabase() const;
    // Runs `sql` on the database in one transaction, the store's collations
    // registered.
    void seedSql(const std::string& sql) const;
};

}  // namespace bench
