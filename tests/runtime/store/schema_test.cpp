// The stored layout against the declaration: a file that gains fields keeps
// its rows; one whose fields differ is refused (47); one whose keys differ
// must have them built again (46).

#include <thread>

#include <gtest/gtest.h>

#include "store_fixture.h"

namespace storetest {
namespace {

using StoreSchema = StoreTest;

// NOTELOG as a later version declares it: one more field and one more key.
struct NoteRecordV2 {
    rt::Text<40> Line;
    int32_t Count{};
    rt::Text<10> Author;
    rt::Dec<7, 2> Hours;
};

rt::Declaration noteV2(bool withKey) {
    using R = NoteRecordV2;
    rt::Declare<R> d("NOTELOG", "LOG");
    d.field("Line", &R::Line).field("Count", &R::Count).field("Author", &R::Author).field("Hours", &R::Hours);
    if (withKey) d.key("KEYAUTHOR", {rt::asc("Author")});
    return d;
}

TEST_F(StoreSchema, AFileThatGainsFieldsKeepsItsRows) {
    ASSERT_EQ(addNote("before", 7), 0);
    closeAll();

    rt::Declaration v2 = noteV2(false);
    rt::File<NoteRecordV2> log(v2);
    ASSERT_EQ(log.OPEN(), 0);
    log.SET();
    ASSERT_EQ(log.NEXT(), 0);
    EXPECT_EQ(log.Line, "before");
    EXPECT_EQ(log.Count, 7);
    EXPECT_TRUE(log.Author.empty());
    EXPECT_TRUE(log.Hours.value().isZero());
    log.Author = "kim";
    log.Hours = rt::Decimal::fromText("1.25");
    ASSERT_EQ(log.PUT(), 0);
    log.CLOSE();

    // The old declaration no longer describes the file.
    EXPECT_EQ(LOG.OPEN(), rt::kDeclarationMismatch);

    ASSERT_EQ(log.OPEN(), 0);
    log.SET();
    ASSERT_EQ(log.NEXT(), 0);
    EXPECT_EQ(log.Author, "kim");
    EXPECT_EQ(log.Hours.value(), rt::Decimal::fromText("1.25"));
}

// NOTELOG declared with a new field ahead of the old ones: the stored table
// has it after them, and a copy keeps each record at its position.
struct NoteRecordV3 {
    rt::Text<10> Author;
    rt::Text<40> Line;
    int32_t Count{};
};

TEST_F(StoreSchema, ACopyOfAFileThatGainedFieldsKeepsEachValueInItsField) {
    ASSERT_EQ(addNote("before", 7), 0);
    closeAll();
    using R = NoteRecordV3;
    rt::Declaration v3 = rt::Declare<R>("NOTELOG", "LOG").field("Author", &R::Author).field("Line", &R::Line).field("Count", &R::Count);
    rt::File<R> log(v3);
    ASSERT_EQ(log.OPEN(), 0);
    log.SET();
    ASSERT_EQ(log.NEXT(), 0);
    log.Author = "kim";
    ASSERT_EQ(log.PUT(), 0);
    const std::string position = log.POSITION();
    ASSERT_EQ(log.COPY("NOTECOPY"), 0);
    log.CLOSE();

    rt::File<R> copy(v3);
    ASSERT_EQ(copy.setTable("NOTECOPY"), 0);
    ASSERT_EQ(copy.OPEN(), 0);
    ASSERT_EQ(copy.RESET(position), 0);
    ASSERT_EQ(copy.NEXT(), 0);
    EXPECT_EQ(copy.Author, "kim");
    EXPECT_EQ(copy.Line, "before");
    EXPECT_EQ(copy.Count, 7);
    EXPECT_NE(copy.NEXT(), 0);
}

TEST_F(StoreSchema, AFieldOfAnotherTypeIsAMismatch) {
    struct Changed {
        rt::Text<40> Line;
        rt::Text<4> Count;
    };
    rt::Declaration d = rt::Declare<Changed>("NOTELOG", "LOG").field("Line", &Changed::Line).field("Count", &Changed::Count);
    rt::File<Changed> log(d);
    EXPECT_EQ(log.OPEN(), rt::kDeclarationMismatch);
    EXPECT_EQ(rt::ERROR(), "Record Declaration Does Not Match The File");
}

TEST_F(StoreSchema, ANewKeyMustBeBuiltAndThenOrdersTheRows) {
    for (const char* line : {"x", "y"}) ASSERT_EQ(addNote(line), 0);
    closeAll();
    {
        rt::Declaration v2 = noteV2(false);
        rt::File<NoteRecordV2> log(v2);
        ASSERT_EQ(log.OPEN(), 0);
        log.SET();
        for (const char* author : {"zed", "amy"}) {
            ASSERT_EQ(log.NEXT(), 0);
            log.Author = author;
            ASSERT_EQ(log.PUT(), 0);
        }
    }
    rt::Declaration keyed = noteV2(true);
    rt::File<NoteRecordV2> log(keyed);
    EXPECT_EQ(log.OPEN(), rt::kKeyMustBeRebuilt);
    ASSERT_EQ(log.BUILD(), 0);
    ASSERT_EQ(log.OPEN(), 0);
    log.SET(log.key("KEYAUTHOR"));
    ASSERT_EQ(log.NEXT(), 0);
    EXPECT_EQ(log.Line, "y");
}

// A program that keeps its connection (the vendor file stays open) sees the
// key another program built since it last looked at the file's indexes.
TEST_F(StoreSchema, AKeyAnotherProgramBuiltIsFoundByAnOpenConnection) {
    ASSERT_EQ(addNote("x"), 0);
    LOG.CLOSE();
    std::thread other([] {
        rt::Declaration v2 = noteV2(false), keyed = noteV2(true);
        rt::File<NoteRecordV2> widened(v2);
        ASSERT_EQ(widened.OPEN(), 0);  // the fields added
        widened.CLOSE();
        rt::File<NoteRecordV2> log(keyed);
        ASSERT_EQ(log.OPEN(), rt::kKeyMustBeRebuilt);
        ASSERT_EQ(log.BUILD(), 0);
    });
    other.join();
    ASSERT_TRUE(VEN.isOpen());
    rt::Declaration keyed = noteV2(true);
    rt::File<NoteRecordV2> log(keyed);
    EXPECT_EQ(log.OPEN(), 0);
    log.SET(log.key("KEYAUTHOR"));
    EXPECT_EQ(log.NEXT(), 0);
}

TEST_F(StoreSchema, AUniqueKeyThatTheRowsBreakCannotBeBuilt) {
    for (const char* line : {"same", "same"}) ASSERT_EQ(addNote(line), 0);
    closeAll();
    struct R {
        rt::Text<40> Line;
        int32_t Count{};
    };
    rt::Declaration d = rt::Declare<R>("NOTELOG", "LOG")
                            .field("Line", &R::Line)
                            .field("Count", &R::Count)
                            .key("KEYLINE", {rt::asc("Line")}, rt::Unique);
    rt::File<R> log(d);
    EXPECT_EQ(log.OPEN(), rt::kKeyMustBeRebuilt);
    EXPECT_EQ(log.BUILD(), rt::kDuplicateKey);
    EXPECT_EQ(log.OPEN(), rt::kKeyMustBeRebuilt);
    ASSERT_EQ(LOG.OPEN(), 0) << "the file is as it was";
    EXPECT_EQ(LOG.RECORDS(), 2);
}

}  // namespace
}  // namespace storetest
