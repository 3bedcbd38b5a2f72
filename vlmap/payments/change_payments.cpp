// ChangePayments: the pending payment of one posted invoice.

#include "vlmap/payments/change_payments.h"

#include <optional>
#include <string>
#include <vector>

#include "classlib/browse_shading.h"
#include "classlib/requests.h"
#include "runtime/picture.h"
#include "runtime/store/errors.h"
#include "runtime/text.h"
#include "runtime/window/event.h"
#include "runtime/window/keys.h"
#include "runtime/window/user_port.h"
#include "suite/data/access.h"
#include "suite/data/gl_files.h"
#include "suite/data/globals.h"
#include "suite/data/invoice_files.h"
#include "suite/data/system_files.h"
#include "suite/data/vendor_files.h"
#include "suite/gl/lookups.h"
#include "suite/misc/field_editors.h"
#include "vlmap/batches/services.h"
#include "vlmap/frame/choosers/account_kinds.h"
#include "vlmap/frame/field_binding.h"
#include "vlmap/frame/module_window.h"
#include "vlmap/frame/text_case_popup.h"
#include "vlmap/payments/duplicate_check_number.h"
#include "vlmap/payments/change_payments_rows.h"
#include "vlmap/payments/change_payments_spread.h"
#include "vlmap/payments/change_payments_window.h"
#include "vlmap/payments/co_payee_limit.h"
#include "vlmap/payments/payment_distribution.h"
#include "vlmap/payments/default_accounts.h"
#include "vlmap/payments/hand_payment_entries.h"
#include "vlmap/payments/payment_values.h"
#include "vlmap/vendors/services.h"

namespace vlmap {
namespace {

using cl::Level;
using rt::Decimal;

// Counted from 1 in the order Lookups() lists its rows: date, account, co-payee, distribution. A
// row added ahead of the distribution would make payHighlighted run the wrong one unless this
// number moves with it.
constexpr int kLineDistribution = 4;  // the line distribution's row of the lookup table

constexpr std::size_t kKeptNumberLength = 12;  // the invoice keeps 12 characters of a hand-check number

// One distribution line of the invoice as the list shows it.
struct Line {
    // Key of the APDETAIL record; writeLine finds the line again by it, so a copy stays usable
    // after the APD buffer has moved on.
    uint32_t id = 0;
    std::string display;
    Decimal total;
    // Total less the payments already made. The pending amount is not taken off: a line of 500
    // with 200 paid and 100 pending has 300 here.
    Decimal unpaid;
    Decimal pending;
    uint16_t coPayee = 0;
};

// Copies the lines out of the shared APD buffer, so that callers can work out all the shares first
// and then write, which loads APD anew for each line.
std::vector<Line> readLines(uint32_t invoiceID) {
    std::vector<Line> lines;
    ReadInvoiceRows(APD, invoiceID, [&] {
        lines.push_back({APD.DetailID, APD.AccountDisplay.str(), APD.TotalAmount,
                         APD.TotalAmount.value() - APD.Payments.value(), APD.PendingPayments, APD.CoPayee});
        return true;
    });
    return lines;
}

// Writes a line's pending amount and co-payee when either changed.
void writeLine(const Line& line, const char* failure = " Writing APDetail") {
    // The record is read again by its key before the change, so PUT carries its other fields over
    // as stored. A line that can no longer be found is passed over without a message.
    APD.CLEAR();
    APD.DetailID = line.id;
    if (APD.GET(APD.key("KEYDETAILID")) != 0) return;
    if (APD.PendingPayments.value() == line.pending && APD.CoPayee == line.coPayee) return;
    APD.PendingPayments = line.pending;
    APD.CoPayee = line.coPayee;
    if (APD.PUT() != 0) rt::MESSAGE(rt::CLIP(rt::ERROR()) + failure);
}

// The name of vendor `id`, blank when there is none.
std::string vendorName(uint32_t id) {
    // Loads APV for the lookup, so whatever vendor the buffer held before is gone; code that needs
    // the invoice's own vendor has to fetch it again, as confirm does.
    if (id == 0) return "";
    APV.CLEAR();
    APV.VendorID = id;
    return Access.APVENDOR.TryFetch(APV.key("KEYVENDORID")) == 0 ? APV.VendorName.str() : "";
}

// Expects the invoice in the API buffer. Line amounts and co-payees are written to APDETAIL while
// the user works, so the list and its totals can be read back from the file; the payment as a
// whole is handed to StoreChangedPayment only on OK. Any other ending therefore has to put the
// lines back from opened_.
class ChangePaymentsWindowProc : public ModuleWindow {
public:
    ChangePaymentsWindowProc()
        : ModuleWindow(ChangePaymentsWindow(),
                       {.enterAsTab = true,
                        .enterTabExcluded = {"?OK"},
                        .toolbar = false,
                        .helpTopic = "html/AP_Select_Invoices.htm#ap_change_pending_payments_button_screen",
                        .autoEntry = {"?PendingCheckingAccount", "?PendingHandcheck"},
                        .autoSizeLists = {"?List"},
                        .neededEntries = HandPaymentEntries("?PendingHandcheck", "?PendingHandCheckDate",
                                                            "?PendingCheckingAccount")}) {
        files.Add(Access.APDETPMT);
        files.Add(Access.GLMASTER);
        files.Add(Access.SYSTEMS);
        files.Add(Access.APINVPMT);
        files.Add(Access.APVENDOR);
        files.Add(Access.APINV);
        files.Add(Access.APDETAIL);
    }

