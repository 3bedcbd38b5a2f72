#pragma once
// The proof list's data pass, apart from its pages: the invoices of the
// tagged batches (TAGQUE) that the proof format in the APLIMITS buffer
// selects, in the format's order, and the checks the format asks for on
// them. The files (LIMLIST, APBATCH, APINVB, APIBALIAS, APINV, APVENDOR,
// JCHEADER, JCCOST) are open.

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "runtime/decimal.h"
#include "runtime/text.h"
#include "suite/data/invoice_files.h"

namespace vlmap::reports {

// One invoice to print, with its vendor's name, its place in its batch and
// its batch's description.
struct ProofRow {
    std::string vendorName;
    std::uint32_t vendor = 0;
    int entry = 0;
    std::uint32_t reference = 0;
    std::string batchId;
    std::string batchDescription;
};

// The vendor in APV's buffer; blank when it is not on file.
void ReadProofVendor(std::uint32_t vendor);

// The selected invoices of the tagged batches, in tag order, then ordered
// by entry ('E', the batches interleaved) or vendor name ('V').
std::vector<ProofRow> SelectProofRows();

// The duplicate and overpayment checks of one run. Each vendor's batch and
// posted invoices, and each job's cost lines, are read once a run.
class ProofChecks {
public:
    // The findings on `invoice` among its vendor's batch and posted
    // invoices: equal numbers and equal amounts, as the format asks.
    std::vector<std::string> Duplicates(const APINVBRecord& invoice);
    // The note when `amount` on a cost code of `job` would take it over its
    // budget, else empty; with `subcontracts` only a subcontract code ('S'
    // in the code's last place) is checked.
    std::string Overpayment(const std::string& job, const rt::Text<14>& code, const rt::Decimal& amount,
                            bool subcontracts);
    // A subcontract invoice: its amount added to what the run has seen on
    // its job and cost code, and the note of that sum.
    std::string SubcontractOverpayment(const APINVBRecord& invoice);

private:
    struct Known {
        std::uint32_t id = 0;
        std::string number;
        rt::Decimal amount;
        bool posted = false;
        int period = 0;
        std::string batch;  // of an unposted batch invoice
    };
    struct VendorInvoices {
        std::vector<Known> batches, posted;
    };
    struct CostLine {
        std::string mask;
        rt::Decimal budget, toDate;
    };

    const VendorInvoices& invoicesOf(std::uint32_t vendor);
    const std::vector<CostLine>& costLines(const std::string& job);

    std::map<std::pair<std::string, std::string>, rt::Decimal> subcontracts_;
    std::map<std::uint32_t, VendorInvoices> vendorInvoices_;
    std::map<std::string, std::vector<CostLine>> costLines_;
};

}  // namespace vlmap::reports
