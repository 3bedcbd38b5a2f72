// Saving a vendor: every question first, then the writes beside the vendor
// in the transaction that the vendor's own write joins.

#include "vlmap/frame/row_reads.h"
#include "vlmap/vendors/vendor_save.h"

#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

#include "classlib/file_manager.h"
#include "classlib/requests.h"
#include "runtime/store/errors.h"
#include "runtime/store/transaction.h"
#include "runtime/store/view.h"
#include "runtime/text.h"
#include "runtime/window/user_port.h"
#include "suite/data/access.h"
#include "suite/data/invoice_files.h"
#include "suite/data/system_files.h"
#include "vlmap/vendors/entry_rows.h"
#include "vlmap/vendors/vendor_change_note.h"
#include "vlmap/vendors/vendor_numbers.h"
#include "vlmap/vendors/vendor_rows.h"

namespace vlmap {
namespace {

using cl::Level;

constexpr double kLockWaitSeconds = 5;
constexpr int kGeneral = 1;  // the wizard's steps a refusal goes back to
constexpr int kMiscellaneous = 2;

// MESSAGE answers with the position of the chosen button, counted from 1 in the "|" list, so 1 is
// Yes and any other answer counts as No.
bool askedYes(const std::string& text, const std::string& title) {
    return rt::MESSAGE(text, title, rt::Icon::Question, "&Yes|&No") == 1;
}

// Each text passed in begins with a space, because CLIP strips the trailing blanks of the error
// text it is joined to.
void tellFailure(const char* what) { rt::MESSAGE(rt::CLIP(rt::ERROR()) + what); }

// The other vendors as the duplicate check reads them: number, name and
// first address line only.
thread_local rt::File<APVENDORRecord> OtherVendors(APVENDORDeclaration(), "DUPLICATEVENDORS", "DUP");
// The duplicate check may be handed APV itself, so it reads through this separate buffer; reading
// through APV's own would overwrite the vendor about to be saved.
thread_local cl::FileManager OtherVendorsFile(OtherVendors);

// The save under way on this thread: the files it opened, its transaction
// and the write group that holds its writes from the transaction's locks to
// its end, the vendor's own included, all in one write.
struct SaveUnderWay {
    // Files in the order they were opened. Only files whose Open succeeded are listed, so end()
    // closes exactly what this save opened.
    std::vector<cl::FileManager*> opened;
    // True only between a started write group and the end of the save; it tells end() whether
    // there is anything to commit or roll back.
    bool transaction = false;
    std::optional<rt::WriteGroup> writes;

