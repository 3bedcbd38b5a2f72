// A browse over 10,000 vendors with a list of 20 rows, run by a scripted
// user: opening on the first page, paging down through every row and back,
// jumping to the end and locating by name; beside them the same list loaded
// whole (FileLoaded). The paged runs read a page (and a view's ids) per
// step, so their cost per step should not grow with the file.

#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "classlib/browse_class.h"
#include "classlib/locator.h"
#include "classlib/relation_manager.h"
#include "classlib/window_manager.h"
#include "runtime/store/bind.h"
#include "runtime/store/database.h"
#include "runtime/store/declaration.h"
#include "runtime/store/file.h"
#include "runtime/text.h"
#include "runtime/ui/scripted_user.h"
#include "runtime/window/keys.h"
#include "runtime/window/window.h"
#include "support/size.h"

namespace {

const int kVendors = bench::sized(10000, 200);
// The list's height is derived from this with one extra row for the header, and the paging
// benchmarks divide by it to get their number of key presses.
constexpr int kRows = 20;

struct VendorRecord {
    uint32_t VendorID{};
    rt::Text<50> VendorName;
    uint8_t Active{};
};

const rt::Declaration& vendorDeclaration() {
    using R = VendorRecord;
    // A static inside the function is built on first use, so it is ready when the global VEN below
    // is constructed.
    static const rt::Declaration d = rt::Declare<R>("VENDOR", "VEN")
                                         .field("VendorID", &R::VendorID)
                                         .field("VendorName", &R::VendorName)
                                         .field("Active", &R::Active)
                                         .key("KEYVENDORID", {rt::asc("VendorID")}, rt::Unique)
                                         .key("KEYVENDORNAME", {rt::asc("VendorName")}, rt::NoCase);
    return d;
}

// These three globals refer to one another in turn and are constructed in the order written, which
// has to be kept.
rt::File<VendorRecord> VEN(vendorDeclaration());
cl::FileManager vendorFile(VEN);
cl::RelationManager vendors(vendorFile);

const rt::WindowDecl& windowDecl() {
    using enum rt::ControlKind;
    static const rt::WindowDecl decl{
        .title = "Vendors",
        .at = {0, 0, 300, 200},
        .controls = {{.kind = List,
                      .use = "?Browse:1",
                      .at = {4, 4, 280, 8 * (kRows + 1)},
                      .columns = {{.header = "ID", .width = 30, .picture = "@n_6"},
                                  {.header = "Name", .width = 200, .picture = "@s50"}}},
                     {.kind = Button, .use = "?Close", .text = "Close", .at = {4, 180, 40, 12}}}};
    return decl;
}

class VendorBrowse : public cl::WindowManager {
public:
    explicit VendorBrowse(bool loaded) : WindowManager("BrowseVendors"), loaded_(loaded) {}

    // ShowActive is bound before the filter that names it is set, and the locator is initialized
    // before it is added. The window opens last, when the browse is complete.
    cl::Level Init() override {
        WindowManager::Init();
        rt::BIND("ShowActive", showActive_);
        browse_.Init(window_, window_.number("?Browse:1"), vendors, *this);
        browse_.FileLoaded = loaded_;
        browse_.AddSortOrder(VEN.key("KEYVENDORNAME"));
        locator_.Init(0, "VEN:VendorName");
        browse_.AddLocator(locator_);
        // With ShowActive at 1 the filter accepts active and inactive vendors alike, so the list
        // still covers the whole file while the expression is in use. At 0 only inactive vendors
        // would pass.
        browse_.SetFilter("(ShowActive AND VEN:Active) OR ~VEN:Active");
        browse_.AddField(VEN.VendorID, 1);
        browse_.AddField(VEN.VendorName, 2);
        Open(window_);
        return cl::Level::Benign;
    }
    cl::Level TakeAccepted() override {
        if (window_.event().control == window_.number("?Close")) SetResponse(cl::RequestCompleted);
        return WindowManager::TakeAccepted();
    }

private:
    bool loaded_;
    uint8_t showActive_ = 1;
    // Declared before browse_, which is set up with it, so it is destroyed after browse_.
    rt::Window window_{windowDecl()};
    cl::BrowseClass browse_;
    cl::IncrementalLocatorClass locator_;
};

// The vendors, written once per run in a folder of their own that goes
// when the run ends.
struct Folder {
    // The process number keeps runs that go on at the same time in separate folders.
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("vlm-bench-browse-" + std::to_string(::getpid()));
    ~Folder() {
        // The file is closed before its folder is removed. The error code overload keeps a failed
        // removal from throwing out of the destructor.
        VEN.CLOSE();
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

void makeVendors() {
    // Constructed after the global VEN and so destroyed before it, which means the destructor can
    // still close the file.
    static Folder folder;
    static bool made = false;
    if (made) return;
    made = true;
    std::filesystem::create_directories(folder.path);
    rt::setDataFolder(folder.path.string());
    VEN.CREATE();
    VEN.OPEN();
    for (int n = 1; n <= kVendors; ++n) {
        VEN.CLEAR();
        VEN.VendorID = uint32_t(n);
        // 7919 shares no factor with 10,000 or 200, so each number below kVendors is used once and
        // the names are distinct but out of ID order: vendor 1 is "Vendor 7919" and vendor 2 is
        // "Vendor 5838".
        VEN.VendorName = "Vendor " + std::to_string((n * 7919) % kVendors);
        // Every fifth vendor is inactive, 2,000 of 10,000.
        VEN.Active = n % 5 ? 1 : 0;
        VEN.ADD();
    }
}

// Runs the browse with the keys given, then Close.
void run(benchmark::State& state, bool loaded, const std::vector<int>& keys) {
    makeVendors();
    for (auto _ : state) {
        rt::ScriptedUser user;
        rt::ThreadUserPort port(user);
        user.deadline(1000000).window("Vendors");
        // The script is complete before the browse runs; the browse then takes its keys from it.
        for (int key : keys) user.key("?Browse:1", key);
        user.press("?Close");
        // A new browse is built for each iteration, so opening and closing are part of each time
        // measured here.
        VendorBrowse(loaded).Run();
        if (!user.finished()) state.SkipWithError("the script did not run to its end");
    }
}

void BM_OpenFirstPage(benchmark::State& state) { run(state, false, {}); }

void BM_PageDownThroughEveryRow(benchmark::State& state) {
    // 10,000 vendors at 20 a page make 500 presses, and the items counted are pages, not rows.
    run(state, false, std::vector<int>(kVendors / kRows, rt::keys::PgDn));
    state.SetItemsProcessed(state.iterations() * (kVendors / kRows));
}

void BM_PageUpFromTheEnd(benchmark::State& state) {
    // One End reaches the last page before the 500 PgUp presses. It is timed but not counted as an
    // item.
    std::vector<int> keys{rt::keys::End};
    keys.insert(keys.end(), kVendors / kRows, rt::keys::PgUp);
    run(state, false, keys);
    state.SetItemsProcessed(state.iterations() * (kVendors / kRows));
}

void BM_LocateByName(benchmark::State& state) {
    // The keys spell "VENDOR 555" in capitals against names stored as "Vendor 555"; the name key
    // ignores case.
    run(state, false, {'V', 'E', 'N', 'D', 'O', 'R', rt::keys::Space, '5', '5', '5'});
}

void BM_FileLoadedWhole(benchmark::State& state) { run(state, true, {rt::keys::End}); }

}  // namespace

BENCHMARK(BM_OpenFirstPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageDownThroughEveryRow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageUpFromTheEnd)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LocateByName)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FileLoadedWhole)->Unit(benchmark::kMillisecond);