    Level TakeFieldEvent() override {
        // The text-case popup sees each field event first; one it takes goes no further.
        if (textCase_.TakeEvent()) return Level::Notify;
        return WindowManager::TakeFieldEvent();
    }

protected:
    Level SetUp() override {
        // REPORTFILTER is shared with the caller, so its value is kept here and put back by
        // Closing, however the window ends.
        callersFilter_ = REPORTFILTER.str();
        BindFields(window, API);
        window.bind("?AmountToBePaid", amount_);
        window.bind("?DiscountToBeTaken", discount_);
        window.bind("?RetentionToBePaid", retention_);
        window.bind("?PayInFull", payInFull_);
        window.bind("?TakeExpiredDiscount", takeExpired_);
        window.bind("?HandCheckFlag", HandCheckFlag);
        window.bind("?PendingHandcheck", number_);
        window.bind("?PendingHandCheckDate", date_);
        window.bind("?PendingCheckingAccount", account_);
        window.bind("?CoPayeeFlag", coPayeeFlag_);
        window.bind("?PendingCoPayee", coPayee_);
        window.bind("?PendingCoPayeeName", coPayeeName_);
        window.bind("?TotalLineItems", totalLines_);
        window.bind("?TotalAvailable", totalAvailable_);
        window.bind("?TotalToPay", totalToPay_);
        trade_ = API.Type == "T";
        // Must be read before Ready, because openWithInvoice may already spread the payment and
        // write lines. Read later, this copy would hold the changed amounts, and Cancel would
        // restore those.
        opened_ = readLines(API.InvoiceID);
        return Level::Benign;
    }

    // Starts with the optional groups and entries disabled or hidden, and then opens what the
    // invoice calls for. The order matters: openWithInvoice loads the discount, number and
    // co-payee that the later steps test, and LoadDefaultAccounts must precede openPayType, which
    // may fill in a default account.
    void Ready() override {
        for (const char* use : {"?LineGroup", "?HandGroup", "?CoPayeeGroup", "?AmountToBePaid", "?AmountToBePaid:Prompt",
                                "?DiscountToBeTaken", "?DiscountToBeTaken:Prompt"})
            window.control(use).disabled = true;
        for (const char* use : {"?TakeExpiredDiscount", "?RetentionToBePaid", "?RetentionToBePaid:Prompt"})
            window.control(use).hidden = true;
        window.control("?SeparateNote").hidden = GENERIC() != 0;
        openWithInvoice();
        textCase_.Apply();
        openDiscount();
        LoadDefaultAccounts();
        openPayType();
        // The retention entry appears only while retention and the billings applied to it differ:
        // with 100 retained and 100 applied it stays hidden, with 60 applied it is shown.
        if (API.Retention.value() != API.RetentionBillingsApplied.value())
            for (const char* use : {"?RetentionToBePaid", "?RetentionToBePaid:Prompt"}) window.control(use).hidden = false;
        if (coPayee_ > 0) {
            coPayeeFlag_ = 1;
            window.control("?CoPayeeGroup").disabled = false;
            coPayeeName_ = vendorName(coPayee_);
        }
        window.display();
    }

