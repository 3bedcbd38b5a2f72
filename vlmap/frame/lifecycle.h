#pragma once
// The module's life: what loading builds, the initialiser and finaliser the
// host calls, the auto-entry switch, and what unloading ends.
//
// The host calls, in order: LoadModule(command line); VLMAP.INIT once with
// the suite's error and settings managers (either may be null: the module's
// own stays in force); the work procedures; VLMAP.KILL once; UnloadModule.

#include <functional>
#include <string>
#include <vector>

namespace cl {
class ErrorClass;
class INIClass;
}  // namespace cl
namespace kits {
class EasyAutoEntryClass;
}  // namespace kits
namespace suite {
class Library;
}  // namespace suite

namespace vlmap {

void LoadModule(const std::vector<std::string>& commandLine);
void UnloadModule();
// Work UnloadModule does last, in the order given: a subsystem that keeps
// module-wide state registers its clean-up here when the program starts.
void AtUnload(std::function<void()> work);
// The suite's libraries the module runs beside, in the order INIT and KILL
// call their entries.
const std::vector<suite::Library*>& SiblingLibraries();

// Switches auto entry on or off from the user's setting and moves its store
// into the company's data folder.
void ToggleEasyAutoEntryAP();

// The module-level objects while the module is loaded.
cl::ErrorClass& moduleErrors();
cl::INIClass& moduleSettings();
// The settings manager in force: the host's after INIT, else the module's;
// null once unloaded.
cl::INIClass* settingsInForce();
kits::EasyAutoEntryClass& autoEntry();
// The auto-entry store the module last handed to the auto-entry object.
std::string autoEntryStore();
// The spell checker's settings file and language, as every window reads them.
std::string spellSettingsFile();
std::string spellLanguage();

}  // namespace vlmap

// The exported initialiser and finaliser, written VLMAP.INIT and VLMAP.KILL.
struct VLMAPEntries {
    static void INIT(cl::ErrorClass* errors, cl::INIClass* settings);
    static void KILL();
};
inline constexpr VLMAPEntries VLMAP{};
