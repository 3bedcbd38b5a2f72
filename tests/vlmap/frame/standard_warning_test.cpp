/*
 * Drives StandardWarning with a scripted user in place of a real one and checks the message box it
 * shows and what it does with the button pressed. One test walks a table covering numbers 1 to 38;
 * the others take the wordings that depend on the first text or the error code, errors reported by
 * the driver, and numbers outside the table. The current file error is process state set through
 * rt::store_detail, so a test that expects error text sets it before the call. The user port has
 * to be in place before the call too, as the box is answered from the script. Ending the program
 * reaches the test as a Halted exception carrying the halt text.
 */
#include "vlmap/frame/standard_warning.h"

#include <gtest/gtest.h>

#include "runtime/store/errors.h"
#include "runtime/text.h"
#include "runtime/ui/scripted_user.h"
#include "support/halt_catcher.h"

namespace {

using vlmap::Button;
using vlmap::StandardWarning;
using I = rt::Icon;

using vlmtest::Halted;

// Every message of the catalogue with the first texts "APVendor" and
// "KeyVendorID"; {E} stands for the error text "message (code)".
struct Row {
    int number;
    const char* title;
    const char* text;
    I icon;
    // Button captions in display order, separated by "|", with "&" in front of the hot-key letter.
    // The whole string is compared, so the order and the ampersands count.
    const char* buttons;
    // Counted from 1 within buttons, like press: 3 in "&Yes|&No|&Cancel" is Cancel.
    int defaultButton;
    int press;           // the button position the user presses
    // Compared only when the call returns. In rows with a halt text it stays Button::None and is
    // never looked at.
    Button answer;       // what StandardWarning answers
    const char* halt;    // the halt text, or nullptr when it returns
};

// A number gets one row for each outcome worth checking. Number 2 has two: pressing 1 (Yes)
// returns Button::Yes, pressing 2 (No) ends the program with "Invalid Key!". Rows 34 to 36 expect
// Button::None although the call returns, so None alone does not mean that the program ended.
// Where the default button and the pressed one differ, as in row 16 with default 3 and press 2,
// the answer must follow the press.
const Row kCatalogue[] = {
    {1, "Invalid File", "Error: ({E}) accessing APVendor.  Press OK to end this application.", I::Exclamation, "&OK", 1, 1, Button::None, "Invalid File!"},
    {2, "Invalid Key", "APVendor key file is invalid.  Do you want to rebuild the key?", I::Question, "&Yes|&No", 1, 1, Button::Yes, nullptr},
    {2, "Invalid Key", "APVendor key file is invalid.  Do you want to rebuild the key?", I::Question, "&Yes|&No", 1, 2, Button::None, "Invalid Key!"},
    {3, "Key Rebuild Error", "Error: ({E}) repairing key for APVendor.  Press OK to end this application.", I::Exclamation, "&OK", 1, 1, Button::None, "Error Rebuilding Key!"},
    {4, "File Creation Error", "Error: ({E}) creating APVendor.  Press OK to end this application.", I::Exclamation, "&OK", 1, 1, Button::None, "File Creation Error!"},
    {5, "File Creation Error", "Error: ({E}) opening created file:APVendor.  Press OK to end this application.", I::Exclamation, "&OK", 1, 1, Button::None, "File Creation Error!"},
    {6, "Procedure not defined", "The Procedure APVendor has not been defined.", I::Exclamation, "&OK", 1, 1, Button::OK, nullptr},
    {7, "", "Unable to read keyed record.  Error: {E}.  Insert Aborted", I::Exclamation, "&OK", 1, 1, Button::OK, nullptr},
    {8, "Range Error", "The value of APVendor must be lower than KeyVendorID.", I::Exclamation, "&OK", 1, 1, Button::OK, nullptr},
    {9, "Range Error", "The value of APVendor must be higher than KeyVendorID.", I::Exclamation, "&OK", 1, 1, Button::OK, nullptr},
    {10, "Range Error", "The value of APVendor must be between KeyVendorID.", I::Exclamation, "&OK", 1, 1, Button::OK, nullptr},
    {11, "Field Contents Error", "The value for APVendor must be found in the KeyVendorID file.", I::Exclamation, "&OK", 1, 1, Button::OK, nullptr},
    {12, "Referential Integrity Update Error", "This record is referenced from the file APVendor.  Linking field(s) have been restricted from change and have been reset to original values.", I::Exclamation, "&OK", 1, 1, Button::OK, nullptr},
    {13, "Referential Integrity Delete Error", "This record is referenced from the file APVendor.  This record cannot be deleted while these references exist.", I::Exclamation, "&OK", 1, 1, Button::OK, nullptr},
    {14, "Record Insert Error", "An error was experienced during the update of record.  Error: {E}.", I::Exclamation, "&OK", 1, 1, Button::OK, nullptr},
    {15, "Update Operation Error", "An error ({E}) was experienced when attempting to update a record from the file.  Probable Cause: APVendor.", I::Exclamation, "&OK", 1, 1, Button::OK, nullptr},
    {16, "Record Update Error", "An error was experienced changing this record.  Do you want to try to save again?", I::Exclamation, "&Yes|&No|&Cancel", 3, 2, Button::No, nullptr},
    {17, "Delete Operation Error", "An error ({E}) was experienced when attempting to delete a record from the file APVendor.", I::Exclamation, "&OK", 1, 1, Button::OK, nullptr},
    {18, "Record Update Error", "An error was experienced deleting this record.  Do you want to try to save again?", I::Exclamation, "&Yes|&No|&Cancel", 3, 1, Button::Yes, nullptr},
    {19, "Invalid Request", "This procedure was called to insert a record, however inserts are not allowed for this procedure.  Press OK to return to the calling procedure", I::Exclamation, "&OK", 1, 1, Button::OK, nullptr},
    {20, "Invalid Request", "This procedure was called to change a record, however changes are not allowed for this procedure.  Press OK to return to the calling procedure", I::Exclamation, "&OK", 1, 1, Button::OK, nullptr},
    {21, "Invalid Request", "This procedure was called to delete a record, however deletions are not allowed for this procedure.  Press OK to return to the calling procedure", I::Exclamation, "&OK", 1, 1, Button::OK, nullptr},
    {22, "File Creation Not Allowed", "The File APVendor was not found, and creation of the file is not allowed.  Press OK to end this application.", I::Exclamation, "&OK", 1, 1, Button::None, "File Creation Error!"},
    {23, "Update Cancelled", "Are you sure you want to cancel?", I::Question, "&Yes|&No", 2, 1, Button::Yes, nullptr},
    {24, "Duplicate Key Error", "Adding this record creates a duplicate entry for the key:APVendor", I::Exclamation, "&OK", 1, 1, Button::OK, nullptr},
    {25, "Auto Increment Error", "Attempts to automatically number this record have failed.  Error: {E}.", I::Exclamation, "&Retry|&Cancel", 2, 1, Button::Retry, nullptr},
    {26, "File Load Error", "APVendor File Load Error.  Error: {E}.", I::Exclamation, "&OK", 1, 1, Button::OK, nullptr},
    {27, "Cancel Request", "Are you certain you want to stop loading APVendor?", I::Question, "&OK|&Cancel", 2, 2, Button::Cancel, nullptr},
    {28, "File Load Error", "APVendor File Load Error.  The file you've requested contains no text.", I::Exclamation, "&OK", 1, 1, Button::OK, nullptr},
    {29, "Beginning of File Error", "The beginning of the viewed file was encountered.  Do you want to start again from the end of the file?", I::Question, "&Yes|&No", 1, 1, Button::Yes, nullptr},
    {30, "File Access Error", "File (APVendor) could not be opened.  Error: {E}.", I::Exclamation, "&OK", 1, 1, Button::OK, nullptr},
    {31, "Process DELETE Error", "An error was experienced when deleting a record from the KeyVendorID file.  Error: {E}", I::Exclamation, "&OK", 1, 1, Button::OK, nullptr},
    {32, "Confirm Delete", "You've selected to delete the highlighted record.  Press OK to confirm deletion of this record.", I::Question, "&OK|&Cancel", 2, 1, Button::OK, nullptr},
    {33, "Update Cancelled", "Do you want to save the changes to this record?", I::Question, "&Yes|&No|&Cancel", 2, 3, Button::Cancel, nullptr},
    {34, "Transaction Framing Error", "Error: ({E}) attempting to frame the apvendor transaction on KeyVendorID.  APVendor transaction cancelled.", I::Exclamation, "&OK", 1, 1, Button::None, nullptr},
    {35, "Record Retrieval Error", "Error: ({E}) attempting to access a record from the APVendor file.  Returning to previous window.", I::Exclamation, "&OK", 1, 1, Button::None, nullptr},
    {36, "View Open Error", "Error: ({E}) attempting to open the current VIEW. Filter and Range Limits are not valid. Nothing was printed.", I::Exclamation, "&OK", 1, 1, Button::None, nullptr},
    {37, "Record Added", "This record has been added to the file. Do you want to add another record?", I::Question, "&Yes|&No", 1, 2, Button::No, nullptr},
    {38, "Record Was Not Updated", "This record was changed by another station. Those changes will now be displayed. Use the Ditto Button or Ctrl+' to recall your changes.", I::Exclamation, "&OK", 1, 1, Button::OK, nullptr},
};

// Fills the error text into an expected message; a text without {E} comes back unchanged. With the
// error "Locked (32)", "Error: ({E}) creating" becomes "Error: (Locked (32)) creating".
std::string withError(std::string text, const std::string& error) {
    // Each search starts again at the front of the text, so the loop ends only if the error text
    // does not itself contain {E}.
    for (std::size_t at; (at = text.find("{E}")) != std::string::npos;) text.replace(at, 3, error);
    return text;
}

// Gives every test its own halt catcher, built before the body runs and destroyed after it.
class StandardWarningTest : public ::testing::Test {
protected:
    // Not read by the tests directly; they see a halt as the Halted exception.
    vlmtest::HaltCatcher halt;
};

// Runs each row through the same steps: script one answer, make the call, compare the outcome,
// then compare the box. The box is checked after the try block, so rows that end the program have
// their message verified as well.
TEST_F(StandardWarningTest, EveryCatalogueRowShowsItsTextAndActsOnTheAnswer) {
    // Set once for the whole loop, so every row with {E} expects the same error text.
    rt::store_detail::setError(rt::kFileLocked, "APVENDOR");
    // The code is written out as 32 rather than taken from the constant, so the test also pins the
    // number the user sees.
    const std::string error = rt::errorText(rt::kFileLocked) + " (32)";
    for (const Row& r : kCatalogue) {
        SCOPED_TRACE(r.number);
        // A fresh script for each row keeps messages() down to that row's box. The port refers to
        // the script, so it is declared after it and goes away first.
        rt::ScriptedUser script;
        script.answer(r.press);
        rt::ThreadUserPort port(script);
        // Rows 29 and 31 use the first text to choose a wording, "Up" for the beginning of the
        // file and "Delete" for the deletion, and so cannot pass a file name there. The others
        // pass "APVendor" with two trailing blanks, and the second text ends in one; the expected
        // messages have none, so the blanks must be clipped.
        const std::string text1 = r.number == 31 ? "Delete" : r.number == 29 ? "Up" : "APVendor  ";
        try {
            Button answer = StandardWarning(r.number, text1, "KeyVendorID ");
            // Reached only when the call returned, so a row with a halt text fails here.
            EXPECT_EQ(r.halt, nullptr) << "should have ended the program";
            EXPECT_EQ(answer, r.answer);
        } catch (const Halted& h) {
            // Has to be an ASSERT: the next check compares with r.halt, which must not be null. A
            // failure leaves the whole test, and the remaining rows are not run.
            ASSERT_NE(r.halt, nullptr) << "ended the program with " << h.text;
            EXPECT_EQ(h.text, r.halt);
        }
        // Guards the index below and also catches a second box shown by the same call.
        ASSERT_EQ(script.messages().size(), 1u);
        const rt::MessageBox& box = script.messages()[0];
        EXPECT_EQ(box.title, r.title);
        // The expected text is completed here, not in the table, because the error text is known
        // only at run time.
        EXPECT_EQ(box.text, withError(r.text, error));
        EXPECT_EQ(box.icon, r.icon);
        EXPECT_EQ(box.buttons, r.buttons);
        EXPECT_EQ(box.defaultButton, r.defaultButton);
    }
}

// One script serves three calls, so the answers stand in the order of the calls, and messages()[1]
// and messages()[2] belong to the second and third.
TEST_F(StandardWarningTest, VariantsChosenByTheFirstTextAndTheErrorCode) {
    rt::ScriptedUser script;
    script.answer(2, "End of File Error").answer(1, "Process PUT Error").answer(1, "changed by another station");
    rt::ThreadUserPort port(script);
    rt::store_detail::setError(rt::kRecordChanged, "APVENDOR");
    // "Down" turns number 29 from the beginning of the file to its end; pressing the second button
    // gives No.
    EXPECT_EQ(StandardWarning(29, "Down"), Button::No);
    // "Put" in place of "Delete" changes the wording from deleting a record to making changes,
    // while the second text still names the file.
    StandardWarning(31, "Put", "APInv");
    EXPECT_NE(script.messages()[1].text.find("making changes to the APInv file"), std::string::npos);
    // With the record-changed error current, number 15 drops its usual text with the code and
    // probable cause and shows only this sentence.
    StandardWarning(15, "APVendor");
    EXPECT_EQ(script.messages()[2].text, "This record was changed by another station.");
}

// An error set with the driver's own code and message must appear in the box in the same "message
// (code)" form as the others.
TEST_F(StandardWarningTest, DriverErrorsShowTheDriversMessageAndCode) {
    rt::store_detail::setDriverError("APVENDOR", 11, "database disk image is malformed");
    rt::ScriptedUser script;
    script.answer(1);
    rt::ThreadUserPort port(script);
    StandardWarning(30, "APVendor");
    const std::string& text = script.messages()[0].text;
    // The expectation is built from FILEERROR and FILEERRORCODE after the call, so it also needs
    // the call to leave the current error in place. Both are clipped before they are joined.
    EXPECT_NE(text.find("Error: " + rt::CLIP(rt::FILEERROR()) + " (" + rt::CLIP(rt::FILEERRORCODE()) + ")."),
              std::string::npos)
        << text;
    // The check above would hold for whatever message FILEERROR returned; this one makes sure it
    // is the driver's.
    EXPECT_NE(text.find("malformed"), std::string::npos) << text;
}

// 0 and 39 lie just outside the range 1 to 38. No answer is scripted, since no box may come up;
// the port is still needed so that the script would record one.
TEST_F(StandardWarningTest, NumbersOutsideTheCatalogueShowNothing) {
    rt::ScriptedUser script;
    rt::ThreadUserPort port(script);
    EXPECT_EQ(StandardWarning(0), Button::None);
    EXPECT_EQ(StandardWarning(39), Button::None);
    EXPECT_TRUE(script.messages().empty());
}

}  // namespace
