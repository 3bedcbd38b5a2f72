#pragma once
// A module window around one browse whose list sorts by its headers: the
// ModuleWindow with what every such browse adds. Before SetUp the browse is
// set up on its list over its file (its select button hidden until a lookup
// shows it) and asks the update form declared with it; once the window is
// open the Send-To button gets its popup item, the list sizes its columns on
// a divider double click and sorts by its headers (the first to see each
// event). Send-To is disabled while the list is empty. Nothing may be
// changed while the browse only views.
//
//     class ThisWindow : public vlmap::ModuleBrowseWindow {
//     public:
//         ThisWindow()
//             : ModuleBrowseWindow(kWindow, {.helpTopic = "html/AP_Vendors.htm"}, browse,
//                                  {.list = "?Browse:1", .file = &Relate.APVENDOR,
//                                   .columnFields = {"APV:VendorID", "APV:VendorName"},
//                                   .select = "?Select", .sendTo = "?SendTo",
//                                   .form = {UpdateAPVendor}}) {}
//     private:
//         cl::StepLocatorClass locator;
//         vlmap::HeaderSortedBrowse browse{locator};
//     };

#include <string>
#include <vector>

#include "suite/data/send_browse.h"
#include "vlmap/frame/header_sorted_browse.h"
#include "vlmap/frame/module_window.h"

namespace cl {
class RelationManager;
}

namespace vlmap {

// The browse's list and what stands around it.
struct BrowseParts {
    std::string list;                       // the list's use name
    cl::RelationManager* file = nullptr;    // the browse's primary file
    std::vector<std::string> columnFields;  // the view field each column shows ("" none)
    std::string select{};                   // the select button; empty none
    std::string sendTo{};                   // the Send-To button; empty none
    ListForm form{};                        // the update form its rows are edited with; none: none
};

class ModuleBrowseWindow : public ModuleWindow {
public:
    // `browse` is a member of the derived window, built after this base.
    ModuleBrowseWindow(const rt::WindowDecl& decl, WindowParts parts, HeaderSortedBrowse& browse, BrowseParts list);
    ~ModuleBrowseWindow() override;

    void SetAlerts() override;
    cl::Level TakeEvent() override;

protected:
    int list() { return control(browseParts_.list); }
    bool MayChange() override;
    // The close button: completed, or cancelled when a lookup chose nothing.
    void closeBrowse();
    // The Send-To button: the list's rows, headed `header`.
    void sendList(const std::string& header);

private:
    void initVariant() override;
    void openVariant() override;
    void killVariant() override;

    HeaderSortedBrowse& browse_;
    BrowseParts browseParts_;
    suite::data::BrowseSendTo sendTo_;
};

}  // namespace vlmap
