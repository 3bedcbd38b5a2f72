// The module's list of files and what it says of each.

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "runtime/store/names.h"
#include "suite/data/field_notes.h"
#include "suite/data/module_files.h"
#include "suite/data/spellings.h"

namespace {

using suite::data::FileKind;
using suite::data::ModuleFile;
using suite::data::moduleFiles;

std::set<std::string> words(std::string_view text) {
    std::set<std::string> set;
    std::istringstream in{std::string(text)};
    for (std::string w; in >> w;) set.insert(w);
    return set;
}

TEST(DataModuleFiles, ListsTheHundredAndFortySevenFilesInFetchOrder) {
    const std::vector<ModuleFile>& files = moduleFiles();
    ASSERT_EQ(files.size(), 147u);
    EXPECT_EQ(files.front().name, "GLMASTER");
    EXPECT_EQ(files[3].name, "PRDDEP");
    EXPECT_EQ(files[83].name, "PLDDEP");
    EXPECT_EQ(files.back().name, "JCCOSTALIAS");
    std::set<std::string> names;
    for (const ModuleFile& f : files) EXPECT_TRUE(names.insert(rt::upperAscii(f.name)).second) << f.name;
}

TEST(DataModuleFiles, KindsAgreeWithTheirDeclarations) {
    for (const ModuleFile& f : moduleFiles()) {
        switch (f.kind) {
        case FileKind::Table:
            ASSERT_TRUE(f.declaration) << f.name;
            EXPECT_EQ(f.declaration->name(), f.name);
            EXPECT_EQ(f.declaration->prefix(), f.prefix);
            break;
        case FileKind::Alias:
            ASSERT_TRUE(f.declaration) << f.name;
            EXPECT_NE(f.declaration->name(), f.name);
            EXPECT_NE(f.declaration->prefix(), f.prefix);
            EXPECT_EQ(suite::data::moduleFile(f.declaration->name())->kind, FileKind::Table) << f.name;
            break;
        case FileKind::LineFile:
        case FileKind::Listed:
            EXPECT_FALSE(f.declaration) << f.name;
            EXPECT_TRUE(f.prefix.empty()) << f.name;
            EXPECT_TRUE(f.writers.empty() || f.kind == FileKind::LineFile) << f.name;
            break;
        }
    }
    EXPECT_EQ(suite::data::moduleFile("plddep")->kind, FileKind::Listed);
    EXPECT_EQ(suite::data::moduleFile("PRDDEP")->kind, FileKind::Table);
    EXPECT_EQ(suite::data::moduleFile("EXPORT")->kind, FileKind::LineFile);
    EXPECT_EQ(suite::data::moduleFile("NOSUCHFILE"), nullptr);
}

TEST(DataModuleFiles, WritersAreSubsystemFoldersThatAlsoRead) {
    const std::set<std::string> folders = words(
        "frame vendors batches invoices payments checks liens aging subcontracts reports vendorlists tax1099");
    for (const ModuleFile& f : moduleFiles()) {
        std::set<std::string> readers = words(f.readers);
        for (const std::string& r : readers) EXPECT_TRUE(folders.count(r)) << f.name << " " << r;
        for (const std::string& w : words(f.writers)) EXPECT_TRUE(readers.count(w)) << f.name << " " << w;
    }
}

TEST(DataModuleFiles, EveryNoteNamesAFileOrADeclaredFieldOrKey) {
    for (const suite::data::FieldNote& n : suite::data::fieldNotes()) {
        bool file = suite::data::moduleFile(n.name) != nullptr;
        EXPECT_TRUE(file || suite::data::resolve(n.name).matches == 1) << n.name;
        EXPECT_FALSE(n.note.empty()) << n.name;
    }
}

}  // namespace
