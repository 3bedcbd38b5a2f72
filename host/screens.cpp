#include "host/screens.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <string>

#include "desktop/desktop.h"
#include "host/run.h"
#include "host/script.h"
#include "runtime/window/keys.h"
#include "runtime/window/window.h"
#include "suite/data/globals.h"
#include "suite/standin/registry.h"
#include "vlmap/frame/choosers/ledger_choosers.h"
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

// A caption as it reads ("&Remit To" -> "Remit To").
std::string withoutAccessMarks(const std::string& caption) {
    std::string text;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&' && i + 1 < caption.size()) ++i;
        text += caption[i];
    }
    return text;
}

// "-press-Insert", "-tab-Remit-To": a step's name as part of a file name.
std::string pictureSuffix(const std::string& step) {
    std::string suffix;
    for (char c : step) {
        if (std::isalnum(static_cast<unsigned char>(c))) suffix += c;
        else if (!suffix.empty() && suffix.back() != '-') suffix += '-';
    }
    while (!suffix.empty() && suffix.back() == '-') suffix.pop_back();
    return suffix.empty() ? "" : "-" + suffix;
}

// The window reached by `step` from the procedure's first window, checked,
// and pictured into `folder` unless it is empty.
WindowShot shotOf(const std::string& procedure, const std::string& step, const rt::Window& window,
                  const std::string& folder) {
    WindowShot shot{procedure, step, window.title, {}, desktop::layoutFaults(window)};
    for (std::string& fault : desktop::textFaults(window)) shot.faults.push_back(std::move(fault));
    if (!folder.empty()) {
        shot.png = procedure + pictureSuffix(step) + ".png";
        desktop::saveWindowPng(window, (std::filesystem::path(folder) / shot.png).string());
    }
    return shot;
}

// One step from a procedure's first window: none (the first window itself),
// a tab of one of its sheets chosen, or one of its buttons pressed.
struct Step {
    int control = 0;  // 0: no step
    int tab = 0;      // a sheet's tab position; 0: the control is a button
    std::string name;  // "tab General", "press ?Insert"
};

// Takes the window the step reaches and ends the run: the first window
// once the tab is chosen, or the window the button opens. Messages before
// the step are answered with their default button, after it with their
// last (No, Cancel: a pressed Delete deletes nothing); dialogs are cancelled.
class StepPort final : public rt::UserPort {
public:
    // A button's window is taken unless `reached` holds its title already
    // (four lookup buttons open one lookup); the titles taken go into it.
    StepPort(std::string procedure, Step step, std::string folder, std::set<std::string>& reached)
        : procedure_(std::move(procedure)), step_(std::move(step)), folder_(std::move(folder)), reached_(reached) {}

    std::optional<WindowShot> shot;
    std::vector<Step> steps;  // the steps the first window offers

    int message(const rt::MessageBox& box) override {
        return stepped_ ? int(std::count(box.buttons.begin(), box.buttons.end(), '|')) + 1 : box.defaultButton;
    }
    std::optional<std::vector<std::string>> chooseFiles(const rt::FileDialog&) override { return std::nullopt; }
    std::optional<std::string> chooseFolder(const rt::FolderDialog&) override { return std::nullopt; }
    std::optional<rt::Date> chooseDate(const rt::CalendarDialog&) override { return std::nullopt; }
    std::optional<rt::Colour> chooseColour(const rt::ColourDialog&) override { return std::nullopt; }
    std::optional<std::string> printerSetup(const rt::PrinterDialog&) override { return std::nullopt; }
    int popup(const rt::PopupMenu&) override { return 0; }

    void windowClosed(rt::Window& window) noexcept override {
        if (&window == first_) first_ = nullptr;
    }

    rt::UserInput nextInput(rt::Window& window) override {
        if (!stepped_) {
            first_ = &window;
            stepsOf(window);
            if (step_.control == 0) take(window);
            stepped_ = true;
            if (step_.tab) return {.kind = rt::UserInput::Kind::Choose, .control = step_.control, .item = step_.tab};
            return {.kind = rt::UserInput::Kind::Click, .control = step_.control, .code = rt::keys::MouseLeft};
        }
        // A pressed button that opened nothing leaves its window waiting again.
        if (&window != first_ || step_.tab) take(window);
        throw RunStopped{};
    }

private:
    void stepsOf(const rt::Window& window) {
        for (int n = 1; n <= window.lastControl(); ++n) {
            const rt::Control* c = window.find(n);
            if (!c || !c->visible() || !c->enabled()) continue;
            if (c->kind() == rt::ControlKind::Button && c->width() >= 4 && c->height() >= 4)
                steps.push_back({n, 0, "press " + (c->useName().empty() ? std::to_string(n) : c->useName())});
            if (c->kind() == rt::ControlKind::Sheet && !c->wizard)
                for (int position = 1; int tab = window.itemAt(n, position); ++position)
                    if (position != c->choice && !window.control(tab).hidden)
                        steps.push_back({n, position, "tab " + withoutAccessMarks(window.control(tab).text)});
        }
    }

