// LIMITPRINTNOTES records the owner and the tagged notes to print.

#include "suite/misc/notes_print.h"

#include <gtest/gtest.h>

#include "suite/data/globals_queues.h"
#include "suite/standin/company_fixture.h"

namespace {

class NotesPrint : public suitetest::Company {};

TEST_F(NotesPrint, TheTaggedNotesOfTheOwnerAreAskedFor) {
    // TAGQUE2 is global: an entry left in it would show up in the notes list.
    TAGQUE2.free();
    // 70000 is above 65535, so the expected "3,8,70000" also shows that ids are not cut to 16
    // bits, which would give 4464.
    for (uint32_t id : {3u, 8u, 70000u}) {
        TAGQUE2.TAGQUE2 = id;
        TAGQUE2.add();
    }
    JOBFIELD = "Vendor";
    REPORTFILTER = "12";
    LIMITPRINTNOTES();
    const suite::Call& call = suite::lastCall("LIMITPRINTNOTES");
    EXPECT_EQ(call.input("JOBFIELD"), "Vendor");
    EXPECT_EQ(call.input("REPORTFILTER"), "12");
    EXPECT_EQ(call.input("notes"), "3,8,70000");
    TAGQUE2.free();
}

}  // namespace
