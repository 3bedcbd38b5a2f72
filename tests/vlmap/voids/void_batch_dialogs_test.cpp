// The batch dialogs of the void postings: the first batch of the file, a
// batch that does not exist, the box that places copies, Proceed and Cancel.

#include <string>

#include "runtime/text.h"
#include "runtime/window/window.h"
#include "suite/data/globals.h"
#include "void_fixture.h"
#include "vlmap/voids/batch_dialogs.h"

namespace voidtest {
namespace {

class VoidBatchDialogs : public VoidTest {};

std::string shown(rt::Window& w, const char* use) {
    const std::string text = w.control(use).text;
    return rt::CLIP(rt::LEFT(text, text.size()));
}

// Opened on the first batch by record id; a batch typed that does not exist
// opens the lookup, whose cancel keeps the entry; OK takes only a batch that
// exists; with no batch at all the dialog opens on 0.
TEST_F(VoidBatchDialogs, SupplyBatchNumberTakesOnlyABatchThatExists) {
    user.window("Supply Batch Number")
        .inspect([](rt::Window& w) { EXPECT_EQ(shown(w, "?APBATCHID"), ""); })
        .press("?OK")
        .answer(1, "There is no invoice batch 0.|Please choose an existing batch.")
        .close();
    GetBatchNumber();
    EXPECT_EQ(vlmap::VoidBatchID(), 0);

    addBatch(5, "Five");
    addBatch(2, "Two");
    user.window("Supply Batch Number")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(shown(w, "?APBATCHID"), "5");
            EXPECT_EQ(shown(w, "?APB:DESCRIPTION"), "Five");
        })
        .type("?APBATCHID", "9")
        .window("Select a Payables Batch")
        .press("?Close")
        .window("Supply Batch Number")
        .inspect([](rt::Window& w) { EXPECT_EQ(w.focus(), w.number("?APBATCHID")); })
        .press("?OK")
        .answer(1, "There is no invoice batch 9.")
        .type("?APBATCHID", "2")
        .inspect([](rt::Window& w) { EXPECT_EQ(shown(w, "?APB:DESCRIPTION"), "Two"); })
        .press("?OK");
    GetBatchNumber();
    EXPECT_EQ(vlmap::VoidBatchID(), 2);
}

// The box enables the batch; the reason and the box live on between calls
// while the batch opens on the first of the file again; Cancel does not
// proceed; with the box checked a batch that does not exist is refused.
TEST_F(VoidBatchDialogs, VoidingOptionsKeepTheReasonAndTheBoxBetweenCalls) {
    addBatch(4, "Four");
    addBatch(6, "Six");
    vlmap::SetPlaceCopyInBatch(false);
    GLTRANSDESC = "";
    vlmap::ClearVoidProceed();
    user.window("Voiding Options")
        .inspect([](rt::Window& w) {
            EXPECT_TRUE(w.control("?GROUP1").disabled);
            EXPECT_EQ(shown(w, "?APBATCHID"), "4");
        })
        .press("?PLACECOPYINBATCH")
        .inspect([](rt::Window& w) { EXPECT_FALSE(w.control("?GROUP1").disabled); })
        .type("?APBATCHID", "6")
        .press("?PLACECOPYINBATCH")
        .inspect([](rt::Window& w) {
            EXPECT_TRUE(w.control("?GROUP1").disabled);
            EXPECT_EQ(shown(w, "?APBATCHID"), "6");
        })
        .press("?PLACECOPYINBATCH")
        .type("?GLTRANSDESC", "Entered twice")
        .press("?Cancel");
    GetBatchNumber2();
    EXPECT_FALSE(vlmap::VoidProceed());

    user.window("Voiding Options")
        .inspect([](rt::Window& w) {
            EXPECT_FALSE(w.control("?GROUP1").disabled);
            EXPECT_EQ(shown(w, "?GLTRANSDESC"), "Entered twice");
            EXPECT_EQ(shown(w, "?APBATCHID"), "4");
        })
        .type("?APBATCHID", "7")
        .window("Select an Invoice Batch")
        .press("?Close")
        .press("?Proceed")
        .answer(1, "There is no invoice batch 7.")
        .type("?APBATCHID", "6")
        .press("?Proceed");
    GetBatchNumber2();
    EXPECT_TRUE(vlmap::VoidProceed());
    EXPECT_TRUE(vlmap::PlaceCopyInBatch());
    EXPECT_EQ(vlmap::VoidBatchID(), 6);
}

}  // namespace
}  // namespace voidtest
