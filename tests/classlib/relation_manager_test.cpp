#include <gtest/gtest.h>
#include <sqlite3.h>

#include "classlib_fixture.h"

namespace cltest {
namespace {

using cl::Level;

class RelationManagerTest : public ClassLibTest {};

TEST_F(RelationManagerTest, OpensTheFileWithItsRelatedFilesAndClosesThemAll) {
    ASSERT_EQ(Relate.VENDOR.Open(), Level::Benign);
    EXPECT_TRUE(VEN.isOpen());
    EXPECT_TRUE(INV.isOpen());
    Relate.VENDOR.Close();
    EXPECT_FALSE(VEN.isOpen());
    EXPECT_FALSE(INV.isOpen());
}

TEST_F(RelationManagerTest, OpensAreCountedWithThoseOfTheFileManagers) {
    ASSERT_EQ(Access.INVOICE.Open(), Level::Benign);
    ASSERT_EQ(Relate.VENDOR.Open(), Level::Benign);
    ASSERT_EQ(Relate.INVOICE.Open(), Level::Benign);  // opens VENDOR once more
    EXPECT_EQ(Access.VENDOR.OpenCount(), 2);
    EXPECT_EQ(Access.INVOICE.OpenCount(), 3);
    Relate.VENDOR.Close();
    Relate.INVOICE.Close();
    EXPECT_FALSE(VEN.isOpen());
    EXPECT_TRUE(INV.isOpen());
    Access.INVOICE.Close();
    EXPECT_FALSE(INV.isOpen());
}

TEST_F(RelationManagerTest, WhenARelatedFileFailsNothingIsLeftOpen) {
    cl::RelationManager vendor(Access.VENDOR), ticket(Access.TICKET), notes(Access.NOTES);
    vendor.AddRelation(ticket, TIC.key("KEYNUMBER"), {{"VendorID", "Number"}});
    vendor.AddRelation(notes, NOTE.key("KEYNOTE"), {{"Name", "Note"}});
    user.answer(1, "File Not Found");
    EXPECT_EQ(vendor.Open(), Level::Notify);
    EXPECT_EQ(shown().text, "The file NOTES was not found.");
    EXPECT_EQ(Access.VENDOR.OpenCount(), 0);
    EXPECT_EQ(Access.TICKET.OpenCount(), 0);
    EXPECT_FALSE(VEN.isOpen());
    EXPECT_FALSE(TIC.isOpen());
}

TEST_F(RelationManagerTest, OpensFilesRelatedToRelatedFilesOnceEach) {
    // ticket -> vendor <-> invoice: opening the ticket reaches the invoices
    // through the vendor, and the cycle back to the vendor opens it once.
    cl::RelationManager ticket(Access.TICKET);
    ticket.AddRelation(Relate.VENDOR, VEN.KEYVENDORID, {{"Number", "VendorID"}});
    ASSERT_EQ(ticket.Open(), Level::Benign);
    EXPECT_TRUE(INV.isOpen());
    EXPECT_EQ(Access.VENDOR.OpenCount(), 1);
    EXPECT_EQ(Access.INVOICE.OpenCount(), 1);
    EXPECT_EQ(ticket.Tree(), (std::vector<cl::RelationManager*>{&ticket, &Relate.VENDOR, &Relate.INVOICE}));
    ticket.Close();
    EXPECT_FALSE(TIC.isOpen());
    EXPECT_FALSE(VEN.isOpen());
    EXPECT_FALSE(INV.isOpen());
}

TEST_F(RelationManagerTest, KeepsTheRelationsDeclared) {
    ASSERT_EQ(Relate.VENDOR.Relations().size(), 1u);
    const cl::Relation& r = Relate.VENDOR.Relations()[0];
    EXPECT_EQ(r.related, &Relate.INVOICE);
    EXPECT_EQ(r.key.index, INV.KEYVENDORINVOICE.index);
    EXPECT_EQ(r.links, (std::vector<std::pair<std::string, std::string>>{{"VendorID", "VendorID"}}));
    EXPECT_TRUE(Relate.TICKET.Relations().empty());
}

TEST_F(RelationManagerTest, ARelationThatDoesNotHoldTogetherIsRefused) {
    struct Case {
        const char* why;
        rt::KeyRef key;
        std::vector<std::pair<std::string, std::string>> links;
    };
    const Case cases[] = {
        {"a key of another file", VEN.KEYVENDORID, {{"VendorID", "VendorID"}}},
        {"no links", INV.KEYVENDORINVOICE, {}},
        {"more links than key components", INV.KEYINVOICEID, {{"VendorID", "InvoiceID"}, {"Name", "InvoiceNo"}}},
        {"a field this file lacks", INV.KEYVENDORINVOICE, {{"Vendor", "VendorID"}}},
        {"not the key's first component", INV.KEYVENDORINVOICE, {{"Name", "InvoiceNo"}}},
        {"components out of order", INV.KEYVENDORINVOICE, {{"Name", "InvoiceNo"}, {"VendorID", "VendorID"}}},
    };
    for (const Case& c : cases) {
        cl::RelationManager vendor(Access.VENDOR);
        EXPECT_THROW(vendor.AddRelation(Relate.INVOICE, c.key, c.links), std::logic_error) << c.why;
        EXPECT_TRUE(vendor.Relations().empty()) << c.why;
    }
}

// A vendor its invoices name stays, and the user is told what holds it; one
// they do not name goes, and so do rows of a relation that does not
// restrict. A vendor whose invoices cannot be read stays as well.
TEST_F(RelationManagerTest, ARecordThatRestrictingRowsNameIsNotDeleted) {
    cl::RelationManager vendor(Access.VENDOR);
    vendor.AddRelation(Relate.INVOICE, INV.KEYVENDORINVOICE, {{"VendorID", "VendorID"}});
    vendor.AddRelation(Relate.TICKET, TIC.key("KEYNUMBER"), {{"VendorID", "Number"}});
    vendor.RestrictDelete(Relate.INVOICE, "invoices");
    EXPECT_THROW(vendor.RestrictDelete(Relate.NOTES, "notes"), std::logic_error);
    ASSERT_EQ(Access.VENDOR.Open(), Level::Benign);
    ASSERT_EQ(addVendor("Held"), 0);
    ASSERT_EQ(addVendor("Free"), 0);
    ASSERT_EQ(TIC.OPEN(), 0);
    TIC.CLEAR();
    TIC.Number = 2;  // names the free vendor, without holding it
    ASSERT_EQ(TIC.ADD(), 0);
    TIC.CLOSE();
    ASSERT_EQ(INV.OPEN(), 0);
    ASSERT_EQ(addInvoice(1, "A-1"), 0);
    INV.CLOSE();
    auto read = [](uint32_t id) {
        VEN.CLEAR();
        VEN.VendorID = id;
        return VEN.GET(VEN.KEYVENDORID) == 0;
    };

    user.answer(1, "Do you want to delete this record?").answer(1, "Record In Use");
    ASSERT_TRUE(read(1));
    EXPECT_EQ(vendor.Delete(true, "Retire it instead."), Level::Notify);
    EXPECT_EQ(shown().title, "Record In Use");
    EXPECT_EQ(shown().text, "This record cannot be deleted while records of other files refer to it.|"
                            "It is referred to by its invoices.|Retire it instead.");
    EXPECT_FALSE(INV.isOpen()) << "the invoices are left closed, as they were";
    EXPECT_TRUE(read(1));

    ASSERT_TRUE(read(2));
    EXPECT_EQ(vendor.Delete(false), Level::Benign);
    EXPECT_FALSE(read(2));

    // The invoice file's table is gone from under its open buffer: whether
    // it names the vendor is unknown.
    ASSERT_EQ(INV.OPEN(), 0);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(dir.file(rt::kCompanyDatabaseName).c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, "DROP TABLE INVOICE", nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
    ASSERT_EQ(addVendor("Unknown"), 0);
    ASSERT_TRUE(read(3));
    user.answer(1, "Record Not Read");
    EXPECT_EQ(vendor.Delete(false), Level::Notify);
    EXPECT_NE(shown().text.find("A record of INVOICE could not be read."), std::string::npos) << shown().text;
    EXPECT_TRUE(read(3));
    INV.CLOSE();
}

// Rows of a file that no key of it relates to the vendor restrict its delete
// by the fields that hold the vendor's number: a ticket whose number names
// the vendor holds it, the ticket of another number does not. Links naming
// no field of either file are refused.
TEST_F(RelationManagerTest, RowsNamingARecordByFieldsOfNoKeyRestrictItsDelete) {
    cl::RelationManager vendor(Access.VENDOR);
    EXPECT_THROW(vendor.RestrictDelete(Relate.TICKET, {{"VendorID", "Vendor"}}, "tickets"), std::logic_error);
    EXPECT_THROW(vendor.RestrictDelete(Relate.TICKET, {}, "tickets"), std::logic_error);
    vendor.RestrictDelete(Relate.TICKET, {{"VendorID", "Number"}}, "tickets");
    EXPECT_TRUE(vendor.Relations().empty());
    ASSERT_EQ(Access.VENDOR.Open(), Level::Benign);
    ASSERT_EQ(addVendor("Named"), 0);
    ASSERT_EQ(addVendor("Free"), 0);
    ASSERT_EQ(TIC.OPEN(), 0);
    TIC.CLEAR();
    TIC.Number = 1;
    ASSERT_EQ(TIC.ADD(), 0);
    TIC.CLOSE();

    user.answer(1, "Record In Use");
    VEN.VendorID = 1;
    ASSERT_EQ(VEN.GET(VEN.KEYVENDORID), 0);
    EXPECT_EQ(vendor.Delete(false), Level::Notify);
    EXPECT_EQ(shown().text, "This record cannot be deleted while records of other files refer to it.|"
                            "It is referred to by its tickets.");
    EXPECT_EQ(VEN.GET(VEN.KEYVENDORID), 0);

    VEN.VendorID = 2;
    ASSERT_EQ(VEN.GET(VEN.KEYVENDORID), 0);
    EXPECT_EQ(vendor.Delete(false), Level::Benign);
    EXPECT_NE(VEN.GET(VEN.KEYVENDORID), 0);
}

}  // namespace
}  // namespace cltest
