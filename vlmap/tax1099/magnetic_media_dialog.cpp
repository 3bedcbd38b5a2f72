// MagneticMediaDialog: "Electronic 1099", the transmitter's details and the
// file's name and folder; Generate writes the file and the dialog stays
// open for another.

#include <string>

#include "runtime/date.h"
#include "runtime/window/user_port.h"
#include "suite/data/access.h"
#include "suite/data/globals.h"
#include "suite/data/system_files.h"
#include "vlmap/frame/module_window.h"
#include "vlmap/frame/signed_on_user.h"
#include "vlmap/tax1099/magnetic_media_dialog.h"
#include "vlmap/tax1099/print_1099_mag.h"
#include "vlmap/tax1099/tax1099_state.h"

namespace vlmap::tax1099 {

namespace {

using cl::Level;

// The use names are the link to the rest of the window: bind, control, Lookups and Accepted find a
// control by the same text, so a name changed here has to change there too.
const rt::WindowDecl kDialog = [] {
    using enum rt::ControlKind;
    return rt::WindowDecl{
        .title = "Electronic 1099",
        .procedure = "MagneticMediaDialog",
        .icon = "ap.ico",
        .font = {.name = "Segoe UI", .size = 9},
        .at = {0, 0, 300, 130},
        .controls = {
            {.kind = Prompt, .use = "?TaxYear:Prompt", .text = "Information for Tax Year", .at = {8, 8, 100, 10}},
            {.kind = Spin, .use = "?TaxYear", .at = {112, 8, 40, 10}, .picture = "@n_4b",
             .range = {.low = 1900, .high = 2999}},
            {.kind = Prompt, .use = "?Code:Prompt", .text = "Transmitter Control Code", .at = {8, 22, 100, 10}},
            {.kind = Entry, .use = "?TransmitterCode", .at = {112, 22, 40, 10}, .picture = "@s5"},
            {.kind = Prompt, .use = "?ContactName:Prompt", .text = "Contact Name", .at = {8, 36, 100, 10}},
            {.kind = Entry, .use = "?ContactName", .at = {112, 36, 180, 10}, .picture = "@s40"},
            {.kind = Prompt, .use = "?ContactEmail:Prompt", .text = "Contact Email Address", .at = {8, 50, 100, 10}},
            {.kind = Entry, .use = "?ContactEmail", .at = {112, 50, 180, 10}, .picture = "@s50"},
            {.kind = Prompt, .use = "?Filename:Prompt", .text = "Filename", .at = {8, 64, 100, 10}},
            {.kind = Entry, .use = "?TargetFilename", .at = {112, 64, 100, 10}, .picture = "@s20"},
            {.kind = Prompt, .use = "?Folder:Prompt", .text = "Folder", .at = {8, 78, 100, 10}},
            {.kind = Entry, .use = "?TargetFolder", .at = {112, 78, 160, 10}, .picture = "@s250"},
            {.kind = Button, .use = "?LookupFolder", .text = "...", .at = {276, 77, 16, 12}},
            {.kind = Button, .use = "?Generate", .text = "Generate", .at = {176, 108, 56, 14}},
            {.kind = Button, .use = "?Cancel", .text = "Cancel", .at = {236, 108, 56, 14}},
        }};
}();

// For 2024 this gives irstax2024.txt, 14 characters, which fits the 20 that the file name field
// holds.
std::string defaultFileName(std::uint16_t year) { return "irstax" + std::to_string(year) + ".txt"; }

// The window edits its own copies of the values. The module-wide ones are written in generate()
// alone, so leaving with Cancel drops whatever was changed since the last Generate.
class MagneticMediaWindow : public ModuleWindow {
public:
    MagneticMediaWindow()
        : ModuleWindow(kDialog, {.enterAsTab = true,
                                 .enterTabExcluded = {"?Generate"},
                                 .toolbar = false,
                                 .autoEntry = {"?TransmitterCode", "?ContactName", "?ContactEmail",
                                               "?TargetFilename", "?TargetFolder"}}) {
        // Registered for SetUp, which takes the contact from the signed-on user's record.
        files.Add(Access.USERFILE);
    }

