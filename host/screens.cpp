#include "host/screens.h"

#include <cctype>
#include <filesystem>
#include <set>
#include <string>

#include "desktop/desktop.h"
#include "host/run.h"
#include "runtime/window/window.h"
#include "suite/data/globals.h"
#include "vlmap/procedures.h"

namespace host {

namespace {

// The window that waits once every step is played is saved, and the run
// ends there.
class ShotPort final : public InFrontOf {
public:
    ShotPort(rt::ScriptedUser& user, std::string png) : InFrontOf(user), user_(user), png_(std::move(png)) {}

    bool taken() const { return taken_; }

    rt::UserInput nextInput(rt::Window& window) override {
        if (!user_.finished()) return user_.nextInput(window);
        desktop::saveWindowPng(window, png_);
        taken_ = true;
        throw RunStopped{};
    }

private:
    rt::ScriptedUser& user_;
    std::string png_;
    bool taken_ = false;
};

// Each window is saved the first time it waits, numbered in the order of
// the whole process's runs: "03-Adding a Vendor.png".
class ScreensPort final : public InFrontOf {
public:
    ScreensPort(rt::ScriptedUser& user, std::string folder) : InFrontOf(user), folder_(std::move(folder)) {}

    rt::UserInput nextInput(rt::Window& window) override {
        if (pictured_.insert(&window).second) {
            static int count = 0;
            std::string name = window.title;
            for (char& c : name)
                if (!std::isalnum(static_cast<unsigned char>(c)) && c != ' ' && c != '-') c = '_';
            const int shown = ++count;
            const std::string number = (shown < 10 ? "0" : "") + std::to_string(shown);
            desktop::saveWindowPng(window, (std::filesystem::path(folder_) / (number + "-" + name + ".png")).string());
        }
        return InFrontOf::nextInput(window);
    }

    void windowClosed(rt::Window& window) noexcept override {
        pictured_.erase(&window);
        InFrontOf::windowClosed(window);
    }

private:
    std::string folder_;
    std::set<const rt::Window*> pictured_;
};

// Takes the first window that waits for the user and ends the run.
class FirstWindowPort final : public rt::UserPort {
public:
    FirstWindowPort(std::string procedure, std::string folder)
        : procedure_(std::move(procedure)), folder_(std::move(folder)) {}

    std::optional<WindowShot> shot;

    int message(const rt::MessageBox& box) override { return box.defaultButton; }
    std::optional<std::vector<std::string>> chooseFiles(const rt::FileDialog&) override { return std::nullopt; }
    std::optional<std::string> chooseFolder(const rt::FolderDialog&) override { return std::nullopt; }
    std::optional<rt::Date> chooseDate(const rt::CalendarDialog&) override { return std::nullopt; }
    std::optional<rt::Colour> chooseColour(const rt::ColourDialog&) override { return std::nullopt; }
    std::optional<std::string> printerSetup(const rt::PrinterDialog&) override { return std::nullopt; }
    int popup(const rt::PopupMenu&) override { return 0; }

