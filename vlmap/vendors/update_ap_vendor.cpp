// UpdateAPVendor: the vendor form. One vendor is added, changed, deleted or
// viewed, with everything hung on it placed on ten tabs.

#include "vlmap/vendors/update_ap_vendor.h"

#include <memory>
#include <string>
#include <vector>

#include "classlib/record_copy.h"
#include "classlib/requests.h"
#include "runtime/text.h"
#include "runtime/window/keys.h"
#include "suite/data/access.h"
#include "suite/data/globals.h"
#include "suite/data/relate.h"
#include "suite/data/system_files.h"
#include "suite/data/user_log.h"
#include "suite/data/vendor_files.h"
#include "suite/gl/lookups.h"
#include "suite/jc/lookups.h"
#include "suite/misc/record_forms.h"
#include "vlmap/frame/module_window.h"
#include "vlmap/vendors/browse_ap_vendor_alias.h"
#include "vlmap/vendors/services.h"
#include "vlmap/vendors/update_ap_vendor_window.h"
#include "vlmap/vendors/vendor_save.h"

namespace vlmap {

namespace {

using cl::Level;

constexpr int kHistoryKey = rt::keys::Ctrl + 0xC0;  // Ctrl+` puts a field back from the vendor saved last

// The entries whose text the form binds to a vendor field, by use name.
void bindVendor(rt::Window& w) {
    APVENDORRecord& v = APV;
    w.bind("?APV:ExternalID", v.ExternalID);
    w.bind("?APV:VendorName", v.VendorName);
    w.bind("?APV:Address", v.Address);
    w.bind("?APV:Address2", v.Address2);
    w.bind("?APV:City", v.City);
    w.bind("?APV:State", v.State);
    w.bind("?APV:Zip", v.Zip);
    w.bind("?APV:Phone", v.Phone);
    w.bind("?APV:Extension", v.Extension);
    w.bind("?APV:Fax", v.Fax);
    w.bind("?APV:Email", v.Email);
    w.bind("?APV:WebSite", v.WebSite);
    w.bind("?APV:Contact", v.Contact);
    w.bind("?APV:Category", v.Category);
    w.bind("?APV:FederalID", v.FederalID);
    w.bind("?APV:CreditLimit", v.CreditLimit);
    w.bind("?APV:DefaultCreditCard", v.DefaultCreditCard);
    w.bind("?APV:APAccount", v.APAccount);
    w.bind("?APV:SPAccount", v.SPAccount);
    w.bind("?APV:RetentionRate", v.RetentionRate);
    w.bind("?APV:Type", v.Type);
    w.bind("?APV:Active", v.Active);
    w.bind("?APV:CoPayeeRequired", v.CoPayeeRequired);
    w.bind("?APV:CoPayeeVendorID", v.CoPayeeVendorID);
    w.bind("?APV:HoldPayment", v.HoldPayment);
    w.bind("?APV:MailingList", v.MailingList);
    w.bind("?APV:SeparateChecks", v.SeparateChecks);
    w.bind("?APV:LineItemCheckStub", v.LineItemCheckStub);
    w.bind("?APV:PrintLienWaiver", v.PrintLienWaiver);
    w.bind("?APV:DefaultTax", v.DefaultTax);
    w.bind("?APV:CustomerAccount", v.CustomerAccount);
    w.bind("?APV:AccountOnCheck", v.AccountOnCheck);
    w.bind("?APV:DefaultAccount", v.DefaultAccount);
    w.bind("?APV:DBA", v.DBA);
    w.bind("?APV:DBAName", v.DBAName);
    w.bind("?DBAVendorName", v.VendorName);
    w.bind("?APV:Print1099", v.Print1099);
    w.bind("?APV:DueTerms", v.DueTerms);
    w.bind("?APV:DueDays", v.DueDays);
    w.bind("?APV:DueType", v.DueType);
    w.bind("?APV:FloatDays", v.FloatDays);
    w.bind("?APV:DueCutoff", v.DueCutoff);
    w.bind("?APV:DiscountTerms", v.DiscountTerms);
    w.bind("?APV:DiscountDays", v.DiscountDays);
    w.bind("?APV:DiscountType", v.DiscountType);
    w.bind("?APV:DiscountRate", v.DiscountRate);
    w.bind("?APV:DiscountCutoff", v.DiscountCutoff);
    w.bind("?APV:LiabFile", v.LiabFile);
    w.bind("?APV:LiabCarrier", v.LiabCarrier);
    w.bind("?APV:LiabPolicy", v.LiabPolicy);
    w.bind("?APV:LiabExpire", v.LiabExpire);
    w.bind("?APV:LiabCoverage", v.LiabCoverage);
    w.bind("?APV:LiabSurcharge", v.LiabSurcharge);
    w.bind("?APV:AutoFile", v.AutoFile);
    w.bind("?APV:AutoCarrier", v.AutoCarrier);
    w.bind("?APV:AutoPolicy", v.AutoPolicy);
    w.bind("?APV:AutoExpire", v.AutoExpire);
    w.bind("?APV:AutoCoverage", v.AutoCoverage);
    w.bind("?APV:AutoSurcharge", v.AutoSurcharge);
    w.bind("?APV:ExLiabFile", v.ExLiabFile);
    w.bind("?APV:ExLiabCarrier", v.ExLiabCarrier);
    w.bind("?APV:ExLiabPolicy", v.ExLiabPolicy);
    w.bind("?APV:ExLiabExpire", v.ExLiabExpire);
    w.bind("?APV:ExLiabCoverage", v.ExLiabCoverage);
    w.bind("?APV:ExLiabSurcharge", v.ExLiabSurcharge);
    w.bind("?APV:WCompFile", v.WCompFile);
    w.bind("?APV:WCompCarrier", v.WCompCarrier);
    w.bind("?APV:WCompPolicy", v.WCompPolicy);
    w.bind("?APV:WCompExpire", v.WCompExpire);
    w.bind("?APV:WCompCoverage", v.WCompCoverage);
    w.bind("?APV:WCompSurcharge", v.WCompSurcharge);
    w.bind("?APV:WarnInvoice", v.WarnInvoice);
    w.bind("?APV:WarnAdvance", v.WarnAdvance);
    rt::Text<40>* ud[] = {&v.UD1,  &v.UD2,  &v.UD3,  &v.UD4,  &v.UD5,  &v.UD6,  &v.UD7, &v.UD8,
                          &v.UD9, &v.UD10, &v.UD11, &v.UD12, &v.UD13, &v.UD14, &v.UD15};
    for (int k = 0; k < 15; ++k) w.bind("?APV:UD" + std::to_string(k + 1), *ud[k]);
}

class VendorFormWindow : public ModuleWindow {
public:
    VendorFormWindow() : ModuleWindow(UpdateAPVendorWindow(), {.enterAsTab = true, .enterTabExcluded = {"?OK"}}) {
        files.Add(Access.APVENDOR);
        files.Add(Relate.APVENDORALIAS);
        files.Add(Relate.USERFILE);
        files.Add(Access.USERLOG);
    }

