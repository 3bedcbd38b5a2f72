// The relation managers of the module's files: the relations declared between
// them, opening a file with its related files, and the ranges a browse takes
// from a relation.

#include <map>
#include <set>
#include <string>
#include <thread>

#include <algorithm>

#include <gtest/gtest.h>

#include "classlib/view_manager.h"
#include "managers_fixture.h"
#include "suite/data/invoice_files.h"
#include "suite/data/module_files.h"
#include "suite/data/relate.h"

namespace datatest {
namespace {

std::set<std::string> relatedTo(const cl::RelationManager& manager) {
    std::set<std::string> names;
    for (const cl::Relation& r : manager.Relations()) names.insert(r.related->Manager().Name());
    return names;
}

TEST(RelationManagers, RelateEachFileToTheFilesItsKeysLink) {
    const std::set<std::string> vendor{"APVENDOR"};
    const std::map<std::string, std::set<std::string>> expected = {
        {"APVENDOR",
         {"ARSHIPTO", "PRDDEP", "CONTACT", "PHONE", "EXPIRE", "NOTES", "APHIST", "POMASTER", "APINV", "APINVB",
          "APINVPMT"}},
        {"ARSHIPTO", vendor},
        {"PRDDEP", vendor},
        {"CONTACT", vendor},
        {"PHONE", vendor},
        {"EXPIRE", vendor},
        {"NOTES", vendor},
        {"APHIST", vendor},
        {"JCCOST", vendor},
        {"POMASTER", {"APVENDOR", "PODETAIL"}},
        {"PODETAIL", {"POMASTER"}},
        {"APBATCH", {"APINVB"}},
        {"APINVB", {"APVENDOR", "APBATCH", "APDETB"}},
        {"APDETB", {"APINVB", "APDETPMB"}},
        {"APDETPMB", {"APDETB"}},
        {"APINV", {"APVENDOR", "JCHEADER", "APDETAIL", "APINVPMT"}},
        {"APDETAIL", {"APVENDORALIAS", "APINV", "APDETPMT"}},
        {"APINVPMT", {"APVENDOR", "APINV", "APDETPMT"}},
        {"APDETPMT", {"APDETAIL", "APINVPMT"}},
        {"JCHEADER", {"APINV"}},
    };
    for (const suite::data::ModuleFile& file : suite::data::moduleFiles()) {
        const cl::RelationManager* manager = suite::data::relationManager(file.name);
        ASSERT_TRUE(manager) << file.name;
        EXPECT_EQ(&manager->Manager(), suite::data::fileManager(file.name)) << file.name;
        auto it = expected.find(std::string(file.name));
        EXPECT_EQ(relatedTo(*manager), it == expected.end() ? std::set<std::string>{} : it->second) << file.name;
    }
    EXPECT_EQ(suite::data::relationManager("apvendor"), &Relate.APVENDOR);
    EXPECT_EQ(suite::data::relationManager("NOSUCHFILE"), nullptr);
}

TEST(RelationManagers, EachThreadRelatesItsOwnManagers) {
    const cl::RelationManager* mine = &Relate.APVENDOR;
    const cl::RelationManager* theirs = nullptr;
    std::thread([&] {
        theirs = &Relate.APVENDOR;
        EXPECT_EQ(&Relate.APVENDOR.Manager(), &Access.APVENDOR);
        for (const cl::Relation& r : Relate.APVENDOR.Relations())
            EXPECT_EQ(r.related, suite::data::relationManager(r.related->Manager().Name()));
    }).join();
    EXPECT_NE(mine, theirs);
    EXPECT_EQ(&Relate.APVENDOR.Manager(), &Access.APVENDOR);
}

class RelationsOpening : public ManagersTest {};

TEST_F(RelationsOpening, OpeningAFileOpensTheFilesRelatedToIt) {
    for (const suite::data::ModuleFile& file : suite::data::moduleFiles()) {
        cl::RelationManager& manager = *suite::data::relationManager(file.name);
        if (manager.Relations().empty()) continue;
        SCOPED_TRACE(file.name);
        // Opening reaches the related files of related files too, each once.
        const std::vector<cl::RelationManager*> tree = manager.Tree();
        for (const cl::Relation& r : manager.Relations())
            EXPECT_NE(std::find(tree.begin(), tree.end(), r.related), tree.end()) << r.related->Manager().Name();
        for (cl::RelationManager* r : tree) ASSERT_EQ(r->Manager().File().CREATE(), 0);

        ASSERT_EQ(manager.Open(), cl::Level::Benign);
        for (cl::RelationManager* r : tree) {
            EXPECT_EQ(r->Manager().OpenCount(), 1) << r->Manager().Name();
            EXPECT_TRUE(r->Manager().File().isOpen()) << r->Manager().Name();
        }
        manager.Close();
        for (cl::RelationManager* r : tree) EXPECT_FALSE(r->Manager().File().isOpen()) << r->Manager().Name();
    }
}

// The invoice list of a batch reads the batch's invoices through the relation
// from APBATCH, whose number the invoices keep as text.
TEST_F(RelationsOpening, ABatchRangesItsInvoicesByItsNumberKeptAsText) {
    for (cl::RelationManager* r : Relate.APINVB.Tree()) ASSERT_EQ(r->Manager().File().CREATE(), 0);
    ASSERT_EQ(Relate.APINVB.Open(), cl::Level::Benign);
    struct Invoice {
        const char* batch;
        const char* number;
    };
    for (const Invoice& i : {Invoice{"7", "A-1"}, Invoice{"17", "B-1"}, Invoice{"7", "A-2"}, Invoice{"8", "C-1"}}) {
        ASSERT_EQ(Access.APINVB.PrimeRecord(), cl::Level::Benign);
        APIB.BatchNo = i.batch;
        APIB.InvoiceNo = i.number;
        ASSERT_EQ(Access.APINVB.Insert(), cl::Level::Benign);
    }
    cl::ViewManager invoices;
    invoices.Init(Relate.APINVB);
    invoices.AddSortOrder(APIB.key("KEYBATCHNO"));
    invoices.AddRange(Relate.APBATCH);
    APB.BatchID = 7;
    ASSERT_EQ(invoices.Reset(), cl::Level::Benign);
    std::set<std::string> read;
    while (invoices.Next() == cl::Level::Benign) read.insert(APIB.InvoiceNo.str());
    EXPECT_EQ(read, (std::set<std::string>{"A-1", "A-2"}));
    invoices.Kill();
}

// The lines of an unposted invoice are read through the relation from APINVB.
TEST_F(RelationsOpening, AnInvoiceRangesItsLines) {
    for (cl::RelationManager* r : Relate.APDETB.Tree()) ASSERT_EQ(r->Manager().File().CREATE(), 0);
    ASSERT_EQ(Relate.APDETB.Open(), cl::Level::Benign);
    for (uint32_t invoice : {3u, 4u, 3u}) {
        ASSERT_EQ(Access.APDETB.PrimeRecord(), cl::Level::Benign);
        APDB.InvoiceID = invoice;
        ASSERT_EQ(Access.APDETB.Insert(), cl::Level::Benign);
    }
    cl::ViewManager lines;
    lines.Init(Relate.APDETB);
    lines.AddSortOrder(APDB.key("KEYINVOICEID"));
    lines.AddRange(Relate.APINVB);
    APIB.InvoiceID = 3;
    ASSERT_EQ(lines.Reset(), cl::Level::Benign);
    int count = 0;
    while (lines.Next() == cl::Level::Benign) {
        EXPECT_EQ(APDB.InvoiceID, 3u);
        ++count;
    }
    EXPECT_EQ(count, 2);
    lines.Kill();
}

}  // namespace
}  // namespace datatest