    // The line distribution is run as the fourth row, by number.
    std::vector<Lookup> Lookups() override {
        return {{.button = "?LookupDate", .entry = "?PendingHandCheckDate", .calendar = &date_},
                {.button = "?LookupAccount",
                 .entry = "?PendingCheckingAccount",
                 .procedure = BROWSEGLMASTER,
                 .seed =
                     [this] {
                         // The kind asked for follows the pay type at the moment the button is
                         // pressed, and the typed account is put into GLM as the starting point.
                         AskForAccounts(accountKind());
                         GLM.CLEAR();
                         GLM.Account = account_.str();
                     },
                 .takeBack = [this] { account_ = GLM.Account.str(); }},
                {.button = "?LookupCoPayee",
                 .entry = "?PendingCoPayee",
                 .procedure = BrowseAPVendor,
                 .seed =
                     [this] {
                         APV.CLEAR();
                         APV.VendorID = uint32_t(coPayee_);
                     },
                 .takeBack = [this] { coPayee_ = int32_t(APV.VendorID); }},
                {.procedure = UpdatePaymentDistribution}};
    }

    std::vector<OnAccepted> Accepted() override {
        return {{"?AmountToBePaid", [this] { amountTyped(); }},
                {"?PayInFull", [this] { payInFullChanged(); }},
                {"?TakeExpiredDiscount", [this] { takeExpiredChanged(); }},
                {"?HandCheckFlag", [this] { payTypeChosen(false); }},
                {"?PendingHandCheckDate"},
                {"?PendingCheckingAccount", [this] { return accountTyped(); }},
                {"?LookupAccount", [this] { lookUpAccount(); }},
                {"?CoPayeeFlag", [this] { coPayeeFlagChanged(); }},
                {"?PendingCoPayee", [this] { return coPayeeTyped(); }},
                {"?LookupCoPayee", [this] { lookUpCoPayee(); }},
                {"?Distribute", [this] { distribute(); }},
                {"?PayHighlighted", [this] { payHighlighted(); }},
                {"?OK", [this] { confirm(); }},
                {"?Cancel", [this] { SetResponse(cl::RequestCancelled); }},
                {"?Help", [this] { pressHelp(); }}};
    }

    // However the window closes without OK, the lines are as they were.
    void Closing() override {
        // Lines whose stored amount and co-payee still match are left alone by writeLine, so only
        // those this window changed are written back.
        if (Response != cl::RequestCompleted)
            for (const Line& line : opened_) writeLine(line);
        REPORTFILTER = callersFilter_;
    }

private:
    // ---- Opening -------------------------------------------------------------

