#pragma once
// The texts every report shows on its way out (progress window titles, the
// cancel questions, the nothing-to-print notices, button sets), read from the
// previewer's settings file at the start of each run.

#include <string>
#include <string_view>

namespace vlmap {

struct DisplayStrings {
    std::string ProgWinTitlePrvw;
    std::string ProgWinTitlePrnt;
    std::string ProgWinPctText;
    std::string ProgWinRecText;
    std::string ProgWinUsrText;
    std::string PrinterDlgTitle;
    std::string AskPrvwDialogTitle;
    std::string AskPrvwDialogText;
    std::string CancelAreYouSureTitle;
    std::string CancelAreYouSureText;
    std::string CancelPrvwPartialTitle;
    std::string CancelPrvwPartialText;
    std::string NoDfltPrtrTitle;
    std::string NoDfltPrtrText;
    std::string NothingToPrvwTitle;
    std::string NothingToPrvwText;
    std::string NothingToPrntTitle;
    std::string NothingToPrntText;
    std::string AsciiOutTitle;
    std::string AsciiOutMasks;
    std::string DynLblErrTitle;
    std::string DynLblErrText1;
    std::string DynLblErrText2;
    std::string ButtonYesNoCancel;
    std::string ButtonYesNo;
    std::string ButtonYes;
    std::string ButtonYesNoIgnore;
    std::string ButtonOk;
};

// The name every report gives its previewer's settings file.
inline constexpr std::string_view kPreviewerSettings = "CPCSRPTS.INI";

// The previewer's settings file `name` in the settings folder (INIPATH);
// an empty name is "WIN.INI".
std::string previewerSettingsFile(std::string_view name);

// Loads the module's display texts from the section "DISPLAY STRINGS 2.0" of
// the previewer's settings file `settingsFile` ("CPCSRPTS.INI", found by
// previewerSettingsFile), each key with its built-in default, cut to its
// width. The preview question, its title and the progress window's user line
// default to the texts given. A missing or unreadable file leaves every
// default.
void LoadDisplayStrings(std::string_view askText, std::string_view askTitle, std::string_view userText,
                        std::string_view settingsFile);

// The texts last loaded (shared by every thread; a run keeps its own copy).
DisplayStrings displayStrings();

}  // namespace vlmap
