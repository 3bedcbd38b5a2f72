// The vendor form's actions, each on the accept of its control.

#include "vlmap/frame/row_reads.h"
#include "vlmap/vendors/vendor_form_actions.h"

#include <string>
#include <utility>

#include "classlib/requests.h"
#include "classlib/window_manager.h"
#include "runtime/store/errors.h"
#include "runtime/window/event.h"
#include "runtime/window/user_port.h"
#include "runtime/window/window.h"
#include "suite/ar/lookups.h"
#include "suite/data/globals.h"
#include "suite/data/gl_files.h"
#include "suite/data/invoice_files.h"
#include "suite/data/jc_files.h"
#include "suite/data/payroll_files.h"
#include "suite/data/receivable_files.h"
#include "suite/data/vendor_files.h"
#include "suite/gl/lookups.h"
#include "suite/jc/lookups.h"
#include "suite/misc/email.h"
#include "suite/misc/field_editors.h"
#include "suite/misc/notes_print.h"
#include "suite/misc/viewers.h"
#include "suite/pr/lookups.h"
#include "vlmap/procedures.h"
#include "vlmap/vendors/browse_ap_vendor_alias.h"
#include "vlmap/vendors/hold_payment.h"
#include "vlmap/vendors/update_prddep_vendor.h"
#include "vlmap/vendors/vendor_form_lists.h"
#include "vlmap/vendors/vendor_rows.h"