    void openWithInvoice() {
        // The entry shows the payment before discount, while the invoice stores it net: 588
        // pending with a discount of 12 shows as 600.
        amount_ = API.PendingPayments.value() + API.DiscountToBePosted.value();
        discount_ = API.DiscountToBePosted;
        retention_ = API.RetentionToBePosted;
        number_ = API.PendingHandCheck.str();
        date_ = API.PendingHandCheckDate;
        account_ = API.PendingCheckingAccount;
        coPayee_ = API.PendingCoPayee;
        std::vector<Line> lines = readLines(API.InvoiceID);
        // What is left to pay without the retention: 1000 approved, 100 retained and 300 paid
        // leave 600.
        const Decimal open = API.ApprovedAmount.value() - API.Retention.value() - API.Payments.value() -
                             API.DiscountTaken.value();
        // Nothing pending yet counts as paying in full, so an invoice without a selection opens
        // with its whole open amount. With 600 open, a stored 0 or 600 opens in full and 250 opens
        // as a partial payment.
        if (amount_.value().isZero() || amount_.value() == open) {
            payInFull_ = 1;
            amount_ = open;
            if (trade_) {
                if (lines.size() > 1) {
                    // An invoice paid in full has its lines spread afresh on opening, replacing
                    // the pending amounts stored on the lines that receive a share.
                    spread(lines, SpreadOver::OpenLines);
                    writeAll(lines);
                } else {
                    payOneLine(lines);
                }
            }
        } else {
            payInFull_ = 0;
            enableAmount(true);
            if (trade_) {
                window.control("?LineGroup").disabled = false;
                // With a single line there is nothing to distribute, so it takes the whole amount.
                // Several lines keep the partial distribution stored on them.
                if (lines.size() == 1) {
                    window.control("?Distribute").disabled = true;
                    payOneLine(lines);
                }
            }
        }
        refill();
    }

    // Proposes the discount not yet taken, but only where none is entered. Without ForceDiscount
    // an expired one is not proposed; with it, it is proposed all the same and the expired box
    // starts ticked.
    void openDiscount() {
        const Decimal available = API.Discount.value() - API.DiscountTaken.value();
        // The expiry day itself still counts as in time; the discount lapses the day after.
        const bool expired = API.DiscountExpires < rt::TODAY();
        if (ForceDiscount() == 0) {
            if (!available.isZero() && !expired && discount_.value().isZero()) discount_ = available;
        } else {
            if (!available.isZero() && discount_.value().isZero()) discount_ = available;
            if (expired) {
                takeExpired_ = 1;
                enableDiscount(true);
            }
        }
        // The box shows only when an expired discount is left to take. Here the discount entry
        // stays closed until the box is ticked, unless ForceDiscount has opened it above; in every
        // other case it is open.
        if (available.sign() > 0 && expired) {
            window.control("?TakeExpiredDiscount").text =
                "Take Expired Discount (" + rt::CLIP(EDITCURRENCY(available, "Amount", "")) + ")";
            window.control("?TakeExpiredDiscount").hidden = false;
        } else {
            enableDiscount(true);
        }
    }

    // A stored hand or card number reopens its pay type.
    void openPayType() {
        const std::string number = rt::CLIP(number_.str());
        if (number.empty()) return;
        // The number field doubles as the mark of a card payment: payTypeChosen stores the word
        // "Card" in it, and this test recognizes it when the payment is reopened.
        HandCheckFlag = number == "Card" ? PayByCard : PayByHand;
        window.control("?HandGroup").disabled = false;
        payTypeChosen(true);
    }

    // ---- The lines -----------------------------------------------------------

    void enableAmount(bool on) {
        window.control("?AmountToBePaid").disabled = !on;
        window.control("?AmountToBePaid:Prompt").disabled = !on;
    }
    void enableDiscount(bool on) {
        window.control("?DiscountToBeTaken").disabled = !on;
        window.control("?DiscountToBeTaken:Prompt").disabled = !on;
    }

    // The list and its totals from the file.
    void refill() {
        // Reading the lines anew keeps lines_ and the list rows in the same order, which
        // payHighlighted relies on, and brings in what was just written to the file. Code that
        // changes lines calls this afterwards, since confirm compares the amount with the total
        // worked out here.
        lines_ = readLines(API.InvoiceID);
        rt::ListBox& list = window.control("?List").list();
        const int selected = list.selected;
        list.rows.clear();
        Decimal total, available, toPay;
        for (const Line& line : lines_) {
            std::string name = line.coPayee == 0 ? "None" : vendorName(line.coPayee);
            list.rows.push_back({{line.display}, {format(line.total, 2)}, {format(line.unpaid, 3)},
                                 {format(line.pending, 4)}, {name}});
            total += line.total;
            available += line.unpaid;
            toPay += line.pending;
        }
        cl::ShadeRows(list);
        // Keeps the highlight where it was as far as the list allows: row 5 of a list now 3 long
        // becomes row 3, no highlight becomes row 1, and an empty list has 0.
        list.selected = lines_.empty() ? 0 : std::clamp(selected, 1, int(lines_.size()));
        totalLines_ = total;
        totalAvailable_ = available;
        totalToPay_ = toPay;
        window.display();
    }

