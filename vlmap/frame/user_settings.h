#pragma once
// The user's settings: keys of section "Brintell Velmora" in the settings
// files of the settings folder (INIPATH), "Velmora.ini" and "VYSetup.ini".
//
// One rule for every read and write. A setting only remembers a choice, so
// it never stops a window: a file that cannot be read gives the fallback, as
// a missing key does, and a setting that cannot be written (a folder that is
// not writable, a full disk) is told once per write as "Setting Not Saved"
// with the key and the cause, and the window goes on with the value in use.

#include <string>
#include <string_view>

namespace vlmap {

// The settings file `name` ("Velmora.ini", "VYSetup.ini") of the settings
// folder.
std::string SettingsFile(std::string_view name);
std::string ReadSetting(std::string_view name, std::string_view key, std::string_view fallback = "");
void SaveSetting(std::string_view name, std::string_view key, std::string_view value);

}  // namespace vlmap
