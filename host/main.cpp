// vlmhost: the program a user starts. It signs a user on to a company, loads
// and initialises the module with the suite's managers, runs a procedure by
// name (headless under a script when one is given), then kills and unloads.
//
//   vlmhost list
//   vlmhost run <company-folder> <procedure> [script-file]
//   vlmhost demo <company-folder>
//   vlmhost shot <company-folder> <procedure> <script-file> <picture.png>
//   vlmhost gui <company-folder>
//   vlmhost windows <company-folder> <docs-folder>
//   vlmhost lien-forms <company-folder> [CF|CP|UF|UP=A|B|none|<layout>]...
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "classlib/error_class.h"
#include "classlib/ini_class.h"
#include "desktop/desktop.h"
#include "host/company.h"
#include "host/demo_company.h"
#include "host/demo_steps.h"
#include "host/demo_windows.h"
#include "host/lien_forms.h"
#include "host/procedures.h"
#include "host/run.h"
#include "host/screens.h"
#include "host/script.h"
#include "runtime/window/user_port.h"
#include "suite/data/call_log.h"
#include "suite/data/globals.h"
#include "vlmap/frame/lifecycle.h"

namespace {

int usage() {
    std::fputs(
        "usage: vlmhost list\n"
        "       vlmhost run <company-folder> <procedure> [script-file]\n"
        "       vlmhost new <company-folder>\n"
        "       vlmhost demo <company-folder>\n"
        "       vlmhost shot <company-folder> <procedure> <script-file> <picture.png>\n"
        "       vlmhost gui <company-folder>\n"
        "       vlmhost windows <company-folder> <docs-folder>\n"
        "       vlmhost lien-forms <company-folder> [CF|CP|UF|UP=A|B|none|<layout>]...\n",
        stderr);
    return 2;
}

int list() {
    for (const host::Procedure& p : host::procedures())
        std::printf("%-22s %s\n", std::string(p.name).c_str(), std::string(p.what).c_str());
    return 0;
}


// Reads a script file into `script`; false (with the reason on stderr) when it cannot.
bool loadScript(const std::string& scriptFile, host::Script& script) {
    if (scriptFile.empty()) return true;
    std::ifstream in(scriptFile);
    if (!in) {
        std::fprintf(stderr, "cannot read the script %s\n", scriptFile.c_str());
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    try {
        host::readScript(text.str(), script);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", scriptFile.c_str(), e.what());
        return false;
    }
    return true;
}

const host::Procedure* namedProcedure(const std::string& name) {
    const host::Procedure* procedure = host::findProcedure(name);
    if (!procedure) std::fprintf(stderr, "no procedure %s (vlmhost list shows them)\n", name.c_str());
    return procedure;
}

int run(const std::string& folder, const std::string& name, const std::string& scriptFile,
        const std::vector<std::string>& commandLine) {
    const host::Procedure* procedure = namedProcedure(name);
    host::Script script;
    if (!procedure || !loadScript(scriptFile, script)) return 2;
    if (!host::signOn({folder, "DEMO", "DMO"})) return 1;
    int code = host::runUnder(*procedure, script, commandLine);
    host::signOff();
    return code;
}

int shot(const std::string& folder, const std::string& name, const std::string& scriptFile, const std::string& png,
         const std::vector<std::string>& commandLine) {
    const host::Procedure* procedure = namedProcedure(name);
    host::Script script;
    if (!procedure || !loadScript(scriptFile, script)) return 2;
    desktop::Application app;
    if (!host::signOn({folder, "DEMO", "DMO"})) return 1;
    int code = host::shot(*procedure, script, png, commandLine);
    host::signOff();
    return code;
}

int gui(const std::string& folder, const std::vector<std::string>& commandLine) {
    desktop::Application app;
    if (!host::signOn({folder, "DEMO", "DMO"})) return 1;
    int code = host::desktopSession(commandLine);
    host::signOff();
    return code;
}

// docs/windows.md and its pictures, from the windows of the demo company in
// the middle of a payables cycle.
int windows(const std::string& folder, const std::string& docs, const std::vector<std::string>& commandLine) {
    desktop::Application app;
    if (!host::newCompany("windows", folder)) return 2;
    host::seedWindowsCompany();
    std::vector<host::WindowShot> shots =
        host::reachableWindows(docs + "/windows", commandLine, host::prepareWindowsRun);
    host::signOff();
    std::ofstream(docs + "/windows.md") << host::windowList(shots);
    // A picture of a window no longer drawn goes, so the folder holds the list's.
    std::set<std::string> drawn;
    for (const host::WindowShot& shot : shots) drawn.insert(shot.png);
    for (const auto& entry : std::filesystem::directory_iterator(docs + "/windows"))
        if (entry.path().extension() == ".png" && !drawn.count(entry.path().filename().string()))
            std::filesystem::remove(entry.path());
    int code = 0;
    for (const host::WindowShot& shot : shots)
        for (const std::string& fault : shot.faults) {
            std::fprintf(stderr, "%s%s: %s\n", shot.procedure.c_str(), (shot.step.empty() ? "" : ", " + shot.step).c_str(),
                         fault.c_str());
            code = 1;
        }
    return code;
}

int demo(const std::string& folder, const std::vector<std::string>& commandLine) {
    // The demo enters and posts its own invoices: on a company it already
    // built they would be posted twice, so it wants a folder of its own.
    desktop::Application app;
    if (!host::newCompany("demo", folder)) return 2;
    host::pictureWindowsInto(folder + "/screens");
    std::printf("Each window the demo passes through is saved as a picture in %s/screens\n", folder.c_str());
    host::seedDemoCompany();
    std::printf("VLMAP demo company \"%s\" in %s\n", COMPANYNAME().str().c_str(), folder.c_str());
    std::printf("The host runs these procedures by name:\n");
    list();
    int code = host::runDemoSteps(commandLine);
    host::signOff();
    return code;
}

// Sets which form prints each lien-waiver type, then shows the four.
int lienForms(const std::string& folder, const std::vector<std::string>& settings) {
    if (!host::signOn({folder, "DEMO", "DMO"})) return 1;
    const bool set = host::setLienWaiverForms(settings);
    if (set)
        for (const std::string& line : host::lienWaiverForms()) std::printf("%s\n", line.c_str());
    host::signOff();
    return set ? 0 : 1;
}

// A new, empty company for the user to fill.
int newCompany(const std::string& folder) {
    if (!host::newCompany("new", folder)) return 2;
    host::signOff();
    std::printf("a new company is ready in %s\n", folder.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> commandLine(argv, argv + argc);
    if (argc == 2 && commandLine[1] == "list") return list();
    if (argc == 3 && commandLine[1] == "new") return newCompany(commandLine[2]);
    if (argc == 3 && commandLine[1] == "demo") return demo(commandLine[2], commandLine);
    if ((argc == 4 || argc == 5) && commandLine[1] == "run")
        return run(commandLine[2], commandLine[3], argc == 5 ? commandLine[4] : "", commandLine);
    if (argc == 6 && commandLine[1] == "shot")
        return shot(commandLine[2], commandLine[3], commandLine[4], commandLine[5], commandLine);
    if (argc == 3 && commandLine[1] == "gui") return gui(commandLine[2], commandLine);
    if (argc == 4 && commandLine[1] == "windows") return windows(commandLine[2], commandLine[3], commandLine);
    if (argc >= 3 && commandLine[1] == "lien-forms")
        return lienForms(commandLine[2], {commandLine.begin() + 3, commandLine.end()});
    return usage();
}