    // The lookups and list updates the form runs; nothing from a view.
    using WindowManager::Run;
    int Run(int number, int request) override {
        if (int answer = WindowManager::Run(number, request)) return answer;
        GLOBALREQUEST = request;
        switch (number) {
        case 1: case 2: case 3: case 5: BROWSEGLMASTER(); break;
        case 4: BrowseAPVendorAlias(); break;
        case 6: BROWSEJCHEADER(); break;
        case 7: UPDATECONTACT(); break;
        case 8: UPDATEPHONE(); break;
        case 9: UPDATEEXPIRE(); break;
        case 10: UPDATENOTES(); break;
        case 11: UpdateRemitTo(); break;
        case 12: UPDATEIMAGES(); break;
        case 13: UPDATEDROPLIST(); break;
        default: break;
        }
        return GLOBALRESPONSE;
    }

    // A view only closes; an insert or a change asks the save's questions
    // before the window manager writes the vendor.
    Level TakeCompleted() override {
        if (OriginalRequest != cl::InsertRecord && OriginalRequest != cl::ChangeRecord)
            return WindowManager::TakeCompleted();
        const VendorSaveAnswer answer = SaveVendor(saveForm());
        if (!answer.proceed) {
            if (!answer.focus.empty()) window.select(control(answer.focus));
            return Level::Notify;
        }
        ended_ = false;
        const Level done = WindowManager::TakeCompleted();
        if (!ended_) EndVendorSave(false);
        return done;
    }

