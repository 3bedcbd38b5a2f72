// A key that covers fields: its second index holds them, so a view in the
// key's order that reads only them reads the index alone. A file made before
// the declaration asked for it gets it when next opened, once, and keeps
// every row and value; writes keep it in step with the table.

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "runtime/store/collation.h"
#include "runtime/store/database.h"
#include "runtime/store/declaration.h"
#include "runtime/store/errors.h"
#include "runtime/store/file.h"
#include "runtime/store/view.h"
#include "support/company_folder.h"

namespace {

struct ContactRecord {
    uint32_t ContactID{};
    rt::Text<30> Name;
    rt::Text<20> Phone;
    rt::Dec<11, 2> Limit;
    rt::Text<40> Notes;
};

// The file as each version declares it: without a covering index, covering
// the phone, or covering the phone and the limit.
rt::Declaration contactDeclaration(std::vector<std::string_view> covers) {
    using R = ContactRecord;
    rt::Declare<R> d("CONTACT", "CON");
    d.field("ContactID", &R::ContactID)
        .field("Name", &R::Name)
        .field("Phone", &R::Phone)
        .field("Limit", &R::Limit)
        .field("Notes", &R::Notes)
        .key("KEYCONTACTID", {rt::asc("ContactID")}, rt::Unique | rt::AutoInc)
        .key("KEYNAME", {rt::asc("Name")}, rt::NoCase);
    if (covers.size() == 1) d.covering({covers[0]});
    if (covers.size() == 2) d.covering({covers[0], covers[1]});
    return d;
}

const rt::Declaration& plainContacts() {
    static const rt::Declaration d = contactDeclaration({});
    return d;
}
const rt::Declaration& phoneContacts() {
    static const rt::Declaration d = contactDeclaration({"Phone"});
    return d;
}
const rt::Declaration& phoneLimitContacts() {
    static const rt::Declaration d = contactDeclaration({"Phone", "Limit"});
    return d;
}

// The company file read beside the store, as plain SQLite sees it.
class PlainFile {
public:
    explicit PlainFile(const std::string& path) {
        EXPECT_EQ(sqlite3_open(path.c_str(), &db_), SQLITE_OK);
        EXPECT_EQ(rt::registerCollations(db_), SQLITE_OK);
    }
    ~PlainFile() { sqlite3_close(db_); }
    PlainFile(const PlainFile&) = delete;
    PlainFile& operator=(const PlainFile&) = delete;

    // Each row of `sql`, its columns joined by '|'.
    std::vector<std::string> rows(const std::string& sql) {
        std::vector<std::string> out;
        sqlite3_stmt* st = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(db_);
        while (st && sqlite3_step(st) == SQLITE_ROW) {
            std::string row;
            for (int c = 0; c < sqlite3_column_count(st); ++c) {
                const unsigned char* text = sqlite3_column_text(st, c);
                row += (c ? "|" : "") + std::string(text ? reinterpret_cast<const char*>(text) : "NULL");
            }
            out.push_back(row);
        }
        sqlite3_finalize(st);
        return out;
    }
    std::string coveringIndex() {
        std::vector<std::string> sql =
            rows("SELECT sql FROM sqlite_master WHERE type='index' AND name='CONTACT$KEYNAME$covering'");
        return sql.empty() ? std::string() : sql[0];
    }
    std::vector<std::string> everyRow() { return rows("SELECT * FROM \"CONTACT\" ORDER BY \"vlm$id\""); }

private:
    sqlite3* db_ = nullptr;
};

class StoreCoveringIndex : public ::testing::Test {
protected:
    std::string database() const { return dir.file(rt::kCompanyDatabaseName); }

    // Contacts whose names differ in case, one name twice.
    static void addContacts(rt::File<ContactRecord>& con) {
        const char* names[] = {"delta", "Alpha", "charlie", "BRAVO", "alpha", "echo"};
        for (int i = 0; i < 6; ++i) {
            con.CLEAR();
            con.Name = names[i];
            con.Phone = "555-010" + std::to_string(i);
            con.Limit = rt::Decimal::fromText(std::to_string(i * 125) + ".50");
            con.Notes = "note " + std::to_string(i);
            ASSERT_EQ(con.ADD(), 0) << rt::ERROR();
        }
    }

    // The file made by `declaration`, with the contacts, closed.
    static void makeContacts(const rt::Declaration& declaration) {
        rt::File<ContactRecord> con(declaration);
        ASSERT_EQ(con.CREATE(), 0);
        ASSERT_EQ(con.OPEN(), 0);
        addContacts(con);
        con.CLOSE();
    }

    // Each contact in name order, read through a view of the key that reads
    // only `fields` (every field when none), as "id name phone limit notes".
    static std::vector<std::string> inNameOrder(rt::File<ContactRecord>& con, std::vector<std::string> fields) {
        std::vector<std::string> out;
        rt::View view(con);
        view.order(con.key("KEYNAME"));
        if (!fields.empty()) view.project(fields);
        EXPECT_EQ(view.OPEN(), 0) << rt::ERROR();
        view.SET();
        while (view.NEXT() == 0)
            out.push_back(std::to_string(con.ContactID) + " " + con.Name.str() + " " + con.Phone.str() + " " +
                          con.Limit.value().toText() + " " + con.Notes.str());
        view.CLOSE();
        return out;
    }

