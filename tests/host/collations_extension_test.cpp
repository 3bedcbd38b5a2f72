// The store's collations as a loadable extension: SQLite's own shell checks a
// company the store wrote and reads its case-free vendor-name key in the
// store's order.

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/company.h"
#include "suite/data/vendor_files.h"
#include "support/temp_dir.h"

namespace {

// The lines the sqlite3 shell prints for `sql` on `database`, with the
// extension loaded.
std::vector<std::string> shell(const std::filesystem::path& database, const std::string& sql) {
    const std::string command = "sqlite3 '" + database.string() + "' -cmd '.load " VLM_COLLATIONS_MODULE "' \"" +
                                sql + "\" 2>&1";
    std::vector<std::string> lines;
    FILE* out = popen(command.c_str(), "r");
    if (!out) return lines;
    std::string line;
    for (int c; (c = std::fgetc(out)) != EOF;) {
        if (c != '\n') {
            line += char(c);
            continue;
        }
        lines.push_back(line);
        line.clear();
    }
    pclose(out);
    return lines;
}

TEST(CollationsExtension, TheShellChecksACompanyAndReadsACaseFreeKeyInTheStoresOrder) {
    vlmtest::TempDir dir;
    ASSERT_TRUE(host::signOn({dir.path().string(), "DEMO", "DMO", true}));
    host::seedDemoVendors();
    ASSERT_EQ(APV.OPEN(), 0);
    for (const char* name : {"éclair Supply", "Eclair Rentals", "ÉCLAIRAGE SA", "zürich Steel", "Zulu Paving",
                             "ångström Glass", "Öl und Gas", "oak Framing", "straße Bau", "STRASSE Bau"}) {
        APV.CLEAR();
        APV.VendorName = name;
        ASSERT_EQ(APV.ADD(), 0) << name;
    }
    std::vector<std::string> store;
    APV.SET(APV.key("KEYVENDORNAME"));
    while (APV.NEXT() == 0) store.push_back(APV.VendorName.str());
    APV.CLOSE();

    const std::filesystem::path database = dir.path() / "company.db";
    EXPECT_EQ(shell(database, "PRAGMA integrity_check"), std::vector<std::string>{"ok"});
    EXPECT_EQ(shell(database, "SELECT VendorName FROM APVENDOR INDEXED BY \\\"APVENDOR\\$KEYVENDORNAME\\\" "
                              "ORDER BY VendorName COLLATE VLM_NOCASE, \\\"vlm\\$id\\\""),
              store);
    // Without it the shell cannot check the file.
    FILE* bare = popen(("sqlite3 '" + database.string() + "' 'PRAGMA integrity_check' 2>&1").c_str(), "r");
    ASSERT_NE(bare, nullptr);
    char said[200] = {};
    std::fread(said, 1, sizeof said - 1, bare);
    pclose(bare);
    EXPECT_NE(std::string(said).find("no such collation sequence: VLM_NOCASE"), std::string::npos) << said;
}

}  // namespace
