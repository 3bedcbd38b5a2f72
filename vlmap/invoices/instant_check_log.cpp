/*
 * Composes the line that records a printed instant check and adds it to the posting log.
 * LogInstantCheck opens the co-payee file first, because InstantCheckLogText looks the co-payee's
 * name up there, and then hands the finished text to AddPostLogRow under the code "C".
 */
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
#include "vlmap/frame/post_log.h"
#include "vlmap/frame/procedure_files.h"

namespace vlmap {

std::string InstantCheckLogText(const APINVBRecord& invoice, const APVENDORRecord& vendor, uint32_t coPayee,
                                const InstantCheckTexts& texts) {
    std::string text = "InstantCheck(AP)" + std::string(texts.logAmount) +
                       rt::CLIP(EDITCURRENCY(invoice.ApprovedAmount, "Amount", "")) + "  Payee: (" +
                       std::to_string(vendor.VendorID) + ")" + rt::CLIP(vendor.VendorName.str());
    if (texts.logCoPayee && coPayee != 0) {
        // The co-payee is read into APVA, a buffer of its own, so a `vendor` handed in from
        // another vendor buffer keeps its values. A co-payee that isn't found simply adds nothing.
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
    // The cut takes the end of the line, where the description stands, so a long description is
    // shortened before the payee or check number suffers.
    return std::string(rt::cutChars(text, 256));
}

void LogInstantCheck(const APINVBRecord& invoice, const APVENDORRecord& vendor, uint32_t coPayee,
                     const InstantCheckTexts& texts) {
    ProcedureFiles files;
    files.Add(Access.APVENDORALIAS);
    if (files.Open()) AddPostLogRow("C", InstantCheckLogText(invoice, vendor, coPayee, texts));
}

}  // namespace vlmap
