#include "runtime/store/unmapped_reads.h"

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace storetest
