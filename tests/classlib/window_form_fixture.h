#pragma once
// A small vendor form over the class library's test files, run by a window
// manager with the request given: the number and name of VENDOR, OK and
// Cancel, the history key Ctrl+' on the name.

#include <functional>
#include <string>

#include "classlib/window_manager.h"
#include "classlib_fixture.h"
#include "runtime/window/keys.h"
#include "runtime/window/window.h"

namespace cltest {

inline const rt::WindowDecl& VendorFormDecl() {
    using enum rt::ControlKind;
    using enum rt::ControlFlag;
    static const rt::WindowDecl decl{
        .title = "Vendor",
        .at = {0, 0, 200, 80},
        .controls = {
            {.kind = Prompt, .text = "Vendor ID"},
            {.kind = Entry, .use = "?VEN:VendorID", .picture = "@n_6", .flags = ReadOnly},
            {.kind = Prompt, .text = "Name"},
            {.kind = Entry, .use = "?VEN:Name", .picture = "@s30"},
            {.kind = Button, .use = "?OK", .text = "&OK", .flags = DefaultButton},
            {.kind = Button, .use = "?Cancel", .text = "&Cancel"},
        }};
    return decl;
}

// What a control shows, without the blanks its picture pads it with.
inline std::string onScreen(rt::Window& w, std::string_view control) {
    const std::string& text = w.control(control).text;
    std::size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? "" : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

inline constexpr int kHistoryKey = rt::keys::Ctrl + 222;  // Ctrl with the apostrophe key

class VendorForm : public cl::WindowManager {
public:
    explicit VendorForm(int request) : WindowManager("UpdateVendor") { Request = request; }

    rt::Window window{VendorFormDecl()};
    // Called for each accepted name; its answer is the form's.
    std::function<cl::Level(VendorForm&)> nameAccepted;

    cl::Level Init() override {
        if (cl::Level l = WindowManager::Init(); l != cl::Level::Benign) return l;
        if (Access.VENDOR.Open() != cl::Level::Benign) return cl::Level::Notify;
        filesOpened_ = true;
        AddUpdateFile(Access.VENDOR);
        window.bind("?VEN:VendorID", VEN.VendorID);
        window.bind("?VEN:Name", VEN.Name);
        HistoryKey = kHistoryKey;
        AddHistoryField(window.number("?VEN:Name"));
        CancelControl = window.number("?Cancel");
        if (Request != cl::ViewRecord) {
            OkControl = window.number("?OK");
            if (PrimeUpdate() != cl::Level::Benign) return cl::Level::Notify;
        }
        Open(window);
        SetAlerts();
        return cl::Level::Benign;
    }

    void Ask() override {
        window.title = FormTitle("Adding a Vendor", "Changing a Vendor", VEN.Name.str());
        WindowManager::Ask();
    }

    cl::Level TakeAccepted() override {
        if (window.event().control == window.number("?VEN:Name") && nameAccepted) {
            if (cl::Level l = nameAccepted(*this); l != cl::Level::Benign) return l;
        }
        return WindowManager::TakeAccepted();
    }

    cl::Level Kill() override {
        if (WindowManager::Kill() != cl::Level::Benign) return cl::Level::Notify;
        if (filesOpened_) Access.VENDOR.Close();
        return cl::Level::Benign;
    }

private:
    bool filesOpened_ = false;
};

// The class library's fixture with VENDOR open for the test's own reads.
class WindowFormTest : public ClassLibTest {
protected:
    void SetUp() override {
        ClassLibTest::SetUp();
        ASSERT_EQ(VEN.OPEN(), 0);
    }
    // The vendor's name as stored; "(none)" when there is no such vendor.
    static std::string storedName(uint32_t id) {
        VEN.VendorID = id;
        return VEN.GET(VEN.KEYVENDORID) == 0 ? VEN.Name.str() : "(none)";
    }
    // Reads the vendor into the buffer, as a browse does before a change.
    static void readVendor(uint32_t id) {
        VEN.VendorID = id;
        ASSERT_EQ(VEN.GET(VEN.KEYVENDORID), 0);
    }
};

}  // namespace cltest