    rt::UserInput nextInput(rt::Window& window) override {
        shot = WindowShot{procedure_, window.title, {}, desktop::layoutFaults(window)};
        for (std::string& fault : desktop::textFaults(window)) shot->faults.push_back(std::move(fault));
        if (!folder_.empty()) {
            shot->png = procedure_ + ".png";
            desktop::saveWindowPng(window, (std::filesystem::path(folder_) / shot->png).string());
        }
        throw RunStopped{};
    }

private:
    std::string procedure_;
    std::string folder_;
};

}  // namespace

InFrontOf::InFrontOf(rt::UserPort& behind) : behind_(behind) {}
int InFrontOf::message(const rt::MessageBox& box) { return behind_.message(box); }
std::optional<std::vector<std::string>> InFrontOf::chooseFiles(const rt::FileDialog& d) { return behind_.chooseFiles(d); }
std::optional<std::string> InFrontOf::chooseFolder(const rt::FolderDialog& d) { return behind_.chooseFolder(d); }
std::optional<rt::Date> InFrontOf::chooseDate(const rt::CalendarDialog& d) { return behind_.chooseDate(d); }
std::optional<rt::Colour> InFrontOf::chooseColour(const rt::ColourDialog& d) { return behind_.chooseColour(d); }
std::optional<std::string> InFrontOf::printerSetup(const rt::PrinterDialog& d) { return behind_.printerSetup(d); }
int InFrontOf::popup(const rt::PopupMenu& menu) { return behind_.popup(menu); }
void InFrontOf::beep(rt::Icon sound) { behind_.beep(sound); }
void InFrontOf::setCursor(std::string_view cursor) { behind_.setCursor(cursor); }
std::string InFrontOf::clipboard() { return behind_.clipboard(); }
void InFrontOf::setClipboard(std::string text) { behind_.setClipboard(std::move(text)); }
rt::UserInput InFrontOf::nextInput(rt::Window& window) { return behind_.nextInput(window); }
void InFrontOf::windowOpened(rt::Window& window) { behind_.windowOpened(window); }
void InFrontOf::windowClosed(rt::Window& window) noexcept { behind_.windowClosed(window); }
void InFrontOf::eventDelivered(rt::Window& window, const rt::Event& event) { behind_.eventDelivered(window, event); }

int shot(const Procedure& procedure, Script& script, const std::string& png,
         const std::vector<std::string>& commandLine) {
    ShotPort port(script.user, png);
    int code = runUnder(procedure, script, commandLine, &port);
    if (code == 0 && !port.taken()) {
        std::fprintf(stderr, "%s ended with no window waiting: nothing to picture\n", std::string(procedure.name).c_str());
        return 1;
    }
    return code;
}

void pictureWindowsInto(const std::string& folder) {
    std::filesystem::create_directories(folder);
    setRunPortMaker([folder](rt::ScriptedUser& user) { return std::make_unique<ScreensPort>(user, folder); });
}

std::vector<WindowShot> firstWindows(const std::string& folder, const std::vector<std::string>& commandLine) {
    if (!folder.empty()) std::filesystem::create_directories(folder);
    std::vector<WindowShot> shots;
    // The module's own procedures: the suite's lookups are stand-ins without windows.
    for (suite::ProcedureTable table : vlmap::exportedProcedures())
        for (const Procedure& procedure : table) {
            FirstWindowPort port(std::string(procedure.name), folder);
            Script script;
            if (runUnder(procedure, script, commandLine, &port) != 0)
                shots.push_back({std::string(procedure.name), "", "", {"the run stopped before a window waited"}});
            else if (port.shot)
                shots.push_back(std::move(*port.shot));
        }
    return shots;
}

std::string windowList(const std::vector<WindowShot>& shots) {
    std::string text =
        "# The windows\n\n"
        "Each window procedure's first window as the desktop port draws it (off\n"
        "screen, on the demo company). Regenerate this page and its pictures with\n"
        "`scripts/vlm windows`.\n\n"
        "| procedure | window | picture |\n|---|---|---|\n";
    for (const WindowShot& shot : shots)
        text += "| " + shot.procedure + " | " + shot.title + " | ![" + shot.procedure + "](windows/" + shot.png + ") |\n";
    return text;
}

int desktopSession(const std::vector<std::string>& commandLine) {
    ModuleSession module(commandLine);
    desktop::DesktopPort port;
    rt::setProcessUserPort(&port);
    std::vector<desktop::LauncherItem> items;
    for (const vlmap::ProcedureGroup& group : vlmap::procedureGroups())
        for (suite::ProcedureTable table : group.tables)
            for (const Procedure& p : table)
                items.push_back(
                    {std::string(group.title), std::string(p.name), std::string(p.title), std::string(p.what)});
    desktop::runLauncher("VLMAP - " + COMPANYNAME().str(), items, [](const std::string& name) {
        const Procedure* procedure = findProcedure(name);
        try {
            GLOBALREQUEST = uint8_t(procedure->request);
            procedure->run();
        } catch (const std::exception& e) {
            rt::MESSAGE(e.what(), name + " stopped", rt::Icon::Stop);
        }
    });
    rt::setProcessUserPort(nullptr);
    return 0;
}

}  // namespace host
