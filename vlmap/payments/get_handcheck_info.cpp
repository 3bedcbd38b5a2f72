// GetHandcheckInfo: the hand payment dialog in check and card modes.

#include "vlmap/payments/get_handcheck_info.h"

#include <string>
#include <vector>

#include "classlib/requests.h"
#include "runtime/text.h"
#include "runtime/window/user_port.h"
#include "suite/data/access.h"
#include "suite/data/gl_files.h"
#include "suite/data/globals.h"
#include "suite/data/relate.h"
#include "suite/data/system_files.h"
#include "suite/gl/lookups.h"
#include "vlmap/frame/choosers/account_kinds.h"
#include "vlmap/frame/module_window.h"
#include "vlmap/frame/text_case_popup.h"
#include "vlmap/payments/duplicate_check_number.h"
#include "vlmap/payments/default_accounts.h"
#include "vlmap/payments/hand_payment_entries.h"
#include "vlmap/payments/payment_values.h"

namespace vlmap {

namespace {

using cl::Level;

constexpr std::size_t kKeptNumberLength = 12;  // what the invoice's pending hand check holds

// The texts are those of a handwritten check, the mode that needs no relabelling at opening;
// changePaymentType rewrites the three prompts for a card.
const rt::WindowDecl kHandPaymentWindow = [] {
    using enum rt::ControlKind;
    using enum rt::ControlFlag;
    return rt::WindowDecl{
        .title = "Hand Payment Information",
        .procedure = "GetHandcheckInfo",
        .icon = "ap.ico",
        .font = {.name = "Segoe UI", .size = 9},
        .at = {0, 0, 220, 104},
        .controls = {
            {.kind = Option, .use = "?HandPaymentType", .at = {8, 4, 204, 26}},
            {.kind = Radio, .use = "?HandPaymentType:Radio1", .text = "Paid by &Handwritten Check",
             .at = {12, 8, 120, 10}, .parent = "?HandPaymentType", .value = "H"},
            {.kind = Radio, .use = "?HandPaymentType:Radio2", .text = "Paid by &Credit Card", .at = {12, 18, 120, 10},
             .parent = "?HandPaymentType", .value = "C"},
            {.kind = Prompt, .use = "?HandCheckNumber:Prompt", .text = "Check Number", .at = {8, 34, 70, 10}},
            {.kind = Entry, .use = "?HandCheckNumber", .at = {82, 34, 70, 10}, .picture = "@s15"},
            {.kind = Prompt, .use = "?HandCheckDate:Prompt", .text = "Check Date", .at = {8, 48, 70, 10}},
            {.kind = Spin, .use = "?HandCheckDate", .at = {82, 48, 56, 10}, .picture = "@d1b",
             .range = {.low = 0, .high = 2958465}},
            {.kind = Button, .use = "?Calendar", .text = "...", .at = {140, 47, 12, 12}, .tip = "Select a Date"},
            {.kind = Prompt, .use = "?HandCheckAccount:Prompt", .text = "Checking Account", .at = {8, 62, 70, 10}},
            {.kind = Entry, .use = "?HandCheckAccount", .at = {82, 62, 56, 10}, .picture = "@s12"},
            {.kind = Button, .use = "?LookupAccount", .text = "...", .at = {140, 61, 12, 12}},
            {.kind = Button, .use = "?OK", .text = "OK", .at = {112, 84, 48, 14}, .flags = DefaultButton},
            {.kind = Button, .use = "?Cancel", .text = "Cancel", .at = {164, 84, 48, 14}},
        }};
}();

// The entries are bound to the thread's HandCheck fields, so the dialog works on the caller's
// values directly. Ready settles the mode and the defaults, changePaymentType keeps labels, number
// and account in step with the mode, and confirm tests the three entries before the window
// completes.
class HandPaymentWindow : public ModuleWindow {
public:
    HandPaymentWindow()
        : ModuleWindow(kHandPaymentWindow, {.enterAsTab = true,
                                            .enterTabExcluded = {"?OK"},
                                            .autoEntry = {"?HandCheckAccount", "?HandCheckNumber"},
                                            .neededEntries = HandPaymentEntries("?HandCheckNumber", "?HandCheckDate",
                                                                                "?HandCheckAccount")}) {
        // LoadDefaultAccounts reads both files and expects them open, which is why they are added
        // before Ready runs.
        files.Add(Relate.GLMASTER);
        files.Add(Access.SYSTEMS);
    }