    // Stops at the first file that does not open and leaves the earlier ones open and listed, so
    // the caller must call end(false) after a false answer.
    bool open() {
        for (cl::FileManager* file :
             {&Access.SYSTEMS, &Access.APINVALIAS, &Access.APVENDORALIAS, &Access.CMMASTER, &Access.NOTES,
              &Access.USERDEF, &Access.ARSHIPTO, &Access.PRDDEP, &Access.IMAGES, &Access.CONTACT, &Access.PHONE,
              &Access.EXPIRE, &Access.APHIST}) {
            if (file->Open() != Level::Benign) return false;
            opened.push_back(file);
        }
        return true;
    }
    // Closes the save in a fixed order: transaction, write group, failure handler, then the files
    // in reverse order of opening. With no save open the flag is false and the list empty, so a
    // call is harmless.
    void end(bool keep) {
        // A failed commit goes through fail(), which calls end(false). The transaction flag is
        // still set then, so that second pass rolls back and does the clearing up; it cannot come
        // back here because keep is false.
        if (transaction && keep && rt::COMMIT() != 0) return fail();
        if (transaction && !keep) rt::ROLLBACK();
        transaction = false;
        writes.reset();
        Access.APVENDOR.SettleFailureWith(nullptr);
        for (auto file = opened.rbegin(); file != opened.rend(); ++file) (*file)->Close();
        opened.clear();
    }
    // Undoes the save and then says why, so that no message waits while the
    // group holds the database.
    void fail() {
        // The error text is taken before end(), since the rollback and the closing of files may
        // replace it.
        const std::string why = rt::CLIP(rt::ERROR());
        end(false);
        rt::MESSAGE(why + " Saving Vendor");
    }
};
thread_local SaveUnderWay underWay;

// What the questions decided, for the writes.
struct Decided {
    bool pushHold = false;
    bool pushRemitTo = false;
    uint32_t remitTo = 0;
    VendorChangeNote note;
};

// The bank accounts copied from an employee, each a new row of the vendor.
void addDepositCopies(const std::vector<PRDDEPRecord>& copies) {
    for (const PRDDEPRecord& copy : copies) {
        // Binding the file to a reference of its record type makes the assignment below replace
        // only the record's fields, not the file object around them.
        PRDDEPRecord& row = PRDD;
        row = copy;
        // The copy still carries the employee's number and the record number of the source row.
        // Both are zeroed and the vendor's number put in, so the row belongs to the vendor alone.
        PRDD.EmployeeID = 0;
        PRDD.VendorID = APV.VendorID;
        PRDD.RecordID = 0;
        PRDD.ADD();
    }
}

// The default remit-to is kept as text while invoices hold a number. Blank text gives 0, "12"
// gives 12, and text that does not start with a number also gives 0.
uint32_t remitToNumber(std::string_view text) {
    const std::string digits = rt::CLIP(text);
    return digits.empty() ? 0 : static_cast<uint32_t>(std::strtoul(digits.c_str(), nullptr, 10));
}

// The drop lists' texts as the vendor's codes; another text keeps the code.
void takeListCodes(const VendorForm& form) {
    // The position in each array is the stored code, so the order must not change: "Subcontract
    // Invoice" stores 2 and "Paid by Credit Card" stores 3. The loop bounds must grow with the
    // arrays.
    const char* invoiceTypes[] = {"No Preference", "Trade Invoice", "Subcontract Invoice"};
    const char* payTypes[] = {"No Preference", "Open", "Paid by Handwritten Check", "Paid by Credit Card"};
    for (uint8_t code = 0; code < 3; ++code)
        if (rt::CLIP(form.invoiceTypeText) == invoiceTypes[code]) APV.DefaultInvoiceType = code;
    for (uint8_t code = 0; code < 4; ++code)
        if (rt::CLIP(form.payTypeText) == payTypes[code]) APV.DefaultPayType = code;
}

// The vendor's unpaid invoices whose remit-to is not `remitTo`; `each` is
// called with each in the API1 buffer.
template <class Each>
int unpaidElsewhere(uint32_t vendorID, uint32_t remitTo, Each each) {
    // Used twice: askFirst passes an empty action just to learn whether any invoice would change,
    // and pushRemitTo passes one that writes the row. Sharing the test keeps the question and the
    // writes on the same rule.
    int count = 0;
    ReadVendorRows(API1, vendorID, [&] {
        if (API1.PayStatusFlag != "P" && API1.RemitToID != remitTo) {
            ++count;
            each();
        }
        // Always true, so the read goes on to the vendor's last invoice instead of stopping at the
        // first match.
        return true;
    });
    return count;
}

// Steps that may refuse, and the questions of the writes, before anything is written.
std::optional<VendorSaveAnswer> askFirst(const VendorForm& form, Decided& decided) {
    const bool wizard = form.wizard;
    // The step counts only in a wizard; elsewhere it is 0, which leaves the form on the tab it
    // shows.
    auto refuse = [wizard](std::string focus, int wizardStep) {
        return VendorSaveAnswer{false, std::move(focus), wizard ? wizardStep : 0};
    };
    if (APV.VendorName.empty()) {
        rt::MESSAGE("Vendor Name is Required", "Required Field", rt::Icon::Information);
        return refuse("?APV:VendorName", kGeneral);
    }
    // Yes sends the user back to fill in the ID; No accepts the blank and the save goes on.
    if (APV.Print1099 != 0 && APV.FederalID.empty() &&
        askedYes("This vendor has been selected to receive a 1099 at year's end,|but no Federal ID number has been "
                 "entered. Would you like to|enter that number now?",
                 "Missing Federal ID"))
        return refuse("?APV:FederalID", kMiscellaneous);
    // Both settings used below come from this fresh read. Without a company row they are zero, so
    // neither the duplicate check nor the change note takes place.
    ReadCompanyRow();
    if (SYS.DuplicateVendorCheck != 0) {
        std::string focus;
        if (!CheckDuplicateVendor(APV, focus)) return refuse(focus, kGeneral);
    }
    // Done after the last step that can refuse, so a refused save leaves the codes in APV
    // untouched. It stands before the request test because new vendors need the codes too.
    takeListCodes(form);
    // What follows compares the vendor with its state when the form opened, which only a change
    // has. An empty answer means nothing was refused.
    if (form.request != cl::ChangeRecord) return std::nullopt;

    decided.pushHold = APV.HoldPayment != form.holdAtOpen;
    if (SYS.VendorChangeNotes != 0) {
        decided.note = BuildVendorChangeNote(form.atOpen, APV, USD,
                                             [](std::string_view remitTo) { return RemitToName(remitTo, APV); });
        // A setting of 0 makes no note, 1 adds it without asking, and any other value asks first.
        // On No the note is emptied, and its count of 0 makes SaveVendor skip it.
        if (decided.note.count > 0 && SYS.VendorChangeNotes != 1 &&
            !askedYes("Add a note describing changes to this Vendor?", "Add Note?"))
            decided.note = {};
    }
    if (APV.DefaultRemitTo != form.atOpen.DefaultRemitTo) {
        decided.remitTo = remitToNumber(APV.DefaultRemitTo);
        // The invoices are counted first, so the question appears only when at least one would
        // change.
        decided.pushRemitTo = unpaidElsewhere(APV.VendorID, decided.remitTo, [] {}) > 0 &&
                              askedYes("You have elected to change the default Remit-To address|for this vendor.  "
                                       "Do you wish to change the Remit-To|address on all unpaid invoices for this "
                                       "vendor?",
                                       "Confirm Changing Remit-To Address");
    }
    return std::nullopt;
}

// The vendor's open invoices whose hold differs take the vendor's: each is
// decided on its number, status and hold alone, and the run is marked in
// one statement.
void pushHold() {
    rt::SETCURSOR("wait");
    // Pairs of invoice number and new hold. With the vendor now at hold 1, open invoice 500 at
    // hold 0 gives (500, 1), while one already at 1 gives nothing. The view is closed before the
    // marks are written.
    std::vector<std::pair<int64_t, int64_t>> marks;
    {
        rt::View invoices(API1);
        invoices.order(API1.key("KEYVENDORID"))
            .range("API1:VendorID", rt::FilterValue(rt::Decimal(APV.VendorID)))
            .project({"API1:InvoiceID", "API1:PayStatusFlag", "API1:HoldPayment"});
        RequireRead(invoices.OPEN());
        RequireRead(invoices.SET());
        while (RowRead(invoices.NEXT()))
            if (API1.PayStatusFlag == "O" && API1.HoldPayment != APV.HoldPayment)
                marks.emplace_back(API1.InvoiceID, APV.HoldPayment);
        invoices.CLOSE();
    }
    if (!marks.empty() && API1.MARK(API1.key("KEYINVOICEID"), "HoldPayment", marks) != 0)
        tellFailure(" Saving APInv Record");
    rt::SETCURSOR();
}

void syncContactRow() {
    CMM.CLEAR();
    CMM.EntityType = "V";
    CMM.EntityID = APV.VendorID;
    if (CMM.GET(CMM.key("KEYENTITY")) != 0) return;  // no row: none is made
    // Compared here because CMM.Contact is overwritten further down, before the answer is needed
    // for the name parts.
    const bool sameContact = CMM.Contact == APV.Contact.str();
    // When every copied field already matches, the row is not written at all.
    if (CMM.Name == APV.VendorName.str() && CMM.Address1 == APV.Address.str() && CMM.Address2 == APV.Address2.str() &&
        CMM.City == APV.City.str() && CMM.State == APV.State.str() && CMM.Zip == APV.Zip.str() &&
        CMM.Phone == APV.Phone.str() && CMM.Fax == APV.Fax.str() && CMM.Email == APV.Email.str() &&
        CMM.WebSite == APV.WebSite.str() && sameContact)
        return;
    CMM.Name = APV.VendorName;
    CMM.Address1 = APV.Address;
    CMM.Address2 = APV.Address2;
    CMM.City = APV.City;
    CMM.State = APV.State;
    CMM.Zip = APV.Zip;
    CMM.Phone = APV.Phone;
    CMM.Fax = APV.Fax;
    CMM.Email = APV.Email;
    CMM.WebSite = APV.WebSite;
    CMM.Contact = APV.Contact;
    // The name parts are split again only when the contact itself changed, so parts stored
    // differently from what the split would give survive, say, a change of phone number.
    if (!sameContact) {
        const ContactName name = SplitContact(APV.Contact);
        CMM.FirstName = name.first;
        CMM.MiddleInitial = name.middle;
        CMM.LastName = name.last;
    }
    if (CMM.PUT() != 0) tellFailure(" Saving CMMaster");
}

void addNote(const VendorChangeNote& note) {
    PrepareVendorChangeNote(APV.VendorID, note);
    if (NOTE.ADD() != 0) tellFailure(" Adding Note");
}

void pushRemitTo(uint32_t remitTo) {
    unpaidElsewhere(APV.VendorID, remitTo, [remitTo] {
        API1.RemitToID = remitTo;
        if (API1.PUT() != 0) tellFailure(" Saving APInvAlias");
    });
}

}  // namespace

bool CheckDuplicateVendor(const APVENDORRecord& vendor, std::string& focus) {
    // A file that will not open does not block the save: the answer is true, as if no duplicate
    // had been found.
    if (OtherVendorsFile.Open() != Level::Benign) return true;
    const std::string name = rt::UPPER(vendor.VendorName.str());
    const std::string address = rt::UPPER(vendor.Address.str());
    rt::View others(OtherVendors);
    others.project({"DUP:VendorID", "DUP:VendorName", "DUP:Address"});
    bool save = true;
    RequireRead(others.OPEN());
    RequireRead(others.SET());
    while (save && RowRead(others.NEXT())) {
        // A vendor being changed is in the file already and would otherwise match itself.
        if (OtherVendors.VendorID == vendor.VendorID) continue;
        auto id = [] { return std::to_string(OtherVendors.VendorID); };
        if (rt::UPPER(OtherVendors.VendorName.str()) == name) {
            save = askedYes("A vendor named " + vendor.VendorName.str() + " has already been entered (Vendor ID " +
                                id() + ").|Do you still want to save this vendor?",
                            "Duplicate Vendor Name Found");
            focus = "?APV:VendorName";
        } else if (!address.empty() && rt::UPPER(OtherVendors.Address.str()) == address) {
            save = askedYes("Vendor (" + id() + ") " + OtherVendors.VendorName.str() +
                                " has already been entered with this address.|Do you still want to save this "
                                "vendor?",
                            "Duplicate Vendor Address Found");
            focus = "?APV:Address";
        }
    }
    others.CLOSE();
    OtherVendorsFile.Close();
    // The focus was set at each match whatever the answer, so it is cleared when the user said Yes
    // to all of them.
    if (save) focus.clear();
    return save;
}

ContactName SplitContact(std::string_view contact) {
    const std::string c = rt::CLIP(contact);
    const auto first = c.find(' ');
    // One word, or a blank contact, goes whole into the first name.
    if (first == std::string::npos) return {c, "", ""};
    const auto last = c.rfind(' ');
    if (last == first) return {c.substr(0, first), "", c.substr(first + 1)};
    // "John Q. Public" gives John, Q and Public; "Mary Ann van Dyke" gives Mary, A and Dyke, so
    // words between the second and the last are dropped.
    return {c.substr(0, first), std::string(rt::cutChars(std::string_view(c).substr(first + 1), 1)),
            c.substr(last + 1)};
}

VendorSaveAnswer SaveVendor(const VendorForm& form) {
    // A save left open on this thread, such as one whose vendor was never written, is undone
    // before a new one starts.
    EndVendorSave(false);
    const VendorSaveAnswer refused{.proceed = false};
    if (form.request != cl::InsertRecord && form.request != cl::ChangeRecord) return {};
    if (!underWay.open()) {
        underWay.end(false);
        return refused;
    }
    Decided decided;
    if (std::optional<VendorSaveAnswer> refused = askFirst(form, decided)) {
        underWay.end(false);
        return *refused;
    }
    // Started only after the last question is answered, so no lock is held while the user thinks.
    // The list must name each file written before EndVendorSave, the vendor's own included.
    underWay.writes.emplace(kLockWaitSeconds,
                            std::vector<rt::FileBase*>{&APV, &API1, &CMM, &NOTE, &USD, &PRDD, &IMG, &ARS, &CON, &PHO,
                                                       &EXP, &APH});
    if (!underWay.writes->started()) {
        // The transaction flag is not yet set, so fail() rolls nothing back; it drops the group,
        // closes the files and shows the error.
        underWay.fail();
        return refused;
    }
    underWay.transaction = true;
    Access.APVENDOR.SettleFailureWith([] { underWay.end(false); });
    USD.PUT();  // the labels as the form holds them; a row the form did not read stays unwritten
    if (decided.pushHold) pushHold();
    syncContactRow();
    if (decided.note.count > 0) addNote(decided.note);
    if (decided.pushRemitTo) pushRemitTo(decided.remitTo);
    addDepositCopies(form.depositCopies);
    bool moved = true;
    // After one failed move the remaining numbers are skipped, since the whole save is undone just
    // below.
    for (uint32_t carried : form.enteredUnder) moved = moved && MoveEntryRows(carried, APV.VendorID);
    if (!moved) {
        underWay.fail();
        return refused;
    }
    return {};
}

void EndVendorSave(bool written) { underWay.end(written); }

}  // namespace vlmap
