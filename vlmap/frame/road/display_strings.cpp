#include "vlmap/frame/road/display_strings.h"

#include <mutex>

#include "runtime/files.h"
#include "runtime/ini.h"
#include "runtime/text.h"
#include "suite/data/globals.h"

namespace vlmap {

namespace {

constexpr std::string_view kSection = "DISPLAY STRINGS 2.0";

// A key whose default is one of the loader's own arguments.
enum class Given { None, AskText, AskTitle, UserText };

struct Key {
    const char* name;
    std::string DisplayStrings::*text;
    const char* fallback;
    std::size_t width = 64;
    Given given = Given::None;
};

// In the order they are read.
const Key kKeys[] = {
    {"ProgWinTitlePrvw", &DisplayStrings::ProgWinTitlePrvw, "Generating Report"},
    {"ProgWinTitlePrnt", &DisplayStrings::ProgWinTitlePrnt, "Printing Report"},
    {"ProgWinPctText", &DisplayStrings::ProgWinPctText, "% Completed"},
    {"ProgWinRecText", &DisplayStrings::ProgWinRecText, "Records Read"},
    {"ProgWinUsrText", &DisplayStrings::ProgWinUsrText, "", 64, Given::UserText},
    {"PrinterDlgTitle", &DisplayStrings::PrinterDlgTitle, "Report Destination"},
    {"AskPrvwDialogTitle", &DisplayStrings::AskPrvwDialogTitle, "", 64, Given::AskTitle},
    {"AskPrvwDialogText", &DisplayStrings::AskPrvwDialogText, "", 64, Given::AskText},
    {"CancelAreYouSureTitle", &DisplayStrings::CancelAreYouSureTitle, "Question"},
    {"CancelAreYouSureText", &DisplayStrings::CancelAreYouSureText, "Are you sure you want to CANCEL this Report?"},
    {"CancelPrvwPartialTitle", &DisplayStrings::CancelPrvwPartialTitle, "Question"},
    {"CancelPrvwPartialText", &DisplayStrings::CancelPrvwPartialText,
     "Report Cancellation Requested!||Preview Report generated so far?", 128},
    {"NoDfltPrtrTitle", &DisplayStrings::NoDfltPrtrTitle, "WARNING!"},
    {"NoDfltPrtrText", &DisplayStrings::NoDfltPrtrText,
     "Warning:  No DEFAULT Printer Driver Found!||Printing may not occur correctly (or at all)|without a Default "
     "printer assigned.||Use CONTROL PANEL (PRINTERS) to set a|printer as your Default.||Continue with report anyway?",
     255},
    {"NothingToPrvwTitle", &DisplayStrings::NothingToPrvwTitle, "NOTE..."},
    {"NothingToPrvwText", &DisplayStrings::NothingToPrvwText, "Nothing to Preview."},
    {"NothingToPrntTitle", &DisplayStrings::NothingToPrntTitle, "NOTE..."},
    {"NothingToPrntText", &DisplayStrings::NothingToPrntText, "Nothing to Print."},
    {"AsciiOutTitle", &DisplayStrings::AsciiOutTitle, "Save to what Filename?"},
    {"AsciiOutMasks", &DisplayStrings::AsciiOutMasks, "Text|*.TXT|All Files|*.*"},
    {"DynLblErrTitle", &DisplayStrings::DynLblErrTitle, "Problem!"},
    {"DynLblErrText1", &DisplayStrings::DynLblErrText1, "Sorry!||"},
    {"DynLblErrText2", &DisplayStrings::DynLblErrText2, "||Does not support paper type:"},
    {"ButtonYesNoCancel", &DisplayStrings::ButtonYesNoCancel, "&Yes|&No|&Cancel"},
    {"ButtonYesNo", &DisplayStrings::ButtonYesNo, "&Yes|&No"},
    {"ButtonYes", &DisplayStrings::ButtonYes, "&Yes"},
    {"ButtonYesNoIgnore", &DisplayStrings::ButtonYesNoIgnore, "&Yes|&No|&Ignore"},
    {"ButtonOk", &DisplayStrings::ButtonOk, "&Ok"},
};

std::mutex loadedMutex;
DisplayStrings loaded;  // guarded by loadedMutex

}  // namespace

std::string previewerSettingsFile(std::string_view name) {
    return rt::joinPath(rt::CLIP(INIPATH().str()), name.empty() ? std::string_view("WIN.INI") : name);
}

void LoadDisplayStrings(std::string_view askText, std::string_view askTitle, std::string_view userText,
                        std::string_view settingsFile) {
    const std::string file = previewerSettingsFile(settingsFile);
    DisplayStrings texts;
    bool readable = true;
    for (const Key& key : kKeys) {
        std::string_view fallback = key.fallback;
        if (key.given == Given::AskText) fallback = askText;
        if (key.given == Given::AskTitle) fallback = askTitle;
        if (key.given == Given::UserText) fallback = userText;
        std::string value(fallback);
        if (readable) {
            try {
                value = rt::getIni(kSection, key.name, fallback, file);
            } catch (const rt::FileError&) {
                readable = false;
            }
        }
        texts.*key.text = std::string(rt::cutChars(value, key.width));
    }
    std::lock_guard lock(loadedMutex);
    loaded = std::move(texts);
}

DisplayStrings displayStrings() {
    std::lock_guard lock(loadedMutex);
    return loaded;
}

}  // namespace vlmap
