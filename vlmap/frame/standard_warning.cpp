/*
 * Shows one of 38 numbered messages and returns the button the user chose. StandardWarning reads
 * the runtime's current error, has row() build the wording, buttons and outcome for the number,
 * turns the buttons into the caption string MESSAGE takes, and maps the pressed position back to a
 * Button. Some rows then halt the program, and a few hide the answer from the caller. Because the
 * texts quote the last error, a caller must ask for the warning before another operation replaces
 * that error.
 */
#include "vlmap/frame/standard_warning.h"

#include <vector>

#include "runtime/halt.h"
#include "runtime/store/errors.h"
#include "runtime/text.h"
#include "runtime/window/user_port.h"

namespace vlmap {

namespace {

using rt::Icon;

// One row of the catalogue. The text is built by a function of the error text
// and the caller's two texts; `halt` is the halt text of a row that ends the
// program after the answer given in `haltOn` (Button::None: any answer).
struct Row {
    std::string title;
    std::string text;
    Icon icon;
    // Shown in this order; the position MESSAGE returns is an index into this list, counted from
    // 1.
    std::vector<Button> buttons;
    // Preselected in the message, and also taken as the answer when MESSAGE returns a position
    // outside the list.
    Button defaultButton;
    // Empty for a row after which the program goes on.
    std::string halt;
    Button haltOn = Button::None;
    // When false, the caller gets Button::None whatever was pressed.
    bool answers = true;
};

// The ampersand marks the letter that works as the button's shortcut key.
std::string caption(Button b) {
    switch (b) {
        case Button::OK: return "&OK";
        case Button::Yes: return "&Yes";
        case Button::No: return "&No";
        case Button::Retry: return "&Retry";
        case Button::Cancel: return "&Cancel";
        case Button::None: break;
    }
    return "";
}

const std::vector<Button> kOK{Button::OK};
const std::vector<Button> kYesNo{Button::Yes, Button::No};
const std::vector<Button> kYesNoCancel{Button::Yes, Button::No, Button::Cancel};
const std::vector<Button> kOKCancel{Button::OK, Button::Cancel};
const std::vector<Button> kRetryCancel{Button::Retry, Button::Cancel};

// Builds the row afresh on each call, since its wording depends on the arguments. Initialisers
// that stop at the halt text leave haltOn at None and answers at true, so such a row halts on any
// answer if its halt text is filled, and otherwise just returns the answer.
Row row(int number, const std::string& error, const std::string& t1, const std::string& t2, int code) {
    const Icon ex = Icon::Exclamation;
    const Icon q = Icon::Question;
    const std::string end = ".  Press OK to end this application.";
    switch (number) {
        case 1: return {"Invalid File", "Error: (" + error + ") accessing " + t1 + end, ex, kOK, Button::OK, "Invalid File!"};
        // The one row that halts on a particular answer: No ends the program, while Yes goes back
        // to the caller, who has to do the rebuild.
        case 2: return {"Invalid Key", t1 + " key file is invalid.  Do you want to rebuild the key?", q, kYesNo, Button::Yes, "Invalid Key!", Button::No};
        case 3: return {"Key Rebuild Error", "Error: (" + error + ") repairing key for " + t1 + end, ex, kOK, Button::OK, "Error Rebuilding Key!"};
        case 4: return {"File Creation Error", "Error: (" + error + ") creating " + t1 + end, ex, kOK, Button::OK, "File Creation Error!"};
        case 5: return {"File Creation Error", "Error: (" + error + ") opening created file:" + t1 + end, ex, kOK, Button::OK, "File Creation Error!"};
        case 6: return {"Procedure not defined", "The Procedure " + t1 + " has not been defined.", ex, kOK, Button::OK, ""};
        case 7: return {"", "Unable to read keyed record.  Error: " + error + ".  Insert Aborted", ex, kOK, Button::OK, ""};
        case 8: return {"Range Error", "The value of " + t1 + " must be lower than " + t2 + ".", ex, kOK, Button::OK, ""};
        case 9: return {"Range Error", "The value of " + t1 + " must be higher than " + t2 + ".", ex, kOK, Button::OK, ""};
        case 10: return {"Range Error", "The value of " + t1 + " must be between " + t2 + ".", ex, kOK, Button::OK, ""};
        case 11: return {"Field Contents Error", "The value for " + t1 + " must be found in the " + t2 + " file.", ex, kOK, Button::OK, ""};
        case 12: return {"Referential Integrity Update Error", "This record is referenced from the file " + t1 + ".  Linking field(s) have been restricted from change and have been reset to original values.", ex, kOK, Button::OK, ""};
        case 13: return {"Referential Integrity Delete Error", "This record is referenced from the file " + t1 + ".  This record cannot be deleted while these references exist.", ex, kOK, Button::OK, ""};
        case 14: return {"Record Insert Error", "An error was experienced during the update of record.  Error: " + error + ".", ex, kOK, Button::OK, ""};
        case 15:
            // Codes 0 and 89 are reported as a change made by another station, without the error
            // text or t1; any other code shows both.
            return {"Update Operation Error",
                    code != 0 && code != 89
                        ? "An error (" + error + ") was experienced when attempting to update a record from the file.  Probable Cause: " + t1 + "."
                        : "This record was changed by another station.",
                    ex, kOK, Button::OK, ""};
        case 16: return {"Record Update Error", "An error was experienced changing this record.  Do you want to try to save again?", ex, kYesNoCancel, Button::Cancel, ""};
        case 17: return {"Delete Operation Error", "An error (" + error + ") was experienced when attempting to delete a record from the file " + t1 + ".", ex, kOK, Button::OK, ""};
        case 18: return {"Record Update Error", "An error was experienced deleting this record.  Do you want to try to save again?", ex, kYesNoCancel, Button::Cancel, ""};
        case 19: return {"Invalid Request", "This procedure was called to insert a record, however inserts are not allowed for this procedure.  Press OK to return to the calling procedure", ex, kOK, Button::OK, ""};
        case 20: return {"Invalid Request", "This procedure was called to change a record, however changes are not allowed for this procedure.  Press OK to return to the calling procedure", ex, kOK, Button::OK, ""};
        case 21: return {"Invalid Request", "This procedure was called to delete a record, however deletions are not allowed for this procedure.  Press OK to return to the calling procedure", ex, kOK, Button::OK, ""};
        case 22: return {"File Creation Not Allowed", "The File " + t1 + " was not found, and creation of the file is not allowed.  Press OK to end this application.", ex, kOK, Button::OK, "File Creation Error!"};
        case 23: return {"Update Cancelled", "Are you sure you want to cancel?", q, kYesNo, Button::No, ""};
        case 24: return {"Duplicate Key Error", "Adding this record creates a duplicate entry for the key:" + t1, ex, kOK, Button::OK, ""};
        case 25: return {"Auto Increment Error", "Attempts to automatically number this record have failed.  Error: " + error + ".", ex, kRetryCancel, Button::Cancel, ""};
        case 26: return {"File Load Error", t1 + " File Load Error.  Error: " + error + ".", ex, kOK, Button::OK, ""};
        case 27: return {"Cancel Request", "Are you certain you want to stop loading " + t1 + "?", q, kOKCancel, Button::Cancel, ""};
        case 28: return {"File Load Error", t1 + " File Load Error.  The file you've requested contains no text.", ex, kOK, Button::OK, ""};
        case 29:
            // The match is exact, case included: "Down" asks about restarting from the beginning,
            // and any other text gets the beginning-of-file wording.
            if (t1 == "Down")
                return {"End of File Error", "The end of the viewed file was encountered.  Do you want to start again from the beginning?", q, kYesNo, Button::Yes, ""};
            return {"Beginning of File Error", "The beginning of the viewed file was encountered.  Do you want to start again from the end of the file?", q, kYesNo, Button::Yes, ""};
        case 30: return {"File Access Error", "File (" + t1 + ") could not be opened.  Error: " + error + ".", ex, kOK, Button::OK, ""};
        case 31:
            // Here t1 only picks the wording and the file name comes from t2. Anything but exactly
            // "Put" is reported as a delete.
            if (t1 == "Put")
                return {"Process PUT Error", "An error was experienced when making changes to the " + t2 + " file.  Error: " + error, ex, kOK, Button::OK, ""};
            return {"Process DELETE Error", "An error was experienced when deleting a record from the " + t2 + " file.  Error: " + error, ex, kOK, Button::OK, ""};
        case 32: return {"Confirm Delete", "You've selected to delete the highlighted record.  Press OK to confirm deletion of this record.", q, kOKCancel, Button::Cancel, ""};
        case 33: return {"Update Cancelled", "Do you want to save the changes to this record?", q, kYesNoCancel, Button::No, ""};
        case 34: {
            // t1 is used twice, in lower case inside the sentence and as given at the start of the
            // next: "Update" and "Orders" give "frame the update transaction on Orders.  Update
            // transaction cancelled."
            Row r{"Transaction Framing Error", "Error: (" + error + ") attempting to frame the " + rt::LOWER(t1) + " transaction on " + t2 + ".  " + t1 + " transaction cancelled.", ex, kOK, Button::OK, ""};
            r.answers = false;
            return r;
        }
        case 35: {
            Row r{"Record Retrieval Error", "Error: (" + error + ") attempting to access a record from the " + t1 + " file.  Returning to previous window.", ex, kOK, Button::OK, ""};
            r.answers = false;
            return r;
        }
        case 36: {
            Row r{"View Open Error", "Error: (" + error + ") attempting to open the current VIEW. Filter and Range Limits are not valid. Nothing was printed.", ex, kOK, Button::OK, ""};
            r.answers = false;
            return r;
        }
        case 37: return {"Record Added", "This record has been added to the file. Do you want to add another record?", q, kYesNo, Button::Yes, ""};
        case 38: return {"Record Was Not Updated", "This record was changed by another station. Those changes will now be displayed. Use the Ditto Button or Ctrl+' to recall your changes.", ex, kOK, Button::OK, ""};
    }
    // StandardWarning turns away numbers outside 1 to 38 beforehand, so this empty row only
    // completes the function.
    return {"", "", Icon::None, {}, Button::None, ""};
}

}  // namespace

// At most 150 characters of the description are kept, which bounds the length of the messages
// quoting it.
std::string standardErrorText() { return std::string(rt::cutChars(rt::errorDescription(), 150)); }

Button StandardWarning(int number, const std::string& text1, const std::string& text2) {
    // An unknown number shows nothing. A row added to the catalogue past 38 stays unreachable
    // until this limit is raised too.
    if (number < 1 || number > 38) return Button::None;
    // Taken along with the error text before the message is shown, so that both describe the
    // caller's failure.
    int code = rt::ERRORCODE();
    // Trailing spaces are clipped from all three texts, so padded values leave no gaps in the
    // sentences and still match "Down" or "Put".
    Row r = row(number, rt::CLIP(standardErrorText()), rt::CLIP(text1), rt::CLIP(text2), code);

    // Captions are joined with "|" and the default is found as a position from 1. Row 16 gives
    // "&Yes|&No|&Cancel" with default 3.
    std::string buttons;
    int defaultPosition = 1;
    for (std::size_t i = 0; i < r.buttons.size(); ++i) {
        if (i) buttons += "|";
        buttons += caption(r.buttons[i]);
        if (r.buttons[i] == r.defaultButton) defaultPosition = int(i) + 1;
    }
    int pressed = rt::MESSAGE(r.text, r.title, r.icon, buttons, defaultPosition);
    // Position 2 on row 2 is buttons[1], which is No. The range check keeps the index inside the
    // list.
    Button answer = pressed >= 1 && pressed <= int(r.buttons.size()) ? r.buttons[pressed - 1] : r.defaultButton;

    // Runs only after the user has answered the message. Row 1 halts on its OK; row 2 halts on No
    // and passes Yes through.
    if (!r.halt.empty() && (r.haltOn == Button::None || r.haltOn == answer)) rt::HALT(0, r.halt);
    return r.answers ? answer : Button::None;
}

}  // namespace vlmap