    // Columns are counted from 1 here and from 0 in the list; the picture comes from the column
    // itself, so a change to the window's layout carries over.
    std::string format(const Decimal& value, int column) {
        return rt::FORMAT(value, window.control("?List").list().columns[column - 1].picture);
    }

    void writeAll(const std::vector<Line>& lines) {
        for (const Line& line : lines) writeLine(line);
    }

    void payOneLine(std::vector<Line>& lines) {
        if (lines.empty()) return;
        // The line takes the amount as it stands, without comparing it with the line's unpaid
        // amount.
        lines.front().pending = amount_;
        writeLine(lines.front());
    }

    // The amount over the lines by their unpaid amounts; `base` as the
    // distribute button has it, else the sum of the lines taking part.
    void spread(std::vector<Line>& lines, SpreadOver over, std::optional<Decimal> base = std::nullopt) {
        std::vector<Decimal> unpaid;
        for (const Line& line : lines) unpaid.push_back(line.unpaid);
        // The shares come back in the order of the lines. A line without a share does not take
        // part and keeps the pending amount it already had.
        const auto shares = SpreadByUnpaid(amount_, unpaid, over, base);
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (shares[i]) lines[i].pending = *shares[i];
    }

    // Asks whether the lines' other co-payees give way to the pending one.
    void askOverride(const std::vector<Line>& lines) {
        // One differing co-payee is enough to ask, and the question comes once for all lines. When
        // none differs override_ is left untouched, so an earlier answer still holds for the next
        // spread.
        for (const Line& line : lines)
            if (line.coPayee != 0 && line.coPayee != uint32_t(coPayee_)) {
                rt::BEEP(rt::Icon::Exclamation);
                override_ = rt::MESSAGE("You have previously selected other co-payees for some of the line items on "
                                        "this invoice.  Do you wish to override these with the selected co-payee or "
                                        "keep the existing co-payees?",
                                        "Override Co-Payees?", rt::Icon::Exclamation, "&Override|&Keep") == 1;
                return;
            }
    }

    void spreadPaymentOverLines() {
        std::vector<Line> lines = readLines(API.InvoiceID);
        askOverride(lines);
        // The base is the total of the last refill, so the list must have been filled since the
        // lines' payments last changed.
        spread(lines, SpreadOver::PositiveLines, totalAvailable_.value());
        if (override_)
            for (Line& line : lines) line.coPayee = uint16_t(coPayee_);
        writeAll(lines);
    }

    void clearLinePayments() {
        std::vector<Line> lines = readLines(API.InvoiceID);
        // Clears the co-payee together with the pending amount; the remaining values are carried
        // over only to keep the copy whole.
        for (Line& line : lines) line = {line.id, line.display, line.total, line.unpaid, {}, 0};
        writeAll(lines);
    }

    void distribute() {
        // Distributing an amount of zero is the way to empty the lines.
        if (amount_.value().isZero())
            clearLinePayments();
        else
            spreadPaymentOverLines();
        refill();
    }

    // A typed amount: one line takes it, or the line whose unpaid amount it
    // is, or it is spread.
    void amountTyped() {
        // While the window accepts all its entries at once the lines are left alone; spreading
        // again then would overwrite a distribution the user made by hand.
        if (!trade_ || window.inAcceptAll()) return;
        std::vector<Line> lines = readLines(API.InvoiceID);
        if (lines.size() == 1) {
            payOneLine(lines);
        } else {
            // With lines open for 400, 250 and 350, a typed 250 goes wholly to the second and the
            // others are set to zero, while 300 matches none and is spread. Of several equal lines
            // the first takes it.
            auto exact = std::find_if(lines.begin(), lines.end(), [&](const Line& l) { return l.unpaid == amount_; });
            if (exact != lines.end()) {
                for (Line& line : lines) line.pending = &line == &*exact ? amount_.value() : Decimal();
                writeAll(lines);
            } else {
                spreadPaymentOverLines();
            }
        }
        refill();
    }

