// A loadable SQLite extension with the store's two collations, so SQLite's
// own shell can check a company file and read it by its keys:
//   sqlite3 company.db -cmd '.load PATH/vlm_collations' 'PRAGMA integrity_check'
// The comparisons are the store's own (runtime/store/collation.cpp).

#include <sqlite3ext.h>

#include "runtime/store/collation.h"

SQLITE_EXTENSION_INIT1

// The entry point SQLite derives from the file name "vlm_collations".
extern "C" int sqlite3_vlmcollations_init(sqlite3* db, char**, const sqlite3_api_routines* api) {
    SQLITE_EXTENSION_INIT2(api);
    int rc = SQLITE_OK;
    for (const rt::Collation& c : rt::kCollations)
        if (rc == SQLITE_OK) rc = sqlite3_create_collation(db, c.name, SQLITE_UTF8, nullptr, c.compare);
    return rc;
}
