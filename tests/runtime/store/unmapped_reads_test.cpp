#include "runtime/store/unmapped_reads.h"

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "runtime/store/connection.h"
#include "runtime/store/database.h"
#include "runtime/store/read_group.h"
#include "store_fixture.h"

namespace storetest {
namespace {

class StoreUnmappedReads : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        for (const char* name : {"Alpha", "Bravo"}) ASSERT_EQ(addVendor(name, "10"), 0);
    }

    // The vendors' names in name order.
    static std::vector<std::string> names() {
        VEN.SET(VEN.KEYVENDORNAME);
        return vendorNames();
    }

    // Closes the files, and with them the connection, and opens them again.
    static void reopen() {
        closeAll();
        for (rt::FileBase* f : files()) ASSERT_EQ(f->OPEN(), 0);
    }

    // Whether the company file is mapped into the process's memory.
    bool companyFileMapped() const {
        std::ifstream maps("/proc/self/maps");
        const std::string company = dir.file("company.db");
        std::string line;
        while (std::getline(maps, line))
            if (line.size() >= company.size() && line.compare(line.size() - company.size(), company.size(), company) == 0)
                return true;
        return false;
    }
};

// Reads take pages from the mapped file, except in a scope of UnmappedReads
// (nested or not): the map is given up, a connection opened in the scope
// makes none, and the reads answer the same. Once the outermost scope ends,
// a connection maps the file again.
TEST_F(StoreUnmappedReads, TheFileIsMappedOutsideTheScopesOnly) {
    EXPECT_EQ(names(), (std::vector<std::string>{"Alpha", "Bravo"}));
    ASSERT_TRUE(companyFileMapped()) << "the reads were not mapped to begin with: the test shows nothing";
    {
        const rt::UnmappedReads outer;
        EXPECT_FALSE(companyFileMapped());
        {
            const rt::UnmappedReads inner;
            const rt::ReadGroup group;
            EXPECT_EQ(names(), (std::vector<std::string>{"Alpha", "Bravo"}));
            EXPECT_FALSE(companyFileMapped());
        }
        ASSERT_EQ(addVendor("Charlie", "10"), 0);
        EXPECT_EQ(names(), (std::vector<std::string>{"Alpha", "Bravo", "Charlie"}));
        EXPECT_FALSE(companyFileMapped()) << "the inner scope's end mapped the reads again";
        reopen();
        EXPECT_EQ(names(), (std::vector<std::string>{"Alpha", "Bravo", "Charlie"}));
        EXPECT_FALSE(companyFileMapped()) << "a connection opened in the scope mapped the file";
    }
    reopen();
    EXPECT_EQ(names(), (std::vector<std::string>{"Alpha", "Bravo", "Charlie"}));
    EXPECT_TRUE(companyFileMapped());
}

// In a scope the pages read go through a cache of 2 MB, in a connection
// open before the scope as in one opened in it: a pass over 8 MB of the file
// leaves no more than that in memory. Once the scope ends the connection's
// cache is 16 MB again.
TEST_F(StoreUnmappedReads, TheScopesReadThroughACacheOfTwoMegabytes) {
    using rt::store_detail::Connection;
    const auto exec = [](Connection& c, const std::string& sql) {
        ASSERT_EQ(sqlite3_exec(c.db(), sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(c.db());
    };
    const auto cacheUsedMb = [](Connection& c) {
        int used = 0, highest = 0;
        sqlite3_db_status(c.db(), SQLITE_DBSTATUS_CACHE_USED, &used, &highest, 0);
        return used / double(1 << 20);
    };
    const auto cacheSize = [](Connection& c) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(c.db(), "PRAGMA cache_size", -1, &s, nullptr);
        const int size = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int(s, 0) : 0;
        sqlite3_finalize(s);
        return size;
    };
    std::shared_ptr<Connection> c = Connection::of(rt::dataFolder());
    exec(*c, "CREATE TABLE probe(x BLOB); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
             "WHERE i < 8192) INSERT INTO probe SELECT randomblob(1000) FROM n");
    EXPECT_EQ(cacheSize(*c), -16384);
    {
        const rt::UnmappedReads unmapped;
        for (int round = 0; round < 2; ++round) {
            if (round == 1) {
                // A connection opened in the scope.
                c.reset();
                reopen();
                c = Connection::of(rt::dataFolder());
            }
            exec(*c, "SELECT sum(length(x)) FROM probe");
            EXPECT_LE(cacheUsedMb(*c), 2.5) << "round " << round;
            EXPECT_EQ(cacheSize(*c), -2048) << "round " << round;
        }
    }
    EXPECT_EQ(cacheSize(*c), -16384);
}

}  // namespace
}  // namespace storetest