    void payInFullChanged() {
        // The amount can be typed only for a partial payment; in full it is worked out from the
        // invoice, by the same sum as on opening.
        enableAmount(payInFull_ == 0);
        if (payInFull_ != 0) {
            amount_ = API.ApprovedAmount.value() - API.Retention.value() - API.Payments.value() -
                      API.DiscountTaken.value();
            if (!trade_) return window.display();
            window.control("?LineGroup").disabled = true;
            std::vector<Line> lines = readLines(API.InvoiceID);
            if (lines.size() > 1) {
                spread(lines, SpreadOver::OpenLines);  // credit lines too, as on opening: the lines add up
                writeAll(lines);
            } else {
                payOneLine(lines);
            }
            refill();
        } else if (trade_) {
            // Going over to a partial payment keeps the amount and the lines as they are, as a
            // starting point for the user's changes.
            window.control("?LineGroup").disabled = false;
            if (lines_.size() == 1) window.control("?Distribute").disabled = true;
            refill();
        }
    }

    void takeExpiredChanged() {
        // Ticking the box offers everything not yet taken, 30 of a discount of 50 with 20 taken;
        // clearing it sets the discount to zero and closes the entry.
        discount_ = takeExpired_ != 0 ? API.Discount.value() - API.DiscountTaken.value() : Decimal();
        enableDiscount(takeExpired_ != 0);
        window.display();
    }

    void payHighlighted() {
        const int row = window.control("?List").list().selected;
        if (row < 1 || row > int(lines_.size())) return;
        APD.CLEAR();
        // The highlight counts from 1, lines_ from 0. The record must be in APD before the form
        // runs as a change, and the list is filled again afterwards because the form may have
        // altered the line.
        APD.DetailID = lines_[row - 1].id;
        if (Access.APDETAIL.TryFetch(APD.key("KEYDETAILID")) != 0) return;
        Run(kLineDistribution, cl::ChangeRecord);
        refill();
    }

    // ---- Pay type and hand payment ---------------------------------------------

    // The chosen pay type's prompts, defaults and entries. Reopening a hand
    // or card payment keeps its date unless it has none.
    void payTypeChosen(bool reopening) {
        const bool card = HandCheckFlag == PayByCard;
        const bool hand = HandCheckFlag == PayByHand || card;
        window.control("?HandGroup").disabled = !hand;
        // Only a hand check has a number to type; for a card the field holds the fixed word
        // "Card".
        window.control("?PendingHandcheck").disabled = HandCheckFlag != PayByHand;
        if (HandCheckFlag != PayByEft) {
            window.control("?PendingHandcheck:Prompt").text = card ? "Pay Type" : "Check Number";
            window.control("?PendingHandCheckDate:Prompt").text = card ? "Payment Date" : "Check Date";
            window.control("?PendingCheckingAccount:Prompt").text = card ? "Credit Card Account" : "Checking Account";
        }
        // A payment that is neither by hand nor by card carries no number, account or date, so
        // anything left from an earlier choice is cleared.
        if (!hand) {
            number_ = "";
            account_ = "";
            date_ = 0;
        } else {
            const std::string account = rt::CLIP(account_.str());
            const rt::Text<12>& otherDefault = card ? DefaultCheckingAccount : DefaultCreditCardAccount;
            // Switching type swaps the account only when it is blank or still the other type's
            // default. Going from check to card replaces the default checking account, while an
            // account the user picked stays.
            if (account.empty() || account == rt::CLIP(otherDefault.str()))
                account_ = card ? DefaultCreditCardAccount : DefaultCheckingAccount;
            if (card)
                number_ = "Card";
            else if (rt::CLIP(number_.str()) == "Card")
                number_ = "";
            if (!reopening || date_ == 0) date_ = rt::TODAY();
        }
        window.display();
    }

