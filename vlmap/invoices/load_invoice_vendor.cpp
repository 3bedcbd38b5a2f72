/*
 * Copies what a vendor prescribes into the invoice buffer APIB and the form's values, then sets
 * the window to match. LoadInvoiceVendor reads the vendor into the shared APV buffer and the
 * helpers take it from there, so APV must be filled before they run. The company record is read
 * again before SYS is used, because the account, the address box and the taxes depend on it. A pay
 * type changed on the way goes through ApplyPayType, which chooses the account before it sets the
 * prompts.
 */
#include "vlmap/invoices/load_invoice_vendor.h"

#include <string_view>

#include "runtime/picture.h"
#include "runtime/text.h"
#include "runtime/window/user_port.h"
#include "runtime/window/window.h"
#include "suite/data/access.h"
#include "suite/data/globals.h"
#include "suite/data/invoice_files.h"
#include "suite/data/system_files.h"
#include "suite/data/vendor_files.h"
#include "vlmap/frame/company_record.h"
#include "vlmap/invoices/invoice_terms.h"
#include "vlmap/invoices/invoice_values.h"
#include "vlmap/invoices/pay_type.h"
#include "vlmap/vendors/vendor_name_list.h"

namespace vlmap {
namespace {

void readCompany() {
    ReadCompanyRecord();
}

}  // namespace

// The vendor's default remit-to address, when it is one of its own.
uint32_t VendorDefaultRemitTo() {
    const std::string digits = rt::CLIP(APV.DefaultRemitTo.str());
    // The id is kept as text. A blank one, or one with anything but digits and spaces, gives 0
    // here, because stoul below throws on text that does not start with a number.
    if (digits.empty() || digits.find_first_not_of("0123456789 ") != std::string::npos) return 0;
    ARS.CLEAR();
    ARS.RecordID = uint32_t(std::stoul(digits));
    // A found address counts only when its VendorID is the vendor's, so an id that points to
    // another vendor's address also gives 0.
    if (Access.ARSHIPTO.TryFetch(ARS.key("KEYRECORDID")) != 0 || ARS.VendorID != APV.VendorID) return 0;
    return ARS.RecordID;
}

bool IsProvinceCode(const std::string& code) {
    constexpr std::string_view kProvinces = "ABBCMBNBNLNTNSNUONPEQCSKYT";
    if (code.size() != 2) return false;
    // The step of 2 keeps to whole codes: "BB" stands at offset 1, across AB and BC, and must not
    // match. Lower case does not match either.
    for (std::size_t at = 0; at < kProvinces.size(); at += 2)
        if (kProvinces.substr(at, 2) == code) return true;
    return false;
}

void FillVendorBox(TradeFormValues& form, bool showAddress) {
    if (!showAddress) {
        form.vendorLines[0] = APV.Phone;
        form.vendorLines[1] = APV.Fax;
        form.vendorLines[2] = APV.Contact;
        return;
    }
    const std::string city = rt::CLIP(APV.City.str());
    // The comma goes with the city, so a blank city leaves no comma before the state.
    const std::string third = (city.empty() ? "" : city + ", ") + APV.State.str() + "  " + APV.Zip.str();
    form.vendorLines[0] = APV.Address;
    form.vendorLines[1] = APV.Address2;
    form.vendorLines[2] = third;
    if (form.vendorLines[1].empty()) {
        form.vendorLines[1] = third;
        form.vendorLines[2] = "";
    }
}

std::string SalesTaxButtonText(double rate) {
    if (rate == 0) return {};
    return "Calculate sales |tax at " + rt::CLIP(rt::LEFT(rt::FORMAT(rate, "@n10.3~%~"), 14));
}

void ApplyPayType(rt::Window& window, TradeFormValues& form) {
    readCompany();
    // The account is chosen first, because SetPayTypePrompts shows the description of whatever
    // APIB.CheckingAccount then holds.
    DefaultPayAccount(APIB, APB, APV, {SYS.CheckingAccount}, form.accountDesc);
    SetPayTypePrompts(window, APIB, form.mayPrintChecks, form.accountDesc);
}

bool LoadInvoiceVendor(rt::Window& window, TradeFormValues& form) {
    APV.CLEAR();
    APV.VendorID = APIB.VendorID;
    if (Access.APVENDOR.TryFetch(APV.key("KEYVENDORID")) != 0) return false;
    // MESSAGE answers the position of the button, so 2 is "&Yes". Any other answer blanks the
    // entry and returns the focus to it before anything of APIB is changed.
    if (APV.DefaultInvoiceType == 2 &&
        rt::MESSAGE("The preferred invoice type for this vendor is a Subcontract Invoice. |Are you sure you want to "
                    "enter a Trade Invoice for this vendor?",
                    "Preferred Invoice Type Warning", rt::Icon::Question, "&No|&Yes") != 2) {
        form.enteredVendor = "";
        form.vendorName = "";
        window.select(window.number("?EnteredVendor"));
        return false;
    }
    VendorNameList.AddOrRename(APV.VendorID, APV.VendorName.str(), APV.Active != 0);
    if (APV.Active == 0 && APIB.POID == 0)
        rt::MESSAGE(rt::CLIP(APV.VendorName.str()) + " has been marked inactive!", "Inactive Vendor Selected",
                    rt::Icon::Information);
    readCompany();
    form.vendorName = APV.VendorName;
    FillVendorBox(form, SYS.ShowVendorAddress != 0);
    // Assigned even when it is 0, so that the address of a vendor loaded earlier does not stay on
    // the invoice.
    APIB.RemitToID = VendorDefaultRemitTo();
    form.discountRate = APV.DiscountRate.value();
    form.retentionRate = APV.RetentionRate;
    APIB.HoldPayment = APV.HoldPayment;
    APIB.LineItemCheckStub = APV.LineItemCheckStub;
    APIB.APAccount = APV.APAccount.empty() ? SYS.APAccount : APV.APAccount;
    APIB.Description = APV.CustomerAccount;
    APIB.DueDate = DueDateFromTerms(APV, APIB.InvoiceDate);
    CalcDiscountExpiry(APIB, APV);
    APIB.Terms = APV.DueTerms;
    if (SYS.VATaxPercent != 0) {
        APIB.VATaxPercent = SYS.VATaxPercent;
        // The amount is worked out only once the invoice has an approved amount: 200.00 before tax
        // at 5 percent gives 10.00. Without one just the rate is set.
        if (!APIB.ApprovedAmount.value().isZero()) {
            APIB.VATaxAmount = (APIB.PreTaxAmount.value() * rt::Decimal::fromDouble(APIB.VATaxPercent, 6) /
                                rt::Decimal(100))
                                   .rounded(2);
            RecalcAmountsPending = 1;
        }
        // A province already on the invoice is kept. The vendor's state fills a blank one only if
        // it is a Canadian code.
        if (APIB.PSTProvince.empty() && IsProvinceCode(APV.State.str())) APIB.PSTProvince = APV.State;
    }
    // DefaultPayType counts from 1 and PrePaid from 0, so 3 becomes 2, a credit card. A value
    // outside 1 to 3 leaves the pay type alone, and an unchanged type skips ApplyPayType.
    if (APV.DefaultPayType >= 1 && APV.DefaultPayType <= 3 && APIB.PrePaid != APV.DefaultPayType - 1) {
        APIB.PrePaid = uint8_t(APV.DefaultPayType - 1);
        ApplyPayType(window, form);
    }
    rt::Control& tax = window.control("?CalcTax");
    // The company's GST rate goes before the vendor's own sales-tax rate. With neither there is
    // nothing to calculate and the button is hidden.
    if (SYS.VATaxPercent != 0) {
        tax.text = "Calculate taxes";
        tax.hidden = false;
    } else if (APV.DefaultTax != 0) {
        tax.text = SalesTaxButtonText(APV.DefaultTax);
        tax.hidden = false;
    } else {
        tax.hidden = true;
    }
    window.display();
    return true;
}

}  // namespace vlmap
