#include "vlmap/frame/lifecycle.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>

#include "classlib/error_class.h"
#include "classlib/file_manager.h"
#include "classlib/fuzzy_class.h"
#include "classlib/ini_class.h"
#include "kits/auto_entry.h"
#include "kits/net_trace.h"
#include "kits/spell_checker.h"
#include "runtime/files.h"
#include "runtime/text.h"
#include "runtime/window/output_name.h"
#include "suite/data/access.h"
#include "suite/data/globals.h"
#include "suite/ar/library.h"
#include "suite/eq/library.h"
#include "suite/gl/library.h"
#include "suite/in/library.h"
#include "suite/jc/library.h"
#include "suite/m2/library.h"
#include "suite/misc/library.h"
#include "suite/po/library.h"
#include "suite/pr/library.h"
#include "vlmap/frame/choosers/ledger_choosers.h"
#include "vlmap/frame/font_measure.h"
#include "vlmap/frame/stored_files.h"

namespace vlmap {

namespace {

constexpr const char* kRuntimeVersion = "VLM runtime 1.0";
constexpr const char* kStoreName = "EasyAutoEntry.tps";

struct ModuleObjects {
    kits::EasyAutoEntryClass autoEntry;
    cl::FuzzyClass fuzzy;
    cl::ErrorClass errors;
    cl::INIClass settings;
};

// One instance for the whole library. The host loads and unloads from one
// thread while no procedure runs; the values below are still read and
// written whole (atomics, or under the lock) so that no thread sees one torn.
std::unique_ptr<ModuleObjects> objects;
std::atomic<cl::INIClass*> settingsForce{nullptr};
std::atomic<bool> initGuard{false};
std::atomic<bool> killGuard{false};

std::mutex textGuard;
std::vector<std::string> commandLineSeen;
std::string spellFile;
std::string language;
std::string storeName;

// Registered at start-up, before any thread runs, and only read after.
std::vector<std::function<void()>>& unloadWork() {
    static std::vector<std::function<void()>> work;
    return work;
}

ModuleObjects& loaded() {
    if (!objects) throw std::logic_error("the module is not loaded");
    return *objects;
}

bool hasSwitch(const std::vector<std::string>& line, std::string_view name) {
    return std::any_of(line.begin(), line.end(), [&](const std::string& arg) { return rt::UPPER(arg) == rt::UPPER(name); });
}

// The networking kit's banner goes to its trace unless "/netnolog" is given,
// and only when one of its trace switches asks for it.
bool traceWanted(const std::vector<std::string>& line) {
    if (hasSwitch(line, "/netnolog")) return false;
    for (const char* s : {"/nettalklog", "/nettalklogerrors", "/neterrors", "/netall"})
        if (hasSwitch(line, s)) return true;
    return false;
}

// The auto-entry store in the user's settings folder (INIPATH), or in
// `otherwise` before sign-on has named one: folder + "\" + name, without
// doubling a separator the folder ends in. Never the current folder of a
// signed-on user, which may be one nobody can write.
std::string storeIn(const std::string& otherwise) {
    std::string f = rt::CLIP(INIPATH().str());
    if (f.empty()) f = rt::CLIP(otherwise);
    bool endsInSeparator = !f.empty() && (f.back() == '\\' || f.back() == '/');
    return f + (endsInSeparator ? "" : "\\") + kStoreName;
}

void setStore(ModuleObjects& o, const std::string& name) {
    {
        std::lock_guard lock(textGuard);
        storeName = name;
    }
    o.autoEntry.InitGlobals(name, "", 1);
}

void initModule(cl::ErrorClass* errors, cl::INIClass* settings) {
    // Every call, also a repeated one, fetches this thread's file managers.
    auto managers = suite::data::fileManagers();
    if (initGuard.exchange(true)) return;
    if (errors) cl::setErrorsInForce(errors);
    if (settings) settingsForce.store(settings);
    for (cl::FileManager* m : managers) m->SetErrors(cl::errorsInForce());
    // The siblings get the arguments as they came, nulls included.
    for (suite::Library* library : SiblingLibraries()) library->INIT(errors, settings);
}

void killModule() {
    if (killGuard.exchange(true)) return;
    for (suite::Library* library : SiblingLibraries()) library->KILL();
}

}  // namespace

const std::vector<suite::Library*>& SiblingLibraries() {
    static const std::vector<suite::Library*> order{&VLMDATA, &VLMMISC, &VLMAR, &VLMEQ, &VLMGL,
                                                    &VLMJC,   &VLMIN,   &VLMM2, &VLMPR, &VLMPO};
    return order;
}

void LoadModule(const std::vector<std::string>& commandLine) {
    if (objects) return;
    {
        std::lock_guard lock(textGuard);
        spellFile.clear();
        language.clear();
        commandLineSeen = commandLine;
    }
    initGuard.store(false);
    killGuard.store(false);
    objects = std::make_unique<ModuleObjects>();
    ModuleObjects& o = *objects;
    o.errors.Init();
    o.settings.Init(".\\vlmap.INI", 0, 0);
    settingsForce.store(&o.settings);
    if (!cl::errorsInForce()) cl::setErrorsInForce(&o.errors);
    o.fuzzy.Init();
    o.fuzzy.SetOption(1, 1);
    o.fuzzy.SetOption(2, 0);
    // Windows measure their text with the shipped fonts from the first one on.
    installFontMeasure();
    // The other ledgers' lookups show the module's choosers.
    SetLedgerChoosers();

    kits::JSpell_SetExePath(rt::currentFolder());
    {
        std::string file = kits::JSpell_GetIniFileName("sol.ini");
        std::lock_guard lock(textGuard);
        spellFile = std::string(rt::cutChars(file, 255));
        language = "en_US";
    }
    if (traceWanted(commandLine)) {
        kits::NetDebugTrace(std::string("Networking kit ") + kits::kNetKitVersion + " starting in VLMAP");
        kits::NetDebugTrace(std::string("Runtime: ") + kRuntimeVersion);
        kits::NetDebugTrace(std::string("Kit version: ") + kits::kNetKitVersion);
        kits::NetDebugTrace("Trace on");
    }
    setStore(o, storeIn(rt::currentFolder()));
    rt::protectStoredFiles(IsStoredFile);
}

void UnloadModule() {
    if (!objects) return;
    ModuleObjects& o = *objects;
    kits::NetCloseCallBackWindow();
    std::vector<std::string> line;
    {
        std::lock_guard lock(textGuard);
        line = commandLineSeen;
    }
    if (traceWanted(line)) {
        kits::NetDebugTrace(std::string("Networking kit ") + kits::kNetKitVersion + " in VLMAP");
        kits::NetDebugTrace(std::string("Runtime: ") + kRuntimeVersion);
        kits::NetDebugTrace("Networking kit closing down");
    }
    rt::protectStoredFiles({});
    o.autoEntry.CloseWindow();
    ClearLedgerChoosers();
    o.fuzzy.Kill();
    o.settings.Kill();
    settingsForce.store(nullptr);
    cl::setErrorsInForce(nullptr);
    objects.reset();
    for (const std::function<void()>& work : unloadWork()) work();
}

void AtUnload(std::function<void()> work) { unloadWork().push_back(std::move(work)); }

void ToggleEasyAutoEntryAP() {
    ModuleObjects& o = loaded();
    o.autoEntry.SetStatus(GLO.EASYAUTOENTRY != 0, 0);
    setStore(o, storeIn(DATAPATH().str()));
}

cl::ErrorClass& moduleErrors() { return loaded().errors; }
cl::INIClass& moduleSettings() { return loaded().settings; }
cl::INIClass* settingsInForce() { return settingsForce.load(); }
kits::EasyAutoEntryClass& autoEntry() { return loaded().autoEntry; }

std::string autoEntryStore() {
    std::lock_guard lock(textGuard);
    return storeName;
}

std::string spellSettingsFile() {
    std::lock_guard lock(textGuard);
    return spellFile;
}

std::string spellLanguage() {
    std::lock_guard lock(textGuard);
    return language;
}

}  // namespace vlmap

void VLMAPEntries::INIT(cl::ErrorClass* errors, cl::INIClass* settings) { vlmap::initModule(errors, settings); }
void VLMAPEntries::KILL() { vlmap::killModule(); }
