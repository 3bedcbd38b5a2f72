// The per-thread record buffers: one per file, named by its prefix, and the
// alias buffers over the same tables.

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "runtime/store/database.h"
#include "suite/data/invoice_files.h"
#include "suite/data/jc_files.h"
#include "suite/data/module_files.h"
#include "suite/data/payment_files.h"
#include "suite/data/vendor_files.h"
#include "support/company_folder.h"

namespace {

TEST(DataBuffers, AliasBuffersReachTheTablesTheyView) {
    struct Case {
        const rt::FileBase& buffer;
        const char* name;
        const char* prefix;
        const char* table;
    };
    const Case cases[] = {
        {APVA, "APVENDORALIAS", "APVA", "APVENDOR"},
        {API1, "APINVALIAS", "API1", "APINV"},
        {APIB1, "APIBALIAS", "APIB1", "APINVB"},
        {APIP1, "APIPALIAS", "APIP1", "APINVPMT"},
        {JCC1, "JCCOSTALIAS", "JCC1", "JCCOST"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.buffer.name(), c.name);
        EXPECT_EQ(c.buffer.prefix(), c.prefix);
        EXPECT_EQ(c.buffer.table(), c.table);
        const suite::data::ModuleFile* entry = suite::data::moduleFile(c.name);
        ASSERT_TRUE(entry) << c.name;
        EXPECT_EQ(entry->kind, suite::data::FileKind::Alias);
        EXPECT_EQ(entry->declaration, &c.buffer.declaration()) << c.name;
    }
}

TEST(DataBuffers, EveryTableHasItsBufferByPrefix) {
    for (const suite::data::ModuleFile& entry : suite::data::moduleFiles()) {
        if (entry.kind != suite::data::FileKind::Table) continue;
        EXPECT_EQ(entry.declaration->name(), entry.name);
        EXPECT_EQ(entry.declaration->prefix(), entry.prefix);
    }
    EXPECT_EQ(APV.name(), "APVENDOR");
    EXPECT_EQ(APV.prefix(), "APV");
    EXPECT_EQ(&APV.declaration(), &APVENDORDeclaration());
}

TEST(DataBuffers, AVendorWrittenThroughOneBufferIsReadThroughTheAlias) {
    vlmtest::CompanyFolder dir;
    ASSERT_EQ(APV.CREATE(), 0);
    ASSERT_EQ(APV.OPEN(), 0);
    ASSERT_EQ(APVA.OPEN(), 0);
    APV.CLEAR();
    APV.VendorID = 123;
    APV.VendorName = "Łódź Supply";
    APV.CoPayeeVendorID = 77;
    ASSERT_EQ(APV.ADD(), 0);

    APVA.CLEAR();
    APVA.VendorID = 123;
    ASSERT_EQ(APVA.GET(APVA.key("KEYVENDORID")), 0);
    EXPECT_EQ(APVA.VendorName, "Łódź Supply");
    EXPECT_EQ(APVA.CoPayeeVendorID, 77u);
    EXPECT_EQ(APV.VendorID, 123u);  // the buffers are apart
    APVA.CLOSE();
    APV.CLOSE();
}

TEST(DataBuffers, EachThreadHasBuffersOfItsOwn) {
    APV.CLEAR();
    APV.VendorID = 5;
    uint32_t seen = 99;
    std::thread([&] { seen = APV.VendorID; }).join();
    EXPECT_EQ(seen, 0u);
    EXPECT_EQ(APV.VendorID, 5u);
}

}  // namespace
