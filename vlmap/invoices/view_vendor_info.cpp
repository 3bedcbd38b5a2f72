// ViewVendorInfo: the vendor's address and contact lines.

#include "vlmap/invoices/view_vendor_info.h"

#include "suite/data/access.h"
#include "suite/data/globals.h"
#include "suite/data/vendor_files.h"
#include "vlmap/frame/module_window.h"

namespace vlmap {

std::array<rt::Text<50>, 7> VendorInfoLines(const APVENDORRecord& v) {
    std::array<rt::Text<50>, 7> line;
    line[0] = v.VendorName;
    line[1] = v.Address;
    line[2] = v.Address2;
    // State and zip at their full widths.
    const std::string stateZip = rt::SUB(v.State.str(), 1, 2) + "  " + rt::SUB(v.Zip.str(), 1, 10);
    line[3] = v.City.empty() ? stateZip : rt::CLIP(v.City.str()) + ", " + stateZip;
    if (!v.Phone.empty()) line[4] = "Phone: " + v.Phone.str();
    if (!v.Fax.empty()) line[5] = "Fax: " + v.Fax.str();
    if (!v.Email.empty()) line[6] = "Email " + v.Email.str();
    if (line[2].empty()) {
        line[2] = line[3];
        line[3] = "";
    }
    if (line[1].empty()) {
        line[1] = line[2];
        line[2] = line[3];
        line[3] = "";
    }
    return line;
}

namespace {

const rt::WindowDecl kVendorInfoWindow = [] {
    using enum rt::ControlKind;
    using enum rt::ControlFlag;
    rt::WindowDecl decl{.title = "Additional Vendor Information",
                        .procedure = "ViewVendorInfo",
                        .icon = "ap.ico",
                        .font = {.name = "Segoe UI", .size = 9},
                        .at = {0, 0, 230, 120}};
    for (int i = 1; i <= 7; ++i)
        decl.controls.push_back(
            {.kind = String, .use = "?VLine" + std::to_string(i), .at = {8, 6 + 12 * (i - 1), 214, 10}, .picture = "@s50"});
    decl.controls.push_back({.kind = Button, .use = "?OK", .text = "OK", .at = {90, 98, 50, 14}, .flags = DefaultButton});
    return decl;
}();

class VendorInfoWindow : public ModuleWindow {
public:
    VendorInfoWindow() : ModuleWindow(kVendorInfoWindow, {.toolbar = false, .helpTopic = "html/AP_Invoices.htm"}) {
        files.Add(Access.APVENDOR);
    }

protected:
    cl::Level SetUp() override {
        lines_ = VendorInfoLines(APV);
        for (int i = 0; i < 7; ++i) window.bind("?VLine" + std::to_string(i + 1), lines_[std::size_t(i)]);
        return cl::Level::Benign;
    }

    std::vector<OnAccepted> Accepted() override {
        return {{"?OK", [this] { SetResponse(cl::RequestCompleted); }}};
    }

private:
    std::array<rt::Text<50>, 7> lines_;
};

}  // namespace
}  // namespace vlmap

void ViewVendorInfo() { GLOBALRESPONSE = vlmap::VendorInfoWindow().Run(); }
