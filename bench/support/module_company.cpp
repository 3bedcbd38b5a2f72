#include "support/module_company.h"

#include <sqlite3.h>

#include "classlib/file_manager.h"
#include "runtime/store/collation.h"
#include "suite/data/access.h"
#include "suite/data/globals.h"

namespace bench {

ModuleCompany::ModuleCompany(const std::string& stem) : CompanyFolder(stem) {
    DATAPATH = folder().string();
    INIPATH = folder().string();
    USERID = "BEN";
    COMPANYID = "BEN";
    for (cl::FileManager* manager : suite::data::fileManagers()) manager->File().CREATE();
}

sqlite3* ModuleCompany::openDatabase() const {
    sqlite3* db = nullptr;
    check(sqlite3_open(database().c_str(), &db), db);
    return db;
}

void ModuleCompany::seedSql(const std::string& sql) const {
    sqlite3* db = openDatabase();
    check(rt::registerCollations(db), db);
    exec(db, "BEGIN;" + sql + "COMMIT;");
    sqlite3_close(db);
}

}  // namespace bench