    // The account a hand check is written on, or a card pays with.
    static AccountKind accountKind() {
        return HandCheckFlag == PayByHand   ? AccountKind::Checking
               : HandCheckFlag == PayByCard ? AccountKind::CreditCard
                                            : AccountKind::Any;
    }

    void lookUpAccount() {
        lookUp("?LookupAccount");
        window.display();
    }

    // A typed account in its stored form; one the ledger lacks, or not of
    // the pay type's kind, opens the lookup, and a lookup cancelled keeps
    // the focus on the account.
    Level accountTyped() {
        // Brought into stored form first, since the ledger test below and the comparison in
        // confirm both work on that form.
        account_ = EDITACCOUNTNUM(account_.str());
        window.display(control("?PendingCheckingAccount"));
        // A blank account may be left here so that the user can move about the window; for a hand
        // check confirm refuses it.
        if (window.inAcceptAll() || rt::CLIP(account_.str()).empty()) return Level::Benign;
        if (AccountOfKind(account_.str(), accountKind())) return Level::Benign;
        if (!lookUp("?LookupAccount")) {
            window.select(control("?PendingCheckingAccount"));
            return Level::Notify;
        }
        window.display();
        return Level::Benign;
    }

    // ---- Co-payee ----------------------------------------------------------------

    bool coPayeeFits() {
        // Lines and payment hold the co-payee in 16 bits, where 70000 would turn into 4464, so the
        // number is tested while it is still whole.
        if (CoPayeeFits(uint32_t(coPayee_))) return true;
        window.select(control("?PendingCoPayee"));
        return false;
    }

    // A co-payee that is a vendor, and that fits, goes to the lines.
    Level coPayeeTyped() {
        if (window.inAcceptAll()) return Level::Benign;
        if (!coPayeeFits()) return Level::Notify;
        // Zero means no co-payee and needs no vendor. Any other number without a vendor name opens
        // the lookup, and cancelling that keeps the focus here.
        if (coPayee_ != 0 && vendorName(coPayee_).empty() && !lookUp("?LookupCoPayee")) {
            window.select(control("?PendingCoPayee"));
            return Level::Notify;
        }
        // Tested a second time because the lookup may have put another vendor's number into the
        // entry.
        if (!coPayeeFits()) return Level::Notify;
        applyCoPayeeToLines();
        return Level::Benign;
    }

    void lookUpCoPayee() {
        if (lookUp("?LookupCoPayee") && coPayeeFits()) applyCoPayeeToLines();
        window.display();
    }

    void applyCoPayeeToLines() {
        coPayeeName_ = vendorName(coPayee_);
        // Overriding is the rule for a newly chosen co-payee. Only a partial payment of a trade_
        // invoice asks first, since its lines may have been given co-payees of their own;
        // answering Keep leaves every line's co-payee as it was.
        override_ = true;
        std::vector<Line> lines = readLines(API.InvoiceID);
        if (trade_ && payInFull_ == 0) askOverride(lines);
        if (override_)
            for (Line& line : lines) line.coPayee = uint16_t(coPayee_);
        writeAll(lines);
        refill();
    }

    void coPayeeFlagChanged() {
        window.control("?CoPayeeGroup").disabled = coPayeeFlag_ == 0;
        if (coPayeeFlag_ == 0) {
            coPayee_ = 0;
            coPayeeName_ = "";
        }
        window.display();
    }

    // ---- OK ------------------------------------------------------------------------

