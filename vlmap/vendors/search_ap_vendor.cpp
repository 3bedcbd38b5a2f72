// SearchAPVendor: loads the vendors the caller's list shows and narrows them
// to those whose name and address hold the text typed, in any case.

#include "vlmap/frame/row_reads.h"
#include "vlmap/vendors/search_ap_vendor.h"

#include <vector>

#include "classlib/browse_shading.h"
#include "runtime/picture.h"
#include "runtime/text.h"
#include "runtime/window/keys.h"
#include "runtime/window/window.h"
#include "suite/data/access.h"
#include "suite/data/globals.h"
#include "suite/data/relate.h"
#include "suite/data/local_view_manager.h"
#include "suite/data/vendor_files.h"
#include "vlmap/frame/module_window.h"

namespace vlmap {

thread_local uint8_t SearchShowActive = 1;
thread_local uint8_t SearchShowInactive = 1;
thread_local uint32_t SearchVendorID = 0;

std::string OneLineAddress(const APVENDORRecord& vendor) {
    std::string line = vendor.Address.str();
    for (const std::string* part : {&vendor.Address2.str(), &vendor.City.str(), &vendor.State.str()})
        if (!part->empty()) line = rt::CLIP(line) + ", " + *part;
    line = rt::CLIP(line) + " " + vendor.Zip.str();
    return rt::Text<200>(line).str();
}

namespace {

using cl::Level;

const rt::WindowDecl kSearchWindow = [] {
    using enum rt::ControlKind;
    using enum rt::ColumnFlag;
    using rt::Align;
    return rt::WindowDecl{
        .title = "Search the Vendor File",
        .procedure = "SearchAPVendor",
        .icon = "ap.ico",
        .font = {.name = "Segoe UI", .size = 9},
        .at = {0, 0, 420, 220},
        .controls = {
            {.kind = Prompt, .use = "?Prompt1", .text = "Search Text", .at = {8, 8, 46, 10}},
            {.kind = Entry, .use = "?SearchText", .at = {56, 7, 120, 11}, .picture = "@s20"},
            {.kind = Button, .use = "?Search", .text = "Go", .at = {180, 6, 30, 13}},
            {.kind = List, .use = "?List1", .at = {8, 24, 404, 168},
             .columns = {{.header = "Vendor ID", .width = 40, .align = Align::Right, .picture = "@n_6b",
                          .flags = Colours},
                         {.header = "Vendor Name", .width = 140, .picture = "@s60", .flags = Colours | Resizable},
                         {.header = "Address", .width = 400, .picture = "@s200", .flags = Colours}}},
            {.kind = Button, .use = "?OK", .text = "OK", .at = {312, 198, 48, 14}},
            {.kind = Button, .use = "?Cancel", .text = "Cancel", .at = {364, 198, 48, 14}},
        }};
}();

// One vendor as the window loaded it.
struct SearchRow {
    uint32_t SQID = 0;
    rt::Text<60> SQDESCRIPTION;
    rt::Text<200> SQADDRESS;
    rt::Text<260> SQSEARCHSTRING;
};

// The vendors loaded by this thread's last search, in name order.
thread_local std::vector<SearchRow> SearchQueue;

class SearchWindow : public ModuleWindow {
public:
    SearchWindow()
        : ModuleWindow(kSearchWindow,
                       {.enterAsTab = true, .enterTabExcluded = {"?OK"}, .autoEntry = {"?SearchText"}}) {
        files.Add(Access.APVENDOR);
    }

    // Leaving the list onto OK chooses, as pressing OK does.
    Level TakeSelected() override {
        if (window.event().control == ok()) window.post(rt::ev::Accepted, ok());
        return WindowManager::TakeSelected();
    }

protected:
    Level SetUp() override {
        window.bind("?SearchText", searchText);
        OkControl = 0;
        CancelControl = control("?Cancel");
        return Level::Benign;
    }

    void WindowOpened() override { toolbar.AddTarget({.list = list(), .select = ok()}); }

    void Ready() override { load(); }

    std::vector<OnAccepted> Accepted() override {
        return {{"?Search", [this] { filter(); }},
                {"?SearchText", [this] { window.post(rt::ev::Accepted, control("?Search")); }},
                {"?List1", [this] { chooseOnDoubleClick(); }},
                {"?OK", [this] { choose(); }}};
    }

private:
    int list() { return control("?List1"); }
    int ok() { return control("?OK"); }

    // Every vendor the caller's list shows, into SearchQueue and the list.
    void load() {
        SearchQueue.clear();
        suite::data::LocalViewManager vendors;
        vendors.Init(Relate.APVENDOR);
        vendors.AddSortOrder(APV.key("KEYVENDORNAME"));
        vendors.Project({"APV:VendorID", "APV:VendorName", "APV:Active", "APV:Address", "APV:Address2", "APV:City",
                         "APV:State", "APV:Zip"});
        vendors.Reset();
        while (RowRead(vendors.TryNext())) {
            const bool active = APV.Active != 0;
            if ((!SearchShowActive && active) || (!SearchShowInactive && !active) || APV.VendorID == 0) continue;
            SearchRow row;
            row.SQID = APV.VendorID;
            row.SQDESCRIPTION = APV.VendorName;
            row.SQADDRESS = OneLineAddress(APV);
            row.SQSEARCHSTRING = APV.VendorName.str() + " " + row.SQADDRESS.str();
            SearchQueue.push_back(std::move(row));
        }
        vendors.Kill();
        show(SearchQueue.size(), [](std::size_t) { return true; });
    }

    // The rows whose search string holds the text typed; all of them when
    // nothing is typed. A trailing blank of the text does not count, a
    // leading one does.
    void filter() {
        const std::string wanted = rt::UPPER(rt::CLIP(searchText.str()));
        show(SearchQueue.size(), [&](std::size_t i) {
            return wanted.empty() || rt::INSTRING(wanted, rt::UPPER(SearchQueue[i].SQSEARCHSTRING.str())) > 0;
        });
        window.select(list());
        window.control(list()).list().selected = found_.empty() ? 0 : 1;
    }

    template <class Take>
    void show(std::size_t count, Take take) {
        static const rt::Picture idPicture = rt::Picture::parse("@n_6b");
        found_.clear();
        rt::ListBox& rows = window.control(list()).list();
        rows.rows.clear();
        for (std::size_t i = 0; i < count; ++i) {
            if (!take(i)) continue;
            const SearchRow& row = SearchQueue[i];
            found_.push_back(row.SQID);
            rows.rows.push_back({{rt::format(row.SQID, idPicture)}, {row.SQDESCRIPTION.str()}, {row.SQADDRESS.str()}});
        }
        rows.selected = 0;
        cl::ShadeRows(rows);
    }

    void chooseOnDoubleClick() {
        if (window.keyCode() == rt::keys::MouseLeft2) window.post(rt::ev::Accepted, ok());
    }

    // The vendor of the highlighted row; with no row nothing is chosen.
    void choose() {
        const int row = window.choice(list());
        if (row >= 1 && row <= int(found_.size())) SearchVendorID = found_[std::size_t(row - 1)];
        SetResponse(cl::RequestCompleted);
    }

    rt::Text<20> searchText;
    std::vector<uint32_t> found_;  // the vendor of each row shown
};

}  // namespace

}  // namespace vlmap

void SearchAPVendor() { GLOBALRESPONSE = vlmap::SearchWindow().Run(); }
