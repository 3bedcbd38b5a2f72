// Every prefixed field and key name the module uses resolves to exactly one
// declared field or key.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "runtime/store/names.h"
#include "suite/data/module_files.h"
#include "suite/data/spellings.h"

namespace {

using suite::data::resolve;

// The list sits beside this source.
std::string namesFile() { return (std::filesystem::path(__FILE__).parent_path() / "names.txt").string(); }

TEST(DataNames, EveryUsedNameResolvesToOneDeclaration) {
    std::ifstream in(namesFile());
    ASSERT_TRUE(in) << namesFile();
    int count = 0;
    for (std::string name; std::getline(in, name);) {
        if (name.empty()) continue;
        ++count;
        suite::data::NameRef ref = resolve(name);
        EXPECT_TRUE(ref.file) << name << ": no buffer has its prefix";
        EXPECT_EQ(ref.matches, 1) << name;
    }
    EXPECT_GT(count, 0);
}

TEST(DataNames, ResolvesAcrossCaseAliasesAndOtherSpellings) {
    struct Case {
        const char* name;
        const char* file;
        const char* member;  // the declared field or key
    };
    const Case cases[] = {
        {"APV:VendorID", "APVENDOR", "VendorID"},
        {"apv:vendorid", "APVENDOR", "VendorID"},
        {"APVA:KEYVENDORNAME", "APVENDORALIAS", "KEYVENDORNAME"},
        {"APIB:KeyBatchNo", "APINVB", "KEYBATCHNO"},
        {"APIB1:KeyInvoiceID", "APIBALIAS", "KEYINVOICEID"},
        {"API:RemitTo", "APINV", "RemitToID"},
        {"NET:PostingStage", "NETUSER", "PostingState"},
        {"SYS:AttachmentFolder", "SYSTEMS", "AttachmentPath"},
        {"JCC1:EntryMask", "JCCOSTALIAS", "EntryMask"},
    };
    for (const Case& c : cases) {
        suite::data::NameRef ref = resolve(c.name);
        ASSERT_TRUE(ref.file) << c.name;
        EXPECT_EQ(ref.file->name, c.file) << c.name;
        ASSERT_EQ(ref.matches, 1) << c.name;
        const rt::Declaration& d = *ref.file->declaration;
        std::string member = ref.field >= 0 ? d.fields()[std::size_t(ref.field)].name
                                            : d.keys()[std::size_t(ref.key)].name;
        EXPECT_EQ(member, c.member) << c.name;
    }
}

TEST(DataNames, UnknownNamesResolveToNothing) {
    for (const char* name : {"APV:NoSuchField", "XYZ:VendorID", "APVVendorID", "APV:"})
        EXPECT_EQ(resolve(name).matches, 0) << name;
    EXPECT_FALSE(resolve("XYZ:VendorID").file);
}

TEST(DataNames, EveryOtherSpellingNamesADeclaredFieldOrKey) {
    for (const suite::data::Spelling& s : suite::data::spellings()) {
        EXPECT_EQ(resolve(s.declared).matches, 1) << s.declared;
        EXPECT_NE(s.used, s.declared);
    }
}

TEST(DataNames, PrefixesAreUnique) {
    std::set<std::string> seen;
    for (const suite::data::ModuleFile& file : suite::data::moduleFiles()) {
        if (file.prefix.empty()) continue;
        EXPECT_TRUE(seen.insert(rt::upperAscii(file.prefix)).second) << file.prefix;
    }
}

}  // namespace