    Level TakeFieldEvent() override {
        // The text case handler sees the event first; one it takes ends here and does not reach
        // the window manager.
        if (textCase_.TakeEvent()) return Level::Notify;
        return WindowManager::TakeFieldEvent();
    }

protected:
    Level SetUp() override {
        window.bind("?HandPaymentType", paymentType_);
        window.bind("?HandCheckNumber", HandCheckNumber);
        window.bind("?HandCheckDate", HandCheckDate);
        window.bind("?HandCheckAccount", HandCheckAccount);
        OkControl = 0;
        CancelControl = 0;
        return Level::Benign;
    }

    void Ready() override {
        // This comes before the mode is settled, because both branches below and changePaymentType
        // take their account from the defaults.
        LoadDefaultAccounts();
        // Reset at each opening, so that a 1 left by an earlier cancelled dialog is not read as
        // this one's answer.
        HandCheckCancelled = 0;
        if (HandCheckDate == 0) HandCheckDate = rt::TODAY();
        // A flag of 2 means card, and any other value opens the check mode. An account or date the
        // caller supplied is kept; the blank ones are filled in.
        if (HandCheckFlag == 2) {
            paymentType_ = "C";
            if (rt::CLIP(HandCheckAccount.str()).empty()) HandCheckAccount = DefaultCreditCardAccount;
            // Needed for a card, since the window is declared with check labels and an open number
            // entry. It also swaps an account equal to the checking default for the card default.
            changePaymentType();
        } else {
            paymentType_ = "H";
            if (rt::CLIP(HandCheckAccount.str()).empty()) HandCheckAccount = DefaultCheckingAccount;
        }
        window.display();
        // Taken before the user can open an account lookup; Closing puts it back.
        callersFilter_ = REPORTFILTER;
        textCase_.Apply();
    }

    std::vector<Lookup> Lookups() override {
        return {{.button = "?Calendar", .entry = "?HandCheckDate", .calendar = &HandCheckDate},
                {.button = "?LookupAccount",
                 .entry = "?HandCheckAccount",
                 .procedure = BROWSEGLMASTER,
                 .seed =
                     [this] {
                         // The browse is asked for the kind that checkAccount tests, so a chosen
                         // account suits the current mode.
                         AskForAccounts(accountKind());
                         GLM.Account = HandCheckAccount.str();
                     },
                 .takeBack = [] { HandCheckAccount = GLM.Account.str(); }}};
    }

    std::vector<OnAccepted> Accepted() override {
        return {{"?HandPaymentType", [this] { changePaymentType(); }},
                {"?LookupAccount", [this] { lookUpAccount(); }},
                {"?HandCheckAccount", [this] { return checkAccount(); }},
                {"?OK", [this] { confirm(); }},
                {"?Cancel", [this] { cancel(); }}};
    }

    void Closing() override { REPORTFILTER = callersFilter_; }

private:
    bool cardMode() const { return paymentType_ == "C"; }
    AccountKind accountKind() const { return cardMode() ? AccountKind::CreditCard : AccountKind::Checking; }