    Level TakeNewSelection() override {
        const Level handled = WindowManager::TakeNewSelection();
        // The spin's arrows report a new selection, while a typed year arrives as accepted, so
        // yearChanged is hooked to both.
        if (window.event().control == control("?TaxYear")) yearChanged();
        return handled;
    }

protected:
    // Fills the members before they are bound. The control code comes from the module's kept
    // value, the contact from the signed-on user and the folder from the data path. If no user can
    // be read, the contact fields start empty.
    Level SetUp() override {
        year_ = static_cast<std::uint16_t>(rt::YEAR(rt::TODAY()));
        code_ = TransmitterCode().str();
        if (ReadSignedOnUser()) {
            // Built as "First M. Last", or "First Last" when there is no middle initial.
            std::string name = rt::CLIP(USR.FirstName.str()) + " ";
            if (!USR.MiddleInitial.str().empty()) name += USR.MiddleInitial.str() + ". ";
            contactName_ = name + USR.LastName.str();
            contactEmail_ = USR.Email.str();
        }
        // Follows the setting of year_, from which the name is made.
        fileName_ = defaultFileName(year_);
        folder_ = rt::CLIP(DATAPATH().str());
        window.bind("?TaxYear", year_);
        window.bind("?TransmitterCode", code_);
        window.bind("?ContactName", contactName_);
        window.bind("?ContactEmail", contactEmail_);
        window.bind("?TargetFilename", fileName_);
        window.bind("?TargetFolder", folder_);
        // There is no OK control, because Generate does its work without closing the window;
        // Cancel is the way out.
        OkControl = 0;
        CancelControl = control("?Cancel");
        return Level::Benign;
    }

    std::vector<Lookup> Lookups() override { return {{.button = "?LookupFolder", .entry = "?TargetFolder"}}; }

    std::vector<OnAccepted> Accepted() override {
        return {{"?TaxYear", [this] { yearChanged(); }},
                {"?LookupFolder", [this] { chooseFolder(); }},
                {"?Generate", [this] { generate(); }}};
    }

private:
    void yearChanged() {
        // Brings the screen's values into the members first, so the name is made from the year
        // just entered. A file name typed by hand is replaced whenever the year changes.
        window.update();
        fileName_ = defaultFileName(year_);
        window.display();
    }

    void chooseFolder() {
        // Saves what has been typed so far, since the display() that follows a choice would
        // otherwise put the old values back on the screen.
        window.update();
        auto chosen = rt::userPort().chooseFolder({.title = "Select a Folder for the exported file",
                                                   .folder = folder_.str()});
        // When no folder is chosen, the one already entered stays.
        if (chosen) {
            folder_ = *chosen;
            window.display();
        }
    }

    // Print1099Mag takes no arguments, so the values reach it through the module-wide variables,
    // and all six have to be set before the call.
    void generate() {
        window.update();
        TaxYear = year_;
        TransmitterCode = code_;
        ContactName = contactName_;
        ContactEmail = contactEmail_;
        TargetFilename = fileName_;
        TargetFolder = folder_;
        Print1099Mag();
        // The year and the code are read back in case the run has changed them, so the window goes
        // on with the values that now hold.
        year_ = TaxYear();
        code_ = TransmitterCode().str();
        window.display();
    }

    std::uint16_t year_ = 0;
    // The lengths match the entry pictures above, @s5 to @s250; widen a field and its picture
    // together.
    rt::Text<5> code_;
    rt::Text<40> contactName_;
    rt::Text<50> contactEmail_;
    rt::Text<20> fileName_;
    rt::Text<250> folder_;
};

}  // namespace

}  // namespace vlmap::tax1099

void MagneticMediaDialog() { GLOBALRESPONSE = static_cast<uint8_t>(vlmap::tax1099::MagneticMediaWindow().Run()); }