    vlmtest::CompanyFolder dir;
};

TEST_F(StoreCoveringIndex, AFileMadeWithoutItGetsItOnceAndKeepsEveryRow) {
    makeContacts(plainContacts());
    PlainFile plain(database());
    ASSERT_EQ(plain.coveringIndex(), "");
    const std::vector<std::string> before = plain.everyRow();
    ASSERT_EQ(before.size(), 6u);

    rt::File<ContactRecord> con(phoneContacts());
    ASSERT_EQ(con.OPEN(), 0) << rt::ERROR();
    EXPECT_EQ(plain.coveringIndex(),
              "CREATE INDEX \"CONTACT$KEYNAME$covering\" ON \"CONTACT\"(\"Name\" COLLATE VLM_NOCASE,\"vlm$id\",\"Phone\")");
    EXPECT_EQ(plain.everyRow(), before);
    // Read from the index alone, the rows come in the key's order (equal
    // names in the order added) with the fields read; the others blank.
    EXPECT_EQ(inNameOrder(con, {"CON:Name", "CON:Phone"}),
              (std::vector<std::string>{"0 Alpha 555-0101 0.00 ", "0 alpha 555-0104 0.00 ", "0 BRAVO 555-0103 0.00 ",
                                        "0 charlie 555-0102 0.00 ", "0 delta 555-0100 0.00 ", "0 echo 555-0105 0.00 "}));
    EXPECT_EQ(inNameOrder(con, {}),
              (std::vector<std::string>{"2 Alpha 555-0101 125.50 note 1", "5 alpha 555-0104 500.50 note 4",
                                        "4 BRAVO 555-0103 375.50 note 3", "3 charlie 555-0102 250.50 note 2",
                                        "1 delta 555-0100 0.50 note 0", "6 echo 555-0105 625.50 note 5"}));
    con.CLOSE();

    // Opened again, the file is not written: the index is made once.
    const std::vector<std::string> version = plain.rows("PRAGMA data_version");
    ASSERT_EQ(con.OPEN(), 0) << rt::ERROR();
    con.CLOSE();
    EXPECT_EQ(plain.rows("PRAGMA data_version"), version);
    EXPECT_EQ(plain.everyRow(), before);
}

TEST_F(StoreCoveringIndex, AnIndexOfOtherFieldsIsMadeAgainAndOlderDeclarationsStillOpen) {
    makeContacts(phoneContacts());
    PlainFile plain(database());
    const std::vector<std::string> before = plain.everyRow();
    {
        rt::File<ContactRecord> con(phoneLimitContacts());
        ASSERT_EQ(con.OPEN(), 0) << rt::ERROR();
        con.CLOSE();
    }
    EXPECT_EQ(plain.coveringIndex(), "CREATE INDEX \"CONTACT$KEYNAME$covering\" ON \"CONTACT\"(\"Name\" COLLATE "
                                     "VLM_NOCASE,\"vlm$id\",\"Phone\",\"Limit\")");
    // The key itself is the same, so a declaration without the index opens
    // the file as it is.
    rt::File<ContactRecord> con(plainContacts());
    ASSERT_EQ(con.OPEN(), 0) << rt::ERROR();
    EXPECT_EQ(plain.everyRow(), before);
    EXPECT_EQ(plain.coveringIndex().empty(), false);
}

TEST_F(StoreCoveringIndex, WritesAndARebuildKeepItInStepWithTheTable) {
    rt::File<ContactRecord> con(phoneLimitContacts());
    ASSERT_EQ(con.CREATE(), 0);
    ASSERT_EQ(con.OPEN(), 0);
    addContacts(con);
    con.ContactID = 3;
    ASSERT_EQ(con.GET(con.key("KEYCONTACTID")), 0);
    con.Name = "Zulu";
    con.Limit = rt::Decimal::fromText("-1.25");
    ASSERT_EQ(con.PUT(), 0);
    con.ContactID = 4;
    ASSERT_EQ(con.GET(con.key("KEYCONTACTID")), 0);
    ASSERT_EQ(con.DELETE(), 0);
    const std::vector<std::string> expected{"0 Alpha 555-0101 125.50 ", "0 alpha 555-0104 500.50 ",
                                            "0 delta 555-0100 0.50 ", "0 echo 555-0105 625.50 ",
                                            "0 Zulu 555-0102 -1.25 "};
    EXPECT_EQ(inNameOrder(con, {"CON:Name", "CON:Phone", "CON:Limit"}), expected);

    PlainFile plain(database());
    EXPECT_EQ(plain.rows("PRAGMA integrity_check"), std::vector<std::string>{"ok"});
    con.CLOSE();
    ASSERT_EQ(con.BUILD(), 0) << rt::ERROR();
    EXPECT_EQ(plain.coveringIndex().empty(), false);
    ASSERT_EQ(con.OPEN(), 0);
    EXPECT_EQ(inNameOrder(con, {"CON:Name", "CON:Phone", "CON:Limit"}), expected);
    EXPECT_EQ(plain.rows("PRAGMA integrity_check"), std::vector<std::string>{"ok"});
}

TEST(StoreCoveringDeclaration, AFieldTheFileLacksIsRefused) {
    EXPECT_THROW(contactDeclaration({"Fax"}), std::logic_error);
}

}  // namespace
