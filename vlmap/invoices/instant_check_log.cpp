#include "vlmap/invoices/instant_check_log.h"

#include <algorithm>

#include "runtime/picture.h"
#include "runtime/store/errors.h"
#include "runtime/text.h"
#include "runtime/window/user_port.h"
#include "suite/data/access.h"
#include "suite/data/globals.h"
#include "suite/data/invoice_files.h"
#include "suite/data/system_files.h"
#include "suite/data/vendor_files.h"
#include "suite/misc/field_editors.h"
#include "vlmap/frame/procedure_files.h"

namespace vlmap {

std::string InstantCheckLogText(const APINVBRecord& invoice, const APVENDORRecord& vendor, uint32_t coPayee,
                                const InstantCheckTexts& texts) {
    std::string text = "InstantCheck(AP)" + std::string(texts.logAmount) +
                       rt::CLIP(EDITCURRENCY(invoice.ApprovedAmount, "Amount", "")) + "  Payee: (" +
                       std::to_string(vendor.VendorID) + ")" + rt::CLIP(vendor.VendorName.str());
    if (texts.logCoPayee && coPayee != 0) {
        APVA.CLEAR();
        APVA.VendorID = coPayee;
        if (Access.APVENDORALIAS.TryFetch(APVA.key("KEYVENDORID")) == 0)
            text += " AND (" + std::to_string(coPayee) + ")" + rt::CLIP(APVA.VendorName.str());
    }
    text += texts.logCheckNo + rt::CLIP(invoice.CheckNo.str()) + texts.logDate +
            rt::FORMAT(static_cast<long long>(invoice.PaidDate), "@d1") + texts.logAccount +
            rt::CLIP(invoice.CheckingAccount.str());
    if (!invoice.InvoiceNo.empty()) text += "  Inv #: " + rt::CLIP(invoice.InvoiceNo.str());
    if (!invoice.Description.empty()) text += "  Inv Desc: " + rt::CLIP(invoice.Description.str());
    return text.substr(0, 256);
}

void LogInstantCheck(const APINVBRecord& invoice, const APVENDORRecord& vendor, uint32_t coPayee,
                     const InstantCheckTexts& texts) {
    ProcedureFiles files;
    files.Add(Access.APVENDORALIAS);
    if (files.Open()) AddPostLogRow("C", InstantCheckLogText(invoice, vendor, coPayee, texts));
}

void AddPostLogRow(const std::string& kind, const std::string& text) {
    ProcedureFiles files;
    files.Add(Access.POSTLOG);
    files.Add(Access.NETUSER);
    files.Add(Access.SYSTEMS);
    files.Add(Access.CONTROL);
    if (!files.Open()) return;
    // A number that cannot be drawn now is drawn again by the insert: the
    // row is still tried, so the instant check is not left out of the log.
    if (Access.POSTLOG.TryPrimeAutoInc() != 0) rt::MESSAGE(rt::CLIP(rt::ERROR()) + " Autoincrementing PostLog");
    PLOG.Kind = kind;
    PLOG.Text = text;
    PLOG.UserID = USERID().str();
    PLOG.Date = rt::TODAY();
    PLOG.Time = rt::CLOCK();
    PLOG.Users = uint8_t(std::min<long long>(NET.RECORDS(), 255));
    PLOG.Reserved = "";
    PLOG.Number = 0;
    SYS.SET();
    if (SYS.NEXT() != 0) SYS.CLEAR();
    CTRL.SET();
    if (CTRL.NEXT() != 0) CTRL.CLEAR();
    PLOG.Amount = SYS.PostLogAmount.value();
    PLOG.ControlText = rt::SUB(CTRL.PostLogText.str(), 1, 20);
    PLOG.CompanyDate = SYS.PostLogDate;
    if (Access.POSTLOG.TryInsert() != 0) rt::MESSAGE(rt::CLIP(rt::ERROR()) + " Inserting PostLog");
}

}  // namespace vlmap
