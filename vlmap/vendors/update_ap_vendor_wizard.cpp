/*
 * Walks the tabs of the vendor form as numbered steps, passing over hidden ones. back() and next()
 * search from step_ in their own direction and hand the first visible tab to showStep(), which
 * moves the title, the buttons and the sheet together. takeTitles() has to run before
 * setMode(true), because setMode() displays the stored title of step 1.
 */
#include "vlmap/vendors/update_ap_vendor_wizard.h"

#include <utility>

#include "runtime/window/event.h"
#include "runtime/window/window.h"

namespace vlmap {

VendorWizard::VendorWizard(rt::Window& window, std::function<void()> refresh)
    : window_(window), refresh_(std::move(refresh)) {}

int VendorWizard::tab(int step) const { return window_.itemAt(window_.number("?CurrentTab"), step); }

void VendorWizard::takeTitles() {
    for (int step = 1; step <= kSteps; ++step) {
        std::string caption = window_.control(tab(step)).text;
        // The mark goes before the cut, so it does not use up one of the 30 characters: "&General"
        // is stored as "General".
        if (const auto amp = caption.find('&'); amp != std::string::npos) caption.erase(amp, 1);
        titles_[std::size_t(step - 1)] = rt::cutChars(caption, 30);
    }
}

void VendorWizard::setMode(bool on) {
    flag_ = on ? 1 : 0;
    rt::Control& sheet = window_.control("?CurrentTab");
    sheet.choice = 1;
    sheet.wizard = on;
    for (const char* use : {"?TabTitlePanel", "?TabTitle", "?Back", "?Next"}) window_.control(use).hidden = !on;
    window_.control("?OK").text = on ? "&Finish" : "&OK";
    step_ = 1;
    window_.control("?TabTitle").text = on ? title(1) : "";
    sheet.choice = 1;
    if (on) {
        window_.control("?Back").disabled = true;
        window_.control("?Next").disabled = false;
    }
    window_.control("?RequiredFieldLegend").hidden = !on;
    window_.control("?RequiredField1").hidden = !on;
}

bool VendorWizard::stepShown(int step) const { return !window_.control(tab(step)).hidden; }

void VendorWizard::back() {
    for (int s = step_ - 1; s >= 1; --s)
        if (stepShown(s)) return showStep(s);
    window_.control("?Back").disabled = true;
}

void VendorWizard::next() {
    for (int s = step_ + 1; s <= kSteps; ++s)
        if (stepShown(s)) return showStep(s);
    window_.control("?Next").disabled = true;
}

void VendorWizard::goBackTo(int step) {
    if (!on()) return;
    // One past the target, because back() begins its search at step_ - 1: for step 4, step_
    // becomes 5 and tab 4 is tried first.
    step_ = step + 1;
    window_.post(rt::ev::Accepted, window_.number("?Back"));
}

void VendorWizard::showStep(int step) {
    step_ = step;
    window_.control("?TabTitle").text = title(step);
    if (step == 1) {
        window_.control("?Back").disabled = true;
    } else if (step == kSteps) {
        window_.control("?Next").disabled = true;
    } else {
        window_.control("?Back").disabled = false;
        window_.control("?Next").disabled = false;
    }
    window_.control("?CurrentTab").choice = step;
    // Called after the title and the sheet have changed, so the callback finds the new step in
    // place.
    refresh_();
    if (step == 9)
        window_.dropIds = {"~FILE"};
    else
        window_.dropIds.clear();
}

}  // namespace vlmap
