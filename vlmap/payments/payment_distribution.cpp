// UpdatePaymentDistribution: one line's share of a pending payment.

#include "vlmap/payments/payment_distribution.h"

#include <string>

#include "classlib/requests.h"
#include "runtime/text.h"
#include "runtime/window/keys.h"
#include "runtime/window/user_port.h"
#include "suite/data/access.h"
#include "suite/data/globals.h"
#include "suite/data/invoice_files.h"
#include "suite/data/vendor_files.h"
#include "vlmap/frame/change_only.h"
#include "vlmap/frame/field_binding.h"
#include "vlmap/frame/module_window.h"
#include "vlmap/frame/update_form.h"
#include "vlmap/payments/co_payee_limit.h"
#include "vlmap/vendors/services.h"

namespace vlmap {
namespace {

using cl::Level;

constexpr int kHistoryKey = 734;

const rt::WindowDecl kDistributionWindow = [] {
    using enum rt::ControlKind;
    using enum rt::ControlFlag;
    return rt::WindowDecl{
        .title = "Distributing Payment Detail",
        .procedure = "UpdatePaymentDistribution",
        .icon = "ap.ico",
        .font = {.name = "Segoe UI", .size = 9},
        .at = {0, 0, 250, 80},
        .controls = {
            {.kind = Prompt, .use = "?APD:AccountDisplay:Prompt", .text = "Line Item Distributed to",
             .at = {8, 8, 84, 10}},
            {.kind = String, .use = "?APD:AccountDisplay", .at = {96, 8, 120, 10}, .picture = "@s26"},
            {.kind = Prompt, .use = "?APD:PendingPayments:Prompt", .text = "Amount to be Paid", .at = {8, 22, 84, 10}},
            {.kind = Entry, .use = "?APD:PendingPayments", .at = {96, 21, 64, 11}, .picture = "@n-21.2b"},
            {.kind = Prompt, .use = "?APD:CoPayee:Prompt", .text = "Co-Payee (if any)", .at = {8, 36, 84, 10}},
            {.kind = Entry, .use = "?APD:CoPayee", .at = {96, 35, 40, 11}, .picture = "@n_6b"},
            {.kind = Button, .use = "?LookupCoPayee", .text = "...", .at = {138, 35, 12, 12},
             .tip = "Select from a List"},
            {.kind = String, .use = "?CoPayeeName", .at = {96, 48, 150, 10}, .picture = "@s35"},
            {.kind = Button, .use = "?OK", .text = "OK", .at = {144, 62, 48, 14}, .flags = DefaultButton},
            {.kind = Button, .use = "?Cancel", .text = "Cancel", .at = {196, 62, 48, 14}},
        }};
}();

class DistributionWindow : public ModuleWindow {
public:
    DistributionWindow()
        : ModuleWindow(kDistributionWindow,
                       {.enterAsTab = true, .enterTabExcluded = {"?OK"}, .toolbar = false, .editMenu = true}) {
        files.Add(Access.APDETAIL);
        files.Add(Access.APVENDOR);
        files.Add(Access.APVENDORALIAS);
    }

protected:
    Level SetUp() override {
        if (RefusedInsertOrDelete(OriginalRequest)) return Level::Notify;
        BindFields(window, APD);
        window.bind("?APD:CoPayee", coPayee_);
        window.bind("?CoPayeeName", name_);
        coPayee_ = APD.CoPayee;
        return PrimeForm(*this, window, {.file = &Access.APDETAIL,
                          .historyKey = kHistoryKey,
                          .historyFields = {"?APD:PendingPayments", "?APD:CoPayee"},
                          .titles = {.view = "View Record"}});
    }

    void Ready() override { showName(); }

    // A co-payee chosen must fit the line.
    std::vector<Lookup> Lookups() override {
        return {{.button = "?LookupCoPayee",
                 .procedure = BrowseAPVendor,
                 .seed =
                     [this] {
                         APV.CLEAR();
                         APV.VendorID = coPayee_;
                     },
                 .takeBack = [this] { coPayee_ = APV.VendorID; },
                 .then =
                     [this](bool chosen) {
                         if (chosen) fits();
                         showName();
                     },
                 .needs = Needs::Change}};
    }

    std::vector<OnAccepted> Accepted() override { return {{"?APD:CoPayee", [this] { return coPayeeTyped(); }}}; }

    // The co-payee goes into the line just before it is written.
    Level TakeCompleted() override {
        if (!fits()) return Level::Notify;
        APD.CoPayee = uint16_t(coPayee_);
        return WindowManager::TakeCompleted();
    }

private:
    bool fits() {
        if (CoPayeeFits(coPayee_)) return true;
        window.select(control("?APD:CoPayee"));
        return false;
    }

    Level coPayeeTyped() {
        if (window.inAcceptAll() || coPayee_ == 0) return showName();
        if (!fits()) return Level::Notify;
        APV.CLEAR();
        APV.VendorID = coPayee_;
        if (Access.APVENDOR.TryFetch(APV.key("KEYVENDORID")) != 0 && !lookUp("?LookupCoPayee")) {
            window.select(control("?APD:CoPayee"));
            return Level::Notify;
        }
        if (!fits()) return Level::Notify;
        return showName();
    }

    Level showName() {
        APVA.CLEAR();
        APVA.VendorID = coPayee_;
        name_ = coPayee_ != 0 && Access.APVENDORALIAS.TryFetch(APVA.key("KEYVENDORID")) == 0 ? APVA.VendorName.str()
                                                                                               : "";
        window.display();
        return Level::Benign;
    }

    uint32_t coPayee_ = 0;  // the line holds 16 bits: a larger number is refused, not cut
    rt::Text<35> name_;
};

}  // namespace
}  // namespace vlmap

void UpdatePaymentDistribution() { GLOBALRESPONSE = vlmap::DistributionWindow().Run(); }