    // The writes beside the vendor are kept only with the vendor; the log
    // names the vendor just saved.
    void AfterSave(bool written) override {
        EndVendorSave(written);
        ended_ = true;
        if (!written) return;
        if (OriginalRequest == cl::InsertRecord)
            suite::data::LogUserActivity("AP Vendors", "Added vendor (" + std::to_string(APV.VendorID) + ") " +
                                                           rt::CLIP(APV.VendorName.str()));
        else if (atOpen_ && !atOpen_->sameAs(APV))
            suite::data::LogUserActivity("AP Vendors", "Changed vendor (" + std::to_string(APV.VendorID) + ") " +
                                                           rt::CLIP(APV.VendorName.str()));
    }

protected:
    Level SetUp() override {
        caption_ = rt::Text<35>(std::to_string(APV.VendorID) + "  " + rt::CLIP(APV.VendorName.str())).str();
        window.title = title();
        bindVendor(window);
        AddUpdateFile(Access.APVENDOR);
        HistoryKey = kHistoryKey;
        for (int c = 1; c <= window.lastControl(); ++c)
            if (window.control(c).useName().starts_with("?APV:")) AddHistoryField(c);
        OkControl = control("?OK");
        CancelControl = control("?Cancel");
        InsertAction = cl::InsertMode::PrimeNext;
        if (OriginalRequest == cl::ChangeRecord) {
            holdAtOpen_ = APV.HoldPayment;
            atOpen_ = std::make_unique<cl::RecordCopy>(APV);
            atOpen_->takeFrom(APV);
            atOpenRecord_ = APV;
        }
        if (OriginalRequest != cl::ViewRecord && PrimeUpdate() != Level::Benign) return Level::Notify;
        return Level::Benign;
    }

private:
    // The window's title by the request, with the vendor it shows.
    std::string title() const {
        std::string title;
        if (OriginalRequest == cl::ViewRecord) title = "Viewing a Vendor";
        if (OriginalRequest == cl::InsertRecord) title = "Adding a Vendor  (New)";
        if (OriginalRequest == cl::ChangeRecord) title = "Changing a Vendor";
        if (OriginalRequest == cl::ChangeRecord || OriginalRequest == cl::DeleteRecord)
            title += "  (" + caption_ + ")";
        return title;
    }

    VendorForm saveForm() {
        VendorForm form;
        form.request = OriginalRequest;
        form.holdAtOpen = holdAtOpen_;
        form.atOpen = atOpenRecord_;
        return form;
    }

    std::string caption_;  // the vendor's number and name, as the form opened
    uint8_t holdAtOpen_ = 0;
    std::unique_ptr<cl::RecordCopy> atOpen_;  // the vendor as a change opened it
    APVENDORRecord atOpenRecord_{};
    bool ended_ = false;                      // the save's side writes were ended
};

}  // namespace

}  // namespace vlmap

void UpdateAPVendor() {
    vlmap::VendorFormWindow form;
    GLOBALRESPONSE = form.Run();
    if (form.OriginalRequest == cl::ViewRecord) GLOBALRESPONSE = cl::RequestCancelled;
}