    [[noreturn]] void take(rt::Window& window) {
        if (!reached_.insert(window.title).second && step_.control && !step_.tab) throw RunStopped{};
        shot = shotOf(procedure_, step_.name, window, folder_);
        throw RunStopped{};
    }

    std::string procedure_;
    Step step_;
    std::string folder_;
    std::set<std::string>& reached_;
    rt::Window* first_ = nullptr;
    bool stepped_ = false;
};

// Windows further from a procedure's first window, where a clerk works on
// what the company holds: each reached by its script from the first window.
// A script ending on a window it opens names that window last; one ending
// on a window open before ends with the step that brings it back.
struct Walk {
    std::string procedure;
    std::string step;  // how the window is reached, as the list names it
    std::string script;
};

const std::vector<Walk>& walks() {
    const std::string newInvoice =
        "window \"Accounts Payable Invoices\"\nchoose ?BatchList 1\npress ?Insert\nwindow \"Invoice Type\"\n";
    const std::string newTrade = newInvoice + "press ?Trade\nwindow \"Adding a Trade Invoice\"\n";
    const std::string agingFormat =
        "window \"Posted Invoice Analysis\"\nchoose ?Browse:1 1\npress ?Change:2\n"
        "window \"Changing a Posted Invoice Analysis\"\n";
    // A format's list with a row added through its form: the list chosen,
    // its editor opened and the row's value typed.
    auto listed = [&agingFormat](const std::string& choice, const std::string& edit, const std::string& editor,
                                 const std::string& form, const std::string& value) {
        return agingFormat + "press " + choice + "\npress " + edit + "\nwindow \"" + editor + "\"\npress ?Insert\n" +
               "window \"" + form + "\"\ntype ?Value \"" + value + "\"\npress ?OK\n";
    };
    // A vendor's 1099 preview, from the Miscellaneous tab of its form.
    auto preview1099 = [](const std::string& locate, const std::string& preview) {
        return "window \"Accounts Payable Vendors\"\n" + locate + "press ?Change:2\nwindow \"Changing a Vendor\"\n" +
               "choose ?CurrentTab \"Miscellaneous\"\npress ?Change:APHist\nwindow \"" + preview + "\"\n";
    };
    static const std::vector<Walk> all{
        {"BrowseAPBatch", "press ?Insert, press ?Trade", newTrade},
        {"BrowseAPBatch", "press ?Insert, press ?Trade, press ?Insert:3, a job line typed",
         newTrade + "type ?EnteredVendor \"acme\"\npress ?Insert:3\nwindow \"Adding Invoice Detail\"\n"
                    "choose ?APDB:DetailType \"Job\"\ntype ?APDB:JobID \"1001\"\ntype ?APDB:CostCode \"0100M\"\n"
                    "type ?APDB:Quantity \"4\"\ntype ?APDB:UnitCost \"136.50\"\n"},
        {"BrowseAPBatch", "press ?Insert, press ?Retention, a subcontract typed",
         newInvoice + "press ?Retention\nwindow \"Adding a Retention Payment Invoice\"\ntype ?APIB:JobID 1001\n"
                      "type ?APIB:CostCode 0300S\n"},
        {"BrowseAPAgingLimits", "press ?Change:2, a vendor listed",
         listed("?APL:SelectedVendors:List", "?EditVendorList", "Vendor List", "Adding a Vendor to the List", "1007")},
        {"BrowseAPAgingLimits", "press ?Change:2, a job listed",
         listed("?APL:SelectedJobs:List", "?EditJobList", "Job List", "Adding a Job to the List", "1001")},
        {"BrowseAPAgingLimits", "press ?Change:2, an account listed",
         listed("?AccountSelection:List", "?EditAccountList", "Account List", "Adding an Account to the List",
                "2000")},
        {"BrowseAPAgingLimits", "press ?Change:2, a condition set",
         agingFormat + "press ?VendorUD\nwindow \"Vendor User Defined Conditions\"\npress ?Insert\n"
                       "window \"Adding a Vendor Condition\"\ntype ?Field \"1\"\ntype ?Value \"union\"\n"
                       "press ?OK\n"},
        {"BrowseAPVendor", "press ?Change:2, tab Miscellaneous, press ?Change:APHist",
         preview1099("", "Previewing 1099-MISC")},
        {"BrowseAPVendor", "a 1099-INT vendor located, press ?Change:2, tab Miscellaneous, press ?Change:APHist",
         preview1099("type ?VendorLocator \"Birch\"\n", "Previewing 1099-INT")},
    };
    return all;
}

