// The record forms of a vendor's rows: insert, change and delete under the
// form protocol, the new values answered through the stand-in registry.

#include "suite/misc/record_forms.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "runtime/date.h"
#include "suite/data/system_files.h"
#include "suite/data/vendor_files.h"
#include "suite/misc/attachments.h"
#include "suite/standin/company_fixture.h"
#include "suite/standin/rows.h"
#include "suite/standin/registry.h"

namespace {

using suitetest::add;
using suitetest::rows;

class RecordForms : public suitetest::Company {
public:
    // Runs `form` with `request` and one prepared answer (`fill`, or Cancel).
    void run(void (*form)(), const char* procedure, uint8_t request, suite::Answer fill) {
        suite::PreparedAnswers answers;
        answers.choose(procedure, std::move(fill));
        suite::ThreadStandIn installed(answers);
        GLOBALREQUEST = request;
        form();
        EXPECT_EQ(answers.pending(), 0u) << procedure;
        EXPECT_EQ(GLOBALREQUEST, 0) << procedure;
    }
};

TEST_F(RecordForms, ANoteAddedToAVendorIsStoredDatedAndSigned) {
    NOTE.CLEAR();
    NOTE.VendorID = 12;
    run(UPDATENOTES, "UPDATENOTES", cl::InsertRecord, [] {
        NOTE.Heading = "Insurance";
        NOTE.Note = "Certificate expires in May.";
    });
    EXPECT_EQ(GLOBALRESPONSE, cl::RequestCompleted);
    ASSERT_EQ(NOTE.OPEN(), 0);
    NOTE.SET();
    ASSERT_EQ(NOTE.NEXT(), 0);
    EXPECT_EQ(NOTE.VendorID, 12u);
    EXPECT_EQ(NOTE.Heading, "Insurance");
    EXPECT_EQ(NOTE.Note, "Certificate expires in May.");
    EXPECT_EQ(NOTE.Date, rt::TODAY());
    EXPECT_EQ(NOTE.UserID, "ABC");
    EXPECT_NE(NOTE.RecordID, 0u);
    EXPECT_NE(NOTE.NEXT(), 0) << "one note";
    NOTE.CLOSE();
    EXPECT_EQ(suite::lastCall("UPDATENOTES").input("NOTE:VendorID"), "12");
}

TEST_F(RecordForms, ANoteIsChangedAndDeleted) {
    add(NOTE, [] {
        NOTE.VendorID = 12;
        NOTE.Heading = "Old";
    });
    uint32_t id = NOTE.RecordID;
    run(UPDATENOTES, "UPDATENOTES", cl::ChangeRecord, [] { NOTE.Heading = "New"; });
    EXPECT_EQ(GLOBALRESPONSE, cl::RequestCompleted);
    NOTE.CLEAR();
    NOTE.RecordID = id;
    ASSERT_EQ(NOTE.OPEN(), 0);
    ASSERT_EQ(NOTE.GET(NOTE.key("KEYRECORDID")), 0);
    EXPECT_EQ(NOTE.Heading, "New");
    NOTE.CLOSE();

    run(UPDATENOTES, "UPDATENOTES", cl::DeleteRecord, {});  // the user cancels the delete
    EXPECT_EQ(GLOBALRESPONSE, cl::RequestCancelled);
    EXPECT_EQ(rows(NOTE), 1);
    run(UPDATENOTES, "UPDATENOTES", cl::DeleteRecord, [] {});
    EXPECT_EQ(GLOBALRESPONSE, cl::RequestCompleted);
    EXPECT_EQ(rows(NOTE), 0);
}

TEST_F(RecordForms, ACancelledInsertWritesNothing) {
    NOTE.CLEAR();
    NOTE.VendorID = 12;
    run(UPDATENOTES, "UPDATENOTES", cl::InsertRecord, {});
    EXPECT_EQ(GLOBALRESPONSE, cl::RequestCancelled);
    EXPECT_EQ(rows(NOTE), 0);
}

// Files without a unique key: the row changed is the one equal to the
// buffer, not another vendor's row with the same values.
TEST_F(RecordForms, RowsOfFilesWithoutAUniqueKeyAreAddedAndChanged) {
    struct Case {
        const char* procedure;
        void (*form)();
        rt::FileBase& file;
        std::function<void(uint32_t)> prime;  // the caller primes the owner
        std::function<uint32_t()> owner;
        suite::Answer insert, change;
        std::function<bool()> changed;  // the row in the buffer carries the change
    };
    const Case cases[] = {
        {"UPDATEPHONE", UPDATEPHONE, PHO, [](uint32_t v) { PHO.VendorID = v; }, [] { return PHO.VendorID; },
         [] { PHO.Type = "Fax"; PHO.Number = "(555) 123-4567"; }, [] { PHO.Number = "(555) 765-4321"; },
         [] { return PHO.Number == "(555) 765-4321"; }},
        {"UPDATECONTACT", UPDATECONTACT, CON, [](uint32_t v) { CON.VendorID = v; }, [] { return CON.VendorID; },
         [] { CON.FirstName = "Ann"; CON.LastName = "Lee"; }, [] { CON.EMail = "ann@example.com"; },
         [] { return CON.EMail == "ann@example.com"; }},
        {"UPDATEEXPIRE", UPDATEEXPIRE, EXP, [](uint32_t v) { EXP.VendorID = v; }, [] { return EXP.VendorID; },
         [] { EXP.Document = "Umbrella"; EXP.ExpireDate = rt::DATE(5, 1, 2027); }, [] { EXP.Carrier = "Mutual"; },
         [] { return EXP.Carrier == "Mutual"; }},
    };
    for (const Case& c : cases) {
        for (uint32_t vendor : {13u, 12u}) {
            c.file.CLEAR();
            c.prime(vendor);
            run(c.form, c.procedure, cl::InsertRecord, c.insert);
            EXPECT_EQ(GLOBALRESPONSE, cl::RequestCompleted) << c.procedure;
        }
        ASSERT_EQ(c.file.OPEN(), 0);  // the caller's list reads vendor 12's row into the buffer
        c.file.SET();
        while (c.file.NEXT() == 0 && c.owner() != 12) {
        }
        ASSERT_EQ(c.owner(), 12u) << c.procedure;
        run(c.form, c.procedure, cl::ChangeRecord, c.change);
        EXPECT_EQ(GLOBALRESPONSE, cl::RequestCompleted) << c.procedure;
        int rowsSeen = 0;
        c.file.SET();
        while (c.file.NEXT() == 0) {
            ++rowsSeen;
            EXPECT_EQ(c.changed(), c.owner() == 12) << c.procedure << " vendor " << c.owner();
        }
        EXPECT_EQ(rowsSeen, 2) << c.procedure;
        c.file.CLOSE();
    }
}

TEST_F(RecordForms, ADropListValueJoinsTheListNamedByTheCaller) {
    REPORTFILTER = "APV Classification";
    DPL.CLEAR();
    run(UPDATEDROPLIST, "UPDATEDROPLIST", cl::InsertRecord, [] { DPL.Value = "Electrical"; });
    EXPECT_EQ(GLOBALRESPONSE, cl::RequestCompleted);
    ASSERT_EQ(DPL.OPEN(), 0);
    DPL.SET();
    ASSERT_EQ(DPL.NEXT(), 0);
    EXPECT_EQ(DPL.FieldName, "APV Classification");
    EXPECT_EQ(DPL.Value, "Electrical");
    DPL.CLOSE();
}

TEST_F(RecordForms, DeletingAnAttachmentRemovesItsStoredCopy) {
    std::string file = dir.file("scan.pdf");
    std::ofstream(file) << "%PDF";
    add(IMG, [&] {
        IMG.Type = "APVendor";
        IMG.NumericID = 12;
        IMG.FileName = file;
    });
    STOREIMAGEFILE();
    std::filesystem::path copy = dir.path() / "Attachments" / ("IMG" + std::string(9, '0') + "1.pdf");
    ASSERT_TRUE(std::filesystem::exists(copy));
    run(UPDATEIMAGES, "UPDATEIMAGES", cl::DeleteRecord, [] {});
    EXPECT_EQ(GLOBALRESPONSE, cl::RequestCompleted);
    EXPECT_EQ(rows(IMG), 0);
    EXPECT_FALSE(std::filesystem::exists(copy));
}

TEST_F(RecordForms, ARowAnotherUserDeletedIsReported) {
    add(NOTE, [] { NOTE.Heading = "Gone"; });
    uint32_t id = NOTE.RecordID;
    ASSERT_EQ(NOTE.OPEN(), 0);  // another user deletes the note the caller shows
    ASSERT_EQ(NOTE.GET(NOTE.key("KEYRECORDID")), 0);
    ASSERT_EQ(NOTE.DELETE(), 0);
    NOTE.CLOSE();
    NOTE.RecordID = id;
    user.answer(1, "Record Not Found");
    suite::PreparedAnswers none;
    suite::ThreadStandIn installed(none);
    GLOBALREQUEST = cl::ChangeRecord;
    UPDATENOTES();
    EXPECT_EQ(GLOBALRESPONSE, cl::RequestCancelled);
}

}  // namespace
