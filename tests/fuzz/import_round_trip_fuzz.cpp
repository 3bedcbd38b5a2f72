// The invoice export read back by the import, over a company: one invoice
// with one distribution line, every field taken from the input, fitted to
// its field, is exported, previewed without a finding and imported into
// another batch with every exported field as it was (a line break in a
// text as a blank). The input is 26 fields cut at byte 0x1F: invoice
// number, description, job, cost code, purchase order, type, vendor,
// quantity, tax, discount, retention, invoice date, due date, discount
// expiry (day numbers); the line's quantity, unit cost, amount, job, cost
// code, equipment, cost category, account and description; then a mark
// that the file is saved with a byte-order mark and CR LF turned into LF
// (as an editor may save it), and one that the company keeps no job cost.
// The line is one the line form could save: a job line's cost code ends in
// its cost-type letter, any other line has an account; the account it
// books to is in the chart.
// Links the module (docs/testing.md says how the fuzz build does).

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <stdlib.h>

#include "fuzz_input.h"
#include "runtime/date.h"
#include "runtime/decimal.h"
#include "runtime/store/database.h"
#include "runtime/store/file.h"
#include "runtime/text.h"
#include "suite/data/equipment_files.h"
#include "suite/data/gl_files.h"
#include "suite/data/globals.h"
#include "suite/data/invoice_files.h"
#include "suite/data/jc_files.h"
#include "suite/data/system_files.h"
#include "suite/data/vendor_files.h"
#include "vlmap/batches/import/export_file.h"
#include "vlmap/batches/import/import_layout.h"
#include "vlmap/batches/import/import_preview.h"
#include "vlmap/batches/import/import_write.h"
#include "vlmap/frame/lifecycle.h"

namespace {

using namespace vlmap::batchio;

// The company's cost on open jobs, of every cost type.
constexpr const char* kJobCostAccount = "5100";

std::vector<rt::FileBase*> files() {
    return {&APB, &APIB, &APDB, &APIPB, &APDPB, &APV, &API, &JCH, &JCC, &EQC, &GLM, &SYS};
}

// The company, made once in a folder of its own: its files open, batches 1
// and 2.
const std::filesystem::path& company() {
    static const std::filesystem::path folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "vlm-import-fuzz-XXXXXX").string();
        const std::filesystem::path made = ::mkdtemp(pattern.data());
        rt::setDataFolder(made.string());
        DATAPATH = made.string();
        vlmap::LoadModule({"vlmfuzz"});
        for (rt::FileBase* f : files()) fuzz::require(f->CREATE() == 0 && f->OPEN() == 0, "the company opens");
        for (uint16_t b : {1, 2}) {
            APB.CLEAR();
            APB.BatchID = b;
            fuzz::require(APB.ADD() == 0, "a batch is added");
        }
        SYS.CLEAR();
        for (rt::Text<12>* cost : {&SYS.LaborCostAccount, &SYS.MaterialCostAccount, &SYS.SubcontractCostAccount,
                                   &SYS.EquipmentCostAccount, &SYS.GeneralCostAccount, &SYS.BurdenCostAccount})
            *cost = kJobCostAccount;
        fuzz::require(SYS.ADD() == 0, "the company row is added");
        return made;
    }();
    return folder;
}

// Empties a file between inputs (the batches stay).
void empty(rt::FileBase& file) {
    while (file.SET() == 0 && file.NEXT() == 0) file.DELETE();
}

// Printable text and line breaks, which texts hold as typed.
std::string typed(std::string_view field) {
    std::string text;
    for (char c : field)
        if ((c >= 0x20 && c < 0x7F) || c == '\r' || c == '\n') text += c;
    return text;
}

// A job or cost code: what its one-line entry takes, as it is on file.
std::string code(std::string_view field) {
    std::string text = typed(field);
    std::erase_if(text, [](char c) { return c == '\r' || c == '\n'; });
    return text;
}

// A line's cost code as the line form keeps it: ending in its cost-type
// letter, which names the account the line books to.
std::string lineCostCode(std::string_view field) {
    std::string text = code(field);
    if (text.empty()) return text;
    text = std::string(rt::cutChars(text, 13));
    if (std::string_view("LMSEGB").find(text.back()) == std::string_view::npos) text += 'M';
    return text;
}

