/*
 * Reads the ids of the invoices that may be voided and tags from them; both tag commands read the
 * list afresh, so neither depends on what a browse has loaded.
 */
#include "vlmap/voids/invoice_void_tags.h"

#include <algorithm>

#include "runtime/store/view.h"
#include "vlmap/frame/row_reads.h"
#include "vlmap/frame/tag_queue.h"
#include "suite/data/invoice_files.h"

namespace vlmap {

std::vector<uint32_t> VoidableInvoiceIds() {
    std::vector<uint32_t> ids;
    rt::File<APINVRecord> invoices(APINVDeclaration(), "VOIDABLEAPINV", "API");
    if (invoices.OPEN() != 0) return ids;
    {
        // The block ends the view's life before its file is closed.
        rt::View view(invoices);
        view.order(invoices.key("KEYPAYSTATUSFLAG"))
            .range("API:PayStatusFlag", rt::FilterValue(std::string("O")))
            .filter(kVoidableFilter)
            .project({"API:InvoiceID"});
        RequireRead(view.OPEN());
        RequireRead(view.SET());
        while (RowRead(view.NEXT())) ids.push_back(invoices.InvoiceID);
        view.CLOSE();
    }
    invoices.CLOSE();
    // The view runs along the pay status key, which promises no id order.
    std::sort(ids.begin(), ids.end());
    return ids;
}

void TagAllVoidable() { TagOnly(VoidableInvoiceIds()); }

void ReverseVoidableTags() { ReverseTags(VoidableInvoiceIds()); }

}  // namespace vlmap
