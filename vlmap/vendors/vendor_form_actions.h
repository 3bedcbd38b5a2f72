#pragma once
// The vendor form's buttons, check boxes, options, lookups and lookup
// entries: Copy From, e-mail, map, envelope, the field editors, the account,
// co-payee and job lookups, EFT, the 1099 preview, the invoice and
// purchase-order views, invoice holds, the default remit-to, Send-To, notes
// printing and help by tab.
//
// What changes data (Copy From, holds, the default remit-to, the 1099
// preview) does nothing in a view. Copy From an employee writes nothing at
// once: the employee's bank accounts wait in `depositCopies` until the
// vendor is saved.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "runtime/date.h"
#include "runtime/text.h"
#include "suite/data/send_browse.h"
#include "suite/data/vendor_files.h"
#include "vlmap/frame/choosers/account_kinds.h"
#include "vlmap/frame/module_window.h"

namespace vlmap {

class VendorFormLists;

// What the form keeps that the actions read and set.
struct VendorFormState {
    uint8_t remitOption = 0;  // 0 the vendor's own address, 1 one of the remit-to addresses
    rt::Text<40> coPayeeName;
    rt::Text<10> jobLimit;
    std::vector<PRDDEPRecord> depositCopies;  // to be written with the vendor
};

class VendorFormActions {
public:
    // `showHelp` shows help on a topic; `ownTopic` is the form's.
    VendorFormActions(ModuleWindow& manager, rt::Window& window, VendorFormLists& lists, VendorFormState& state,
                      std::function<void(std::string)> showHelp, std::string ownTopic);

    // The account, co-payee and job lookups: each button takes what the
    // form shows first and reads the form again after.
    std::vector<Lookup> Lookups();
    std::vector<OnAccepted> Accepted();

private:
    void copyFrom();
    void copyFromCustomer();
    void copyFromContact();
    void copyFromEmployee();
    void sendEmail();
    cl::Level accountEntry(const rt::Text<12>& field, const char* lookup, AccountKind kind);
    cl::Level coPayeeEntry();
    cl::Level jobEntry();
    void subcontractorChosen();
    void directDeposit();
    void preview1099();
    void viewInvoice();
    void hold(bool place);
    void remitOptionChosen();
    void setDefaultRemitTo();
    void help();
    void press(const char* use);
    void focus(const char* use);
    // The field takes the editor's text and its entry `use` shows it.
    template <std::size_t N>
    void edited(rt::Text<N>& field, const std::string& text, const char* use);

    ModuleWindow& manager_;
    rt::Window& window_;
    VendorFormLists& lists_;
    VendorFormState& state_;
    std::function<void(std::string)> showHelp_;
    std::string ownTopic_;
    suite::data::BrowseSendTo sendInvoices_;
    suite::data::BrowseSendTo sendNotes_;
};

}  // namespace vlmap
