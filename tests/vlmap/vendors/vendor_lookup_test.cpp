// The vendor lookup as a form runs it through its Run(number, request): the
// browse in select mode over the form, the choice in the vendor buffer, and
// nothing run from a form that only views its record.

#include <gtest/gtest.h>

#include "browse_vendors.h"
#include "classlib/window_manager.h"
#include "runtime/window/window.h"
#include "suite/data/globals.h"
#include "suite/data/vendor_files.h"
#include "vendor_fixture.h"
#include "vlmap/vendors/browse_ap_vendor.h"

namespace vendortest {
namespace {

const rt::WindowDecl kInvoice{.title = "Invoice",
                              .controls = {{.kind = rt::ControlKind::Entry, .use = "?VendorID", .picture = "@n6"},
                                           {.kind = rt::ControlKind::Button, .use = "?Lookup", .text = "..."},
                                           {.kind = rt::ControlKind::Button, .use = "?Close", .text = "Close"}}};

// A small form with what a lookup needs: a request, a number bound to the window and a button that
// runs procedure 1. The tests read `vendor` and `answer` once the form has closed.
class InvoiceForm : public cl::WindowManager {
public:
    explicit InvoiceForm(int request) : WindowManager("UpdateInvoice") { Request = request; }
    uint32_t vendor = 0;
    int answer = 0;

    cl::Level Init() override {
        WindowManager::Init();
        window_.bind("?VendorID", vendor);
        Open(window_);
        return cl::Level::Benign;
    }
    using WindowManager::Run;
    // A nonzero answer from the base class ends the call before the browse opens; with ViewRecord
    // that answer is RequestCancelled. The using declaration above keeps the Run without arguments
    // visible, which this override would otherwise hide and which the tests call.
    int Run(int number, int request) override {
        if (int answer = WindowManager::Run(number, request)) return answer;
        return vlmap::LookupVendor(request);
    }
    cl::Level TakeAccepted() override {
        const int control = window_.event().control;
        // The buffer is read only after RequestCompleted, so a lookup that was cancelled or never
        // ran leaves the form's number as it was.
        if (control == window_.number("?Lookup") && (answer = Run(1, cl::SelectRecord)) == cl::RequestCompleted) {
            vendor = APV.VendorID;
            // The bound variable changed in code, not through the entry, so the window has to be
            // told to show it.
            window_.display();
        }
        if (control == window_.number("?Close")) SetResponse(cl::RequestCompleted);
        return WindowManager::TakeAccepted();
    }

private:
    rt::Window window_{kInvoice};
};

class VendorLookup : public VendorTest {
protected:
    void SetUp() override {
        VendorTest::SetUp();
        addVendors({{1, "Acme Supply", true}, {2, "Best Tools", false}});
    }
};

TEST_F(VendorLookup, TheVendorChosenReachesTheForm) {
    // The browse runs inside the form's own Run, so the script goes from Invoice to the browse and
    // back. Row 2 is the inactive Best Tools, which can be chosen too.
    user.window("Invoice").press("?Lookup").window(kVendors).choose("?Browse:1", 2).press("?Select");
    user.window("Invoice").press("?Close");
    InvoiceForm form(cl::ChangeRecord);
    form.Run();
    EXPECT_EQ(form.answer, cl::RequestCompleted);
    EXPECT_EQ(form.vendor, 2u);
}

// The list reads a few of a vendor's fields; the vendor chosen is in the
// buffer whole.
TEST_F(VendorLookup, TheVendorChosenIsInTheBufferWhole) {
    // By name this vendor comes third, after Acme Supply and Best Tools, hence row 3 below.
    addVendor({3, "Cole Steel", true, "1 Mill Rd", "Dock 4", "Peoria", "IL", "61602", "ar@cole.example", "Dana"});
    user.window("Invoice").press("?Lookup").window(kVendors).choose("?Browse:1", 3).press("?Select");
    user.window("Invoice").press("?Close");
    InvoiceForm form(cl::ChangeRecord);
    form.Run();
    ASSERT_EQ(form.vendor, 3u);
    EXPECT_EQ(APV.Address, "1 Mill Rd");
    EXPECT_EQ(APV.Address2, "Dock 4");
    EXPECT_EQ(APV.City, "Peoria");
    EXPECT_EQ(APV.State, "IL");
    EXPECT_EQ(APV.Zip, "61602");
}

TEST_F(VendorLookup, AFormThatOnlyViewsRunsNoLookup) {
    // No step names the browse window: the press of Lookup is followed directly by Close on the
    // form. The number stays at its initial 0.
    user.window("Invoice").press("?Lookup").press("?Close");
    InvoiceForm form(cl::ViewRecord);
    form.Run();
    EXPECT_EQ(form.answer, cl::RequestCancelled);
    EXPECT_EQ(form.vendor, 0u);
}

}  // namespace
}  // namespace vendortest