namespace vlmap {

namespace {

using cl::Level;

// The account lookups: the button, its entry, the vendor's field and the
// kind of account it takes.
struct AccountLookup {
    const char* button;
    const char* entry;
    rt::Text<12> APVENDORRecord::*field;
    AccountKind kind;
};
constexpr AccountLookup kAccountLookups[] = {
    {"?CallLookup:4", "?APV:DefaultCreditCard", &APVENDORRecord::DefaultCreditCard, AccountKind::CreditCard},
    {"?CallLookupAPAccount", "?APV:APAccount", &APVENDORRecord::APAccount, AccountKind::AccountsPayable},
    {"?CallLookupSPAccount", "?APV:SPAccount", &APVENDORRecord::SPAccount, AccountKind::SubcontractsPayable},
    {"?CallLookup:5", "?APV:DefaultAccount", &APVENDORRecord::DefaultAccount, AccountKind::Any}};

// Help topics by the tab shown; none: the form's own.
const char* const kTabTopics[] = {"html/AP_Vendors.htm#ap_vendors_general_information_tab",
                                  "html/AP_Vendors.htm#ap_miscellanous_tab",
                                  "html/AP_Vendors.htm#ap_vendors_terms_tab",
                                  "html/AP_Vendors.htm#ap_insurance_and_expirations_tab",
                                  "html/AP_Vendors.htm#ap_user_defined_tab",
                                  "html/AP_Vendors.htm#ap_invoice_history_tab",
                                  nullptr,
                                  nullptr,
                                  nullptr,
                                  "html/AP_Vendors.htm#ap_notes_tab"};

std::string clipped(const std::string& text) { return rt::CLIP(text); }

std::string vendorHeader(const char* what) {
    return std::string(what) + " for Vendor (" + std::to_string(APV.VendorID) + ") " + clipped(APV.VendorName.str());
}

}  // namespace

VendorFormActions::VendorFormActions(ModuleWindow& manager, rt::Window& window, VendorFormLists& lists,
                                     VendorFormState& state, std::function<void(std::string)> showHelp,
                                     std::string ownTopic)
    : manager_(manager),
      window_(window),
      lists_(lists),
      state_(state),
      showHelp_(std::move(showHelp)),
      ownTopic_(std::move(ownTopic)) {}

void VendorFormActions::press(const char* use) { window_.post(rt::ev::Accepted, window_.number(use)); }
void VendorFormActions::focus(const char* use) { window_.select(window_.number(use)); }

template <std::size_t N>
void VendorFormActions::edited(rt::Text<N>& field, const std::string& text, const char* use) {
    field = text;
    window_.display(window_.number(use));
}

std::vector<Lookup> VendorFormActions::Lookups() {
    std::vector<Lookup> rows;
    const auto readAgain = [this](bool) { manager_.Reset(false); };
    for (const AccountLookup& account : kAccountLookups)
        rows.push_back({.button = account.button,
                        .entry = account.entry,
                        .procedure = BROWSEGLMASTER,
                        .seed =
                            [account] {
                                AskForAccounts(account.kind);
                                GLM.CLEAR();
                                GLM.Account = APV.*account.field;
                            },
                        .takeBack = [account] { APV.*account.field = GLM.Account; },
                        .then = readAgain,
                        .updateFirst = true});
    // The co-payee chosen is checked as if typed.
    rows.push_back({.button = "?CallLookup:3",
                    .entry = "?APV:CoPayeeVendorID",
                    .procedure = BrowseAPVendorAlias,
                    .seed =
                        [] {
                            APVA.CLEAR();
                            APVA.VendorID = APV.CoPayeeVendorID;
                        },
                    .takeBack = [] { APV.CoPayeeVendorID = APVA.VendorID; },
                    .then =
                        [this](bool) {
                            manager_.Reset(false);
                            press("?APV:CoPayeeVendorID");
                        },
                    .updateFirst = true});
    rows.push_back({.button = "?CallLookup:2",
                    .entry = "?InvoiceJobLimit",
                    .procedure = BROWSEJCHEADER,
                    .seed =
                        [this] {
                            JCH.CLEAR();
                            JCH.JobID = state_.jobLimit;
                        },
                    .takeBack = [this] { state_.jobLimit = JCH.JobID; },
                    .then = readAgain,
                    .updateFirst = true});
    return rows;
}

std::vector<OnAccepted> VendorFormActions::Accepted() {
    APVENDORRecord& v = APV;
    std::vector<OnAccepted> accepted{
        {"?MapAddress",
         [this] {
             if (!clipped(APV.Address.str()).empty()) {
                 JOBFIELD = "Vendor";
                 DISPLAYMAP();
             }
             focus("?APV:Address");
         }},
        {"?CopyFrom", [this] { copyFrom(); }, Needs::Change},

        {"?PrintEnvelope",
         [this] {
             manager_.Update();
             REPORTFILTER = "APVendor  " + std::to_string(APV.VendorID);
             BROWSEENVELOPE();
         }},
        {"?SendEmail", [this] { sendEmail(); }},
        // Zip, phone and fax are stored and shown as the editors form them.
        {"?APV:Zip", [this, &v] { edited(v.Zip, EDITZIPCODE(v.Zip.str()), "?APV:Zip"); }},
        {"?APV:Phone", [this, &v] { edited(v.Phone, EDITPHONENUM(v.Phone.str()), "?APV:Phone"); }},
        {"?APV:Fax", [this, &v] { edited(v.Fax, EDITPHONENUM(v.Fax.str()), "?APV:Fax"); }},
        {"?APV:Type", [this] { subcontractorChosen(); }},
        {"?EFT", [this] { directDeposit(); }},
        {"?APV:CoPayeeVendorID", [this] { return coPayeeEntry(); }},
        {"?Change:APHist", [this] { preview1099(); }, Needs::Change},
        {"?InvoiceJobLimit", [this] { return jobEntry(); }},
        {"?SendTo", [this] { sendInvoices_.Send(lists_.invoices, vendorHeader("Invoices")); }},
        {"?SendTo:2", [this] { sendNotes_.Send(lists_.notes, vendorHeader("Notes")); }},
        {"?ViewInvoice", [this] { viewInvoice(); }},
        {"?PlaceHold", [this] { hold(true); }, Needs::Change},
        {"?ReleaseHold", [this] { hold(false); }, Needs::Change},
        {"?ViewPO",
         [this] {
             if (lists_.orders.Records() > 0 && lists_.orders.UpdateViewRecord() == Level::Benign) OVVIEWPO();
         }},
        {"?RemitOption", [this] { remitOptionChosen(); }, Needs::Change},
        {"?RemitToDefault", [this] { setDefaultRemitTo(); }, Needs::Change},
        {"?Insert:5",
         [] {
             REPORTFILTER = "AP";
             GLOBALREPORTLIMIT = APV.VendorID;
         }},
        {"?Change:5", [] { REPORTFILTER = "AP"; }},
        {"?Insert:4", [] { JOBFIELD = ""; }},
        {"?Print",
         [this] {
             manager_.Update();
             JOBFIELD = "Vendor";
             REPORTFILTER = std::to_string(APV.VendorID);
             LIMITPRINTNOTES();
         }},
        {"?Help", [this] { help(); }},
    };
    for (const AccountLookup& account : kAccountLookups)
        accepted.push_back(
            {account.entry, [this, account] { return accountEntry(APV.*account.field, account.button, account.kind); }});
    return accepted;
}

void VendorFormActions::copyFrom() {
    switch (rt::MESSAGE("Copy name and address information from which file?", "Select File", rt::Icon::Question,
                        "Customer|Contact|Employee|Cancel")) {
        case 1: copyFromCustomer(); break;
        case 2: copyFromContact(); break;
        case 3: copyFromEmployee(); break;
        default: return;
    }
    window_.display();
}

void VendorFormActions::copyFromCustomer() {
    GLOBALREQUEST = cl::SelectRecord;
    BROWSEARCUST();
    if (GLOBALRESPONSE != cl::RequestCompleted) return;
    APV.VendorName = ARC.CustomerName;
    APV.Address = ARC.Address1;
    APV.Address2 = ARC.Address2;
    APV.City = ARC.City;
    APV.State = ARC.State;
    APV.Zip = ARC.Zip;
    APV.Phone = ARC.Phone;
    APV.Fax = ARC.Fax;
    APV.Email = ARC.Email;
    APV.WebSite = ARC.WebSite;
    APV.Contact = ARC.Contact;
}

void VendorFormActions::copyFromContact() {
    REPORTFILTER = "Called From APVendor";
    GLOBALREQUEST = cl::SelectRecord;
    BROWSECMMASTER();
    REPORTFILTER = "";
    if (GLOBALRESPONSE != cl::RequestCompleted) return;
    APV.VendorName = CMM.Name;
    APV.Address = CMM.Address1;
    APV.Address2 = CMM.Address2;
    APV.City = CMM.City;
    APV.State = CMM.State;
    APV.Zip = CMM.Zip;
    APV.Phone = CMM.Phone;
    APV.Fax = CMM.Fax;
    APV.Email = CMM.Email;
    APV.WebSite = rt::cutChars(CMM.WebSite.str(), 40);
    APV.Contact = CMM.Contact;
}

// The employee's name as "Last, Suffix; First Middle", the address and
// phones; the bank accounts are kept to be written with the vendor.
void VendorFormActions::copyFromEmployee() {
    GLOBALREQUEST = cl::SelectRecord;
    BROWSEPREMP();
    if (GLOBALRESPONSE != cl::RequestCompleted) return;
    std::string name = clipped(PRE.LastName.str());
    if (!clipped(PRE.Suffix.str()).empty()) name += ", " + clipped(PRE.Suffix.str());
    APV.VendorName = name + "; " + clipped(PRE.FirstName.str()) + " " + clipped(PRE.MiddleName.str());
    APV.Address = PRE.Address1;
    APV.Address2 = PRE.Address2;
    APV.City = PRE.City;
    APV.State = PRE.State;
    APV.Zip = PRE.Zip;
    APV.Phone = PRE.Phone1;
    APV.Fax = PRE.Phone2;
    APV.Email = PRE.Email;
    const uint16_t employee = PRE.EmployeeID;
    PRDD.CLEAR();
    PRDD.EmployeeID = employee;
    const rt::KeyRef key = PRDD.key("KEYEMPLOYEEID");
    if (PRDD.SET(key, key) != 0) return;
    while (RowRead(PRDD.NEXT()) && PRDD.EmployeeID == employee) {
        PRDDEPRecord copy = PRDD;
        copy.EmployeeID = 0;
        copy.RecordID = 0;
        state_.depositCopies.push_back(copy);
    }
}

void VendorFormActions::sendEmail() {
    const std::string email = clipped(APV.Email.str());
    if (email.find('@') == std::string::npos) {
        rt::MESSAGE("Please enter a valid email address.", "Unable to Send Email", rt::Icon::Information);
        return;
    }
    const std::string contact = clipped(APV.Contact.str());
    REPORTFILTER = contact.empty() ? "Email to " + email : "Email to " + contact + " <" + email + ">";
    SENDEMAILMESSAGE();
}

// An account typed that is not in the chart, or not of the entry's kind,
// opens the entry's lookup, as its "..." button does; a cancelled lookup
// keeps the focus.
Level VendorFormActions::accountEntry(const rt::Text<12>& field, const char* lookup, AccountKind kind) {
    if (window_.inAcceptAll()) return Level::Benign;
    if (clipped(field.str()).empty()) return Level::Benign;
    if (!AccountOfKind(field.str(), kind) && !manager_.lookUp(lookup)) {
        window_.select(window_.event().control);
        return Level::Notify;
    }
    manager_.Reset(false);
    return Level::Benign;
}

// The co-payee's name follows its number; a number of no vendor opens the
// vendor lookup.
Level VendorFormActions::coPayeeEntry() {
    state_.coPayeeName = "";
    const uint32_t payee = APV.CoPayeeVendorID;
    bool found = false;
    if (payee != 0) {
        APVA.CLEAR();
        APVA.VendorID = payee;
        found = APVA.GET(APVA.key("KEYVENDORID")) == 0;
        if (found) state_.coPayeeName = rt::cutChars(APVA.VendorName.str(), 40);
    }
    if (window_.inAcceptAll() || payee == 0 || found) return Level::Benign;
    if (!manager_.lookUp("?CallLookup:3")) {
        focus("?APV:CoPayeeVendorID");
        return Level::Notify;
    }
    state_.coPayeeName = rt::cutChars(APVA.VendorName.str(), 40);
    manager_.Reset(false);
    return Level::Benign;
}

// A job typed that does not exist opens the job lookup; cancelled, the list
// is not read again.
Level VendorFormActions::jobEntry() {
    if (window_.inAcceptAll() || clipped(state_.jobLimit.str()).empty()) return Level::Benign;
    JCH.CLEAR();
    JCH.JobID = state_.jobLimit;
    if (JCH.GET(JCH.key("KEYJOBID")) == 0) return Level::Benign;
    if (!manager_.lookUp("?CallLookup:2")) {
        focus("?InvoiceJobLimit");
        return Level::Notify;
    }
    return Level::Benign;
}

// A subcontractor is marked for lien waivers, and its box shows the mark,
// which OK then takes back as shown.
void VendorFormActions::subcontractorChosen() {
    if (window_.inAcceptAll() || APV.Type.str() != "S") return;
    APV.PrintLienWaiver = 1;
    window_.display(window_.number("?APV:PrintLienWaiver"));
}

// The vendor's first bank account, changed, or a new one; only viewed from
// a view.
void VendorFormActions::directDeposit() {
    const bool found = ReadVendorRows(PRDD, APV.VendorID, [] { return false; }) > 0;
    if (!found) PRDD.CLEAR();
    if (manager_.OriginalRequest == cl::ViewRecord) GLOBALREQUEST = cl::ViewRecord;
    else GLOBALREQUEST = found ? cl::ChangeRecord : cl::InsertRecord;
    UpdatePRDDepVendor();
}

void VendorFormActions::preview1099() {
    manager_.Update();
    if (APV.Print1099 == 0) {
        rt::MESSAGE("You have selected not to print 1099s for this|vendor. If you wish to preview 1099 information,|"
                    "you must first specify the type of 1099 above.",
                    "Select 1099 Type", rt::Icon::Information);
        return;
    }
    if (lists_.history.Records() == 0 || lists_.history.UpdateViewRecord() != Level::Benign) return;
    GLOBALREQUEST = cl::ChangeRecord;
    if (APV.Print1099 == 1) RunProcedure("Preview1099Misc");
    else if (APV.Print1099 == 2) RunProcedure("Preview1099Int");
    else return;
    if (GLOBALRESPONSE == cl::RequestCompleted) lists_.history.ResetQueue();
}

void VendorFormActions::viewInvoice() {
    if (lists_.invoices.Records() == 0 || lists_.invoices.UpdateViewRecord() != Level::Benign) return;
    CLOSEALL = 0;
    API.CLEAR();
    API.InvoiceID = API1.InvoiceID;
    if (API.GET(API.key("KEYINVOICEID")) != 0) return;
    BADTYPE = "*";
    GLOBALREQUEST = cl::ChangeRecord;
    OVVIEWAPINV();
    BADTYPE = "";
}

// The highlighted invoice held with the reason the user gives, or released
// (its reason kept); an invoice already so does not change.
void VendorFormActions::hold(bool place) {
    if (lists_.invoices.Records() > 0 && lists_.invoices.UpdateViewRecord() == Level::Benign &&
        (API1.HoldPayment == 1) != place) {
        bool change = !place;
        if (place) {
            HoldPaymentResponse = "0";
            HoldPaymentReason = "";
            HoldPayment();
            change = HoldPaymentResponse.str() == "1";
            if (change) API1.HoldReason = HoldPaymentReason;
        }
        if (change) {
            API1.HoldPayment = place ? 1 : 0;
            if (API1.PUT() != 0) rt::MESSAGE(clipped(rt::ERROR()) + " Saving APInv");
            lists_.invoices.RefreshRow();
            manager_.Reset(false);
        }
    }
    focus("?OK");
}

void VendorFormActions::remitOptionChosen() {
    if (window_.inAcceptAll()) return;
    APV.DefaultRemitTo = "";
    if (state_.remitOption == 1) {
        uint32_t first = 0;
        if (ReadVendorRows(ARS, APV.VendorID, [&] {
                first = ARS.RecordID;
                return false;
            }) > 0)
            APV.DefaultRemitTo = std::to_string(first);
        else
            state_.remitOption = 0;
    }
    lists_.remitTo.ResetQueue();
    manager_.Reset(false);
}

void VendorFormActions::setDefaultRemitTo() {
    if (lists_.remitTo.Records() == 0 || lists_.remitTo.UpdateViewRecord() != Level::Benign) return;
    APV.DefaultRemitTo = std::to_string(ARS.RecordID);
    state_.remitOption = 1;
    lists_.remitTo.ResetQueue();
    manager_.Reset(false);
}

void VendorFormActions::help() {
    const int tab = window_.control("?CurrentTab").choice;
    const char* topic = tab >= 1 && tab <= 10 ? kTabTopics[tab - 1] : nullptr;
    showHelp_(topic ? topic : ownTopic_);
}

}  // namespace vlmap
