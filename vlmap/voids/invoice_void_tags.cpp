#include "vlmap/voids/invoice_void_tags.h"

#include <algorithm>

#include "runtime/store/view.h"
#include "suite/data/globals_queues.h"
#include "suite/data/invoice_files.h"

namespace vlmap {

namespace {

const rt::QueueOrder<TAGQUERow> kAscending{rt::ascending<&TAGQUERow::TAGQUE>};

// Replaces the tags with `ids` (ascending).
void tagOnly(const std::vector<uint32_t>& ids) {
    TAGQUE.free();
    for (uint32_t id : ids) {
        TAGQUE.TAGQUE = id;
        TAGQUE.add();
    }
    TAGQUE.sort(kAscending);
}

}  // namespace

std::vector<uint32_t> VoidableInvoiceIds() {
    std::vector<uint32_t> ids;
    rt::File<APINVRecord> invoices(APINVDeclaration(), "VOIDABLEAPINV", "API");
    if (invoices.OPEN() != 0) return ids;
    {
        rt::View view(invoices);
        view.order(invoices.key("KEYPAYSTATUSFLAG"))
            .range("API:PayStatusFlag", rt::FilterValue(std::string("O")))
            .filter(kVoidableFilter)
            .project({"API:InvoiceID"});
        if (view.OPEN() == 0 && view.SET() == 0)
            while (view.NEXT() == 0) ids.push_back(invoices.InvoiceID);
        view.CLOSE();
    }
    invoices.CLOSE();
    std::sort(ids.begin(), ids.end());
    return ids;
}

bool IsTagged(uint32_t invoice) {
    TAGQUE.TAGQUE = invoice;
    return TAGQUE.get(kAscending);
}

void SetTag(uint32_t invoice, bool on) {
    if (IsTagged(invoice) == on) return;
    if (!on) {
        (void)TAGQUE.remove();
        return;
    }
    TAGQUE.TAGQUE = invoice;
    TAGQUE.add(kAscending);
}

void TagAllVoidable() { tagOnly(VoidableInvoiceIds()); }

void ReverseVoidableTags() {
    std::vector<uint32_t> untagged;
    for (uint32_t id : VoidableInvoiceIds())
        if (!IsTagged(id)) untagged.push_back(id);
    tagOnly(untagged);
}

}  // namespace vlmap