std::string flat(std::string text) {
    for (char& c : text)
        if (c == '\r' || c == '\n') c = ' ';
    return text;
}

// A number fitted to DECIMAL(digits, places); 0 when it is none or does not fit.
rt::Decimal number(std::string_view field, int digits, int places) {
    rt::Decimal value;
    if (!rt::Decimal::tryFromText(field, value) || !value.fits(digits, places)) return rt::Decimal();
    return value.rounded(places);
}

rt::Date date(std::string_view field) {
    long day = 0;
    std::from_chars(field.data(), field.data() + field.size(), day);
    return day >= rt::kFirstDate && day <= rt::kLastDate ? rt::Date(day) : 0;
}

uint32_t id(std::string_view field) {
    uint32_t value = 0;
    std::from_chars(field.data(), field.data() + field.size(), value);
    return value;
}

// The texts of `a`, as the export writes them, are those of `b`.
template <class R>
bool sameTexts(const R& a, const R& b, auto... fields) {
    return ((rt::CLIP(flat(std::string((a.*fields).str()))) == rt::CLIP(std::string((b.*fields).str()))) && ...);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path& folder = company();
    auto in = fuzz::fields(data, size, 26);
    const bool generic = !in[25].empty();
    for (rt::FileBase* f : std::initializer_list<rt::FileBase*>{&APIB, &APDB, &APV, &JCH, &JCC, &GLM}) empty(*f);

    APIB.CLEAR();
    APIB.BatchNo = "1";
    APIB.InvoiceNo = typed(in[0]);
    APIB.Description = typed(in[1]);
    if (!generic) {
        APIB.JobID = code(in[2]);
        APIB.CostCode = code(in[3]);
        APIB.Retention = number(in[10], 15, 2);
    }
    APIB.PurchaseOrderID = typed(in[4]);
    APIB.Type = in[5].starts_with("S") && !generic ? "S" : "T";
    APIB.VendorID = std::max(1u, id(in[6]));  // vendor 0 is none: the preview lists it
    APIB.Quantity = number(in[7], 15, 2);
    APIB.Tax = number(in[8], 15, 2);
    APIB.Discount = number(in[9], 15, 2);
    APIB.InvoiceDate = date(in[11]);
    APIB.DueDate = date(in[12]);
    APIB.DiscountExpires = date(in[13]);
    APDB.CLEAR();
    APDB.Quantity = number(in[14], 15, 4);
    APDB.UnitCost = number(in[15], 31, 15);
    APDB.Amount = number(in[16], 15, 2);
    if (!generic) {
        APDB.JobID = code(in[17]);
        APDB.CostCode = lineCostCode(in[18]);
        APDB.EquipmentID = typed(in[19]);
        APDB.CostCategory = typed(in[20]);
    }
    APDB.ControlAccount = typed(in[21]);
    // A line that is not a job line books to its own account: it has one.
    const bool jobLine = !APDB.CostCode.empty();
    if (!jobLine && rt::CLIP(flat(APDB.ControlAccount.str())).empty()) APDB.ControlAccount = "5000";
    APDB.Description = typed(in[22]);
    // The invoice's total is its line and its tax, as the invoice forms keep it.
    const rt::Decimal total = APDB.Amount.value() + APIB.Tax.value();
    if (!total.fits(15, 2)) return 0;
    APIB.ApprovedAmount = total;
    fuzz::require(APIB.ADD() == 0, "the invoice is added");
    APDB.InvoiceID = APIB.InvoiceID;
    fuzz::require(APDB.ADD() == 0, "its line is added");
    const APINVBRecord invoice = APIB;
    const APDETBRecord line = APDB;

    // What the checks look up: the vendor, the job and its cost code, the
    // account the line books to.
    GLM.CLEAR();
    GLM.Account = jobLine ? std::string(kJobCostAccount) : flat(line.ControlAccount.str());
    fuzz::require(GLM.ADD() == 0, "the line's account is added");
    APV.CLEAR();
    APV.VendorID = invoice.VendorID;
    fuzz::require(APV.ADD() == 0, "the vendor is added");
    if (!rt::CLIP(invoice.JobID.str()).empty() || invoice.Type == "S") {
        JCH.CLEAR();
        JCH.JobID = invoice.JobID;
        fuzz::require(JCH.ADD() == 0, "the job is added");
        JCC.CLEAR();
        JCC.JobID = invoice.JobID;
        JCC.EntryMask = invoice.CostCode;
        fuzz::require(JCC.ADD() == 0, "the cost code is added");
    }

    const std::string file = (folder / "export.txt").string();
    const ExportOutcome exported = exportBatch(1, file, generic);
    fuzz::require(exported.problems.empty() && exported.written == 1, "the invoice is exported");
    if (!in[24].empty()) {  // saved again by an editor
        std::ifstream read(file, std::ios::binary);
        std::string bytes{std::istreambuf_iterator<char>(read), {}};
        std::string saved = "\xEF\xBB\xBF";
        for (char c : bytes)
            if (c != '\r') saved += c;
        std::ofstream(file, std::ios::binary | std::ios::trunc) << saved;
    }
    ImportSource source;
    source.dateFormat = "MM/DD/YYYY";
    source.headerFile = file;
    source.layout = builtInLayout(generic);
    const ImportPreview preview = previewImport(source, "Fuzz Co");
    fuzz::require(preview.findings.empty(), "the export previews without a finding",
                  preview.findings.empty() ? std::string() : preview.findings.front().EQDESCRIPTION.str());
    APB.BatchID = 2;
    fuzz::require(importIntoBatch(preview, APB).written, "the preview imports");

    APIB.BatchNo = "2";
    const rt::KeyRef byBatch = APIB.key("KEYBATCHNO");
    fuzz::require(APIB.SET(byBatch, byBatch) == 0 && APIB.NEXT() == 0 && APIB.BatchNo == "2", "the copy is there");
    const APINVBRecord copy = APIB;
    fuzz::require(sameTexts(invoice, copy, &InvoiceFields::InvoiceNo, &InvoiceFields::Description,
                            &InvoiceFields::JobID, &InvoiceFields::CostCode, &InvoiceFields::PurchaseOrderID),
                  "the invoice's texts come back", copy.InvoiceNo.str());
    fuzz::require(copy.Type == invoice.Type && copy.VendorID == invoice.VendorID, "type and vendor come back");
    fuzz::require(copy.Quantity.value() == invoice.Quantity.value() && copy.Tax.value() == invoice.Tax.value() &&
                      copy.Discount.value() == invoice.Discount.value() &&
                      copy.Retention.value() == invoice.Retention.value() &&
                      copy.ApprovedAmount.value() == invoice.ApprovedAmount.value(),
                  "the invoice's amounts come back", copy.ApprovedAmount.value().toText());
    fuzz::require((invoice.InvoiceDate == 0 || copy.InvoiceDate == invoice.InvoiceDate) &&
                      (invoice.DueDate == 0 || copy.DueDate == invoice.DueDate) &&
                      copy.DiscountExpires == invoice.DiscountExpires,
                  "the invoice's dates come back");
    APDB.InvoiceID = copy.InvoiceID;
    const rt::KeyRef byInvoice = APDB.key("KEYINVOICEID");
    fuzz::require(APDB.SET(byInvoice, byInvoice) == 0 && APDB.NEXT() == 0 && APDB.InvoiceID == copy.InvoiceID,
                  "the line is there");
    fuzz::require(sameTexts(line, APDETBRecord(APDB), &InvoiceLineFields::JobID, &InvoiceLineFields::CostCode,
                            &InvoiceLineFields::EquipmentID, &InvoiceLineFields::CostCategory,
                            &InvoiceLineFields::ControlAccount, &InvoiceLineFields::Description),
                  "the line's texts come back", APDB.Description.str());
    fuzz::require(APDB.Quantity.value() == line.Quantity.value() && APDB.UnitCost.value() == line.UnitCost.value() &&
                      APDB.Amount.value() == line.Amount.value(),
                  "the line's amounts come back", APDB.Amount.value().toText());
    fuzz::require(APDB.NEXT() != 0 || APDB.InvoiceID != copy.InvoiceID, "one line comes back");
    return 0;
}