    // The labels, the number and the default account follow the mode.
    void changePaymentType() {
        const bool card = cardMode();
        window.control("?HandCheckNumber:Prompt").text = card ? "Pay Type" : "Check Number";
        window.control("?HandCheckDate:Prompt").text = card ? "Payment Date" : "Check Date";
        window.control("?HandCheckAccount:Prompt").text = card ? "Credit Card Account" : "Checking Account";
        const std::string account = rt::CLIP(HandCheckAccount.str());
        const rt::Text<12>& otherDefault = card ? DefaultCheckingAccount : DefaultCreditCardAccount;
        // An account the user picked survives a change of mode; a blank or the other mode's
        // default does not. With defaults 1010 for checking and 2100 for cards, switching to card
        // turns 1010 into 2100 but leaves a typed 1500 alone.
        if (account.empty() || account == rt::CLIP(otherDefault.str()))
            HandCheckAccount = card ? DefaultCreditCardAccount : DefaultCheckingAccount;
        // A typed check number is replaced on the way to card mode. On the way back just the word
        // "Card" is blanked, so that it cannot be stored as a check number.
        if (card)
            HandCheckNumber = "Card";
        else if (HandCheckNumber == "Card")
            HandCheckNumber = "";
        window.control("?HandCheckNumber").disabled = card;
        window.display();
    }

    void lookUpAccount() {
        lookUp("?LookupAccount");
        window.display();
    }

    // A blank account passes; an account of the mode's kind is taken as
    // typed; any other opens the lookup, and a lookup cancelled keeps the
    // field.
    Level checkAccount() {
        // The accept-all pass is let through so that no lookup opens in the middle of it; a blank
        // account is caught later by confirm.
        if (window.inAcceptAll() || rt::CLIP(HandCheckAccount.str()).empty()) return Level::Benign;
        if (AccountOfKind(HandCheckAccount.str(), accountKind()))
            return Level::Benign;
        if (!lookUp("?LookupAccount")) {
            window.select(control("?HandCheckAccount"));
            // Notify ends the event here, with the focus back on an account that is not of the
            // mode's kind.
            return Level::Notify;
        }
        window.display();
        return Level::Benign;
    }

    // The plain tests of the entries come first and the search for duplicates last, so the payment
    // files are read and the user questioned just for a payment that is otherwise complete.
    void confirm() {
        const std::string number = rt::CLIP(HandCheckNumber.str());
        if (number.empty()) return refuse("?HandCheckNumber");
        // The entry takes 15 characters, so 13 to 15 can be typed; 12 passes and 13 is refused.
        // The number stays in the field to be shortened.
        if (rt::charCount(number) > kKeptNumberLength) {
            rt::MESSAGE("A check number can have at most 12 characters.", "Check Number Too Long",
                        rt::Icon::Exclamation);
            return window.select(control("?HandCheckNumber"));
        }
        if (HandCheckDate == 0) return refuse("?HandCheckDate");
        if (rt::CLIP(HandCheckAccount.str()).empty()) return refuse("?HandCheckAccount");
        // Passing 0 sets no batch invoice aside. In card mode the number is "Card", which counts
        // as unused, so no question is asked.
        if (!ConfirmCheckNumber(HandCheckNumber, HandCheckAccount, 0)) {
            // A refused number has been blanked in HandCheckNumber, and the entry must be redrawn
            // to show it.
            window.display(control("?HandCheckNumber"));
            return window.select(control("?HandCheckNumber"));
        }
        SetResponse(cl::RequestCompleted);
    }

    // The names passed here are the three given to HandPaymentEntries in the constructor, whose
    // descriptions belong to the same controls.
    void refuse(const char* use) {
        tellNeeded(use);
        window.select(control(use));
    }

    void cancel() {
        // The caller learns of the cancellation from this flag as well as from the response; the
        // bound fields keep what was typed.
        HandCheckCancelled = 1;
        SetResponse(cl::RequestCancelled);
    }

    // "H" for a check or "C" for a card, the values of the two radio buttons.
    rt::Text<1> paymentType_;
    rt::Text<3000> callersFilter_;
    TextCase textCase_{window, {{"?HandCheckNumber", "APIB:CheckNo"}}};
};

}  // namespace

}  // namespace vlmap

// The caller finds the window's result in GLOBALRESPONSE, narrowed to a byte.
void GetHandcheckInfo() { GLOBALRESPONSE = static_cast<uint8_t>(vlmap::HandPaymentWindow().Run()); }