// Plays the script and takes the window that waits once it is played.
class WalkPort final : public InFrontOf {
public:
    WalkPort(rt::ScriptedUser& user, const Walk& walk, std::string folder)
        : InFrontOf(user), user_(user), walk_(walk), folder_(std::move(folder)) {}

    std::optional<WindowShot> shot;

    rt::UserInput nextInput(rt::Window& window) override {
        if (!user_.finished()) return user_.nextInput(window);
        shot = shotOf(walk_.procedure, walk_.step, window, folder_);
        throw RunStopped{};
    }

private:
    rt::ScriptedUser& user_;
    const Walk& walk_;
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

namespace {

// A step may call a stand-in of the suite that has no window: the person
// closes it without choosing. The lookups the module has choosers for show
// them.
thread_local const Procedure* stepped = nullptr;
void runWithLookupsClosed() {
    suite::ThreadStandIn closed([](const suite::Question&) {});
    stepped->run();
}

}  // namespace

std::vector<WindowShot> reachableWindows(const std::string& folder, const std::vector<std::string>& commandLine,
                                         const std::function<void(const std::string&)>& prepare) {
    if (!folder.empty()) std::filesystem::create_directories(folder);
    std::vector<WindowShot> shots;
    // The module's own procedures, and the other ledgers' lookups it shows
    // choosers for.
    std::vector<Procedure> windowed;
    for (suite::ProcedureTable table : vlmap::exportedProcedures())
        windowed.insert(windowed.end(), table.begin(), table.end());
    for (const char* lookup : vlmap::LedgerChooserProcedures())
        if (const Procedure* procedure = findProcedure(lookup)) windowed.push_back(*procedure);
    for (const Procedure& procedure : windowed) {
        const std::string name(procedure.name);
        std::vector<Step> steps;
        std::set<std::string> reached;
        auto run = [&](const Step& step) {
            if (prepare) prepare(name);
            StepPort port(name, step, folder, reached);
            Script script;
            stepped = &procedure;
            Procedure closingLookups = procedure;
            closingLookups.run = runWithLookupsClosed;
            if (runUnder(closingLookups, script, commandLine, &port) != 0)
                shots.push_back({name, step.name, "", "", {"the run stopped before a window waited"}});
            if (step.control == 0) steps = std::move(port.steps);
            return std::move(port.shot);
        };
        std::optional<WindowShot> first = run({});
        if (!first) continue;
        shots.push_back(std::move(*first));
        for (const Step& step : steps)
            if (std::optional<WindowShot> next = run(step)) shots.push_back(std::move(*next));
        for (const Walk& walk : walks()) {
            if (walk.procedure != name) continue;
            if (prepare) prepare(name);
            Script script;
            readScript(walk.script, script);
            WalkPort port(script.user, walk, folder);
            if (runUnder(procedure, script, commandLine, &port) != 0 || !port.shot)
                shots.push_back({name, walk.step, "", "", {"the walk stopped before its script's end"}});
            else
                shots.push_back(std::move(*port.shot));
        }
    }
    return shots;
}

std::string windowList(const std::vector<WindowShot>& shots) {
    std::string text =
        "# The windows\n\n"
        "Each window procedure's first window, each window one step from it (a tab\n"
        "of the first window chosen, or one of its buttons pressed), and the windows\n"
        "further on where a clerk works on the company's rows (the trade and\n"
        "retention invoice forms, the trade form's line form, a format's vendor,\n"
        "job and account list editors and its conditions editor holding a row,\n"
        "the 1099-MISC and 1099-INT previews), as the desktop port draws them:\n"
        "off screen, on the demo company in the middle of a payables cycle\n"
        "(payments selected and checks to print, a subcontract's first draw paid,\n"
        "distribution lines that name their jobs). A lookup of another ledger is\n"
        "run as its callers run it: the cost codes of job 1001, the areas of the\n"
        "storage yard. Regenerate this page and its pictures with\n"
        "`scripts/vlm windows`.\n\n"
        "| procedure | step | window | picture |\n|---|---|---|---|\n";
    for (const WindowShot& shot : shots)
        text += "| " + shot.procedure + " | " + shot.step + " | " + shot.title + " | ![" + shot.procedure +
                (shot.step.empty() ? "" : " " + shot.step) + "](windows/" + shot.png + ") |\n";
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