    void confirm() {
        if (HandCheckFlag == PayByHand) {
            const std::string number = rt::CLIP(number_.str());
            if (number.empty()) return refuse("?PendingHandcheck");
            // The entry holds up to 15 characters but the invoice keeps 12, so a longer number is
            // refused rather than cut short, which could make two different checks look alike.
            if (rt::charCount(number) > kKeptNumberLength) {
                rt::MESSAGE("A check number can have at most 12 characters.", "Check Number Too Long",
                            rt::Icon::Exclamation);
                return window.select(control("?PendingHandcheck"));
            }
            if (date_ == 0) return refuse("?PendingHandCheckDate");
            if (rt::CLIP(account_.str()).empty()) return refuse("?PendingCheckingAccount");
            // A number and account already stored on this invoice are not put through
            // ConfirmCheckNumber again; changing either one brings the check back.
            const bool kept = number == rt::CLIP(API.PendingHandCheck.str()) && account_ == API.PendingCheckingAccount;
            if (!kept && !ConfirmCheckNumber(number_, account_, 0)) {
                window.display(control("?PendingHandcheck"));
                return window.select(control("?PendingHandcheck"));
            }
        }
        // The lines must add up to the amount exactly: 600 to pay with 599.99 on the lines is sent
        // back. The total is the one from the last refill, as the list shows it.
        if (trade_ && amount_.value() != totalToPay_.value()) {  // in both modes
            rt::MESSAGE("You have not fully reconciled your partial payment amount to the invoice line items.|"
                        "    Amount Selected for Payment: $" + amount_.value().toText(2) +
                            "|    Amount Reconciled to Line Items: $" + totalToPay_.value().toText(2) +
                            "|Please remedy the situation.",
                        "Partial Payment Not Fully Reconciled!", rt::Icon::Information);
            return window.select(control("?AmountToBePaid"));
        }
        if (!coPayeeFits()) return;
        // APV may still hold a co-payee from a name lookup, so the invoice's own vendor is fetched
        // before its co-payee setting is read.
        APV.CLEAR();
        APV.VendorID = API.VendorID;
        if (coPayee_ == 0 && Access.APVENDOR.TryFetch(APV.key("KEYVENDORID")) == 0 && APV.CoPayeeRequired != 0) {
            rt::BEEP(rt::Icon::Exclamation);
            if (rt::MESSAGE("This vendor is set up to require a co-payee on checks.  Do you wish to supply a co-payee "
                            "at this time?",
                            "Enter Co-Payee?", rt::Icon::Exclamation, "&Yes|&No") == 1) {
                // Yes opens the co-payee entry and stays in the window; No goes on to store the
                // payment without one.
                coPayeeFlag_ = 1;
                window.control("?CoPayeeGroup").disabled = false;
                window.display();
                return window.select(control("?PendingCoPayee"));
            }
        }
        const ChangedPayment payment{.amount = amount_,
                                     .discount = discount_,
                                     .retention = retention_,
                                     .payType = HandCheckFlag,
                                     .hand = {number_.str(), date_, account_},
                                     .coPayee = uint16_t(coPayee_)};
        // The window completes only if the payment was stored. Otherwise it stays open, and
        // leaving it then still restores the lines.
        if (StoreChangedPayment(payment)) SetResponse(cl::RequestCompleted);
    }

    void refuse(const char* use) {
        tellNeeded(use);
        window.select(control(use));
    }

    std::string callersFilter_;
    bool trade_ = false;
    // Whether the pending co-payee replaces those on the lines; it holds the last answer to
    // askOverride until a co-payee is applied again.
    bool override_ = true;
    std::vector<Line> opened_;  // the lines as the window found them
    std::vector<Line> lines_;   // the lines as the list shows them
    rt::Dec<15, 2> amount_, discount_, retention_;
    uint8_t payInFull_ = 0;
    uint8_t takeExpired_ = 0;
    rt::Text<15> number_;
    rt::Date date_ = 0;
    rt::Text<12> account_;
    uint8_t coPayeeFlag_ = 0;
    int32_t coPayee_ = 0;
    rt::Text<35> coPayeeName_;
    // Set by refill alone; totalAvailable_ serves as the base for spreading and totalToPay_ as the
    // figure confirm reconciles against.
    rt::Dec<15, 2> totalLines_, totalAvailable_, totalToPay_;
    TextCase textCase_{window, {{"?PendingHandcheck", "APIB:CheckNo"}}};
};

}  // namespace
}  // namespace vlmap

// The caller learns from GLOBALRESPONSE how the window ended, and must have the invoice in API
// before the call.
void ChangePayments() { GLOBALRESPONSE = vlmap::ChangePaymentsWindowProc().Run(); }
