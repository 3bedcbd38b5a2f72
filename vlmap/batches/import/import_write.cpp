#include "vlmap/batches/import/import_write.h"

#include <cctype>
#include <optional>
#include <unordered_map>

#include "runtime/store/errors.h"
#include "runtime/store/transaction.h"
#include "suite/data/gl_files.h"
#include "suite/data/invoice_files.h"
#include "suite/data/system_files.h"
#include "suite/data/vendor_files.h"
#include "vlmap/batches/batch_number.h"
#include "vlmap/frame/company_record.h"
#include "vlmap/frame/row_reads.h"
#include "vlmap/procedures.h"

namespace vlmap::batchio {

namespace {

struct WriteFailure {
    std::string message;
};

// Day `days` of the month after the invoice's (two after when its day is
// past the cut-off), or the invoice date plus `days` for terms "N".
rt::Date dueDate(rt::Date invoiceDate) {
    const long days = APV.DueDays.value().toInt();
    if (APV.DueType == "N") return invoiceDate + rt::Date(days);
    long month = rt::MONTH(invoiceDate) + 1;
    if (APV.DueCutoff != 0 && rt::DAY(invoiceDate) > APV.DueCutoff) ++month;
    return rt::DATE(month, days, rt::YEAR(invoiceDate));
}

// The first general-ledger account of type "V" (a card account).
std::string firstCardAccount() {
    GLM.SET();
    while (RowRead(GLM.NEXT()))
        if (GLM.AccountType == "V") return GLM.Account.str();
    return "";
}

void payment(const ImportInvoice& iq, const APBATCHRecord& batch, bool vendorFound) {
    if (iq.IQPAIDDATE == 0 && iq.IQCHECKNUMBER.str().empty()) {
        APIB.PrePaid = 0;
        return;
    }
    std::string check = iq.IQCHECKNUMBER.str();
    for (char& c : check) c = char(std::toupper(static_cast<unsigned char>(c)));
    APIB.PaidDate = iq.IQPAIDDATE;
    if (check == "CARD") {
        APIB.PrePaid = 2;
        APIB.CheckNo = "Card";
        std::string account = iq.IQCHECKINGACCOUNT.str();
        if (account.empty()) account = batch.CreditCardAccount.str();
        if (account.empty() && vendorFound) account = APV.DefaultCreditCard.str();
        if (account.empty()) account = firstCardAccount();
        APIB.CheckingAccount = account;
    } else {
        APIB.PrePaid = 1;
        APIB.CheckNo = iq.IQCHECKNUMBER.str();
        APIB.CheckingAccount = SYS.CheckingAccount.str();
    }
}

void lineKind() {
    if (!APDB.CostCode.str().empty()) {
        APDB.DetailType = "Job";
        APDB.AccountDisplay = APDB.JobID.str() + " " + APDB.CostCode.str();
    } else if (!APDB.EquipmentID.str().empty()) {
        APDB.DetailType = "Equipment";
        APDB.AccountDisplay = APDB.EquipmentID.str() + " " + APDB.CostCategory.str();
    } else {
        APDB.DetailType = "G/L Account";
        APDB.AccountDisplay = APDB.ControlAccount.str();
    }
}

std::string invoiceName(const ImportInvoice& iq) {
    return "Invoice " + iq.IQINVOICENO.str() + " of vendor " + std::to_string(iq.IQVENDORID);
}

// What a written distribution line takes from the file.
struct LineValues {
    uint32_t invoice;
    rt::Decimal quantity, unitCost, amount, tax;
    std::string job, costCode, equipment, costCategory, account, description;
};

void addLine(const ImportInvoice& iq, const LineValues& v) {
    APDB.CLEAR();
    APDB.InvoiceID = v.invoice;
    APDB.Quantity = v.quantity;
    APDB.UnitCost = v.unitCost;
    APDB.Amount = v.amount;
    APDB.TaxAmount = v.tax;
    APDB.JobID = v.job;
    APDB.CostCode = v.costCode;
    APDB.EquipmentID = v.equipment;
    APDB.CostCategory = v.costCategory;
    APDB.ControlAccount = v.account;
    APDB.Description = v.description;
    lineKind();
    APDB.Taxable = 1;
    APDB.TotalAmount = APDB.Amount.value() + APDB.TaxAmount.value();
    if (APDB.ADD() != 0)
        throw WriteFailure{"Unable to Insert APDetB.|" + invoiceName(iq) + ": " + rt::ERROR()};
}

class Importer {
public:
    Importer(const ImportPreview& preview, const APBATCHRecord& batch) : preview_(preview), batch_(batch) {
        ReadCompanyRecord();
        byInvoice_.resize(preview.invoices.size());
        std::unordered_map<uint32_t, std::size_t> index;
        for (std::size_t i = 0; i < preview.invoices.size(); ++i) index.emplace(preview.invoices[i].IQINVOICEID, i);
        for (std::size_t d = 0; d < preview.details.size(); ++d)
            if (auto found = index.find(preview.details[d].DQINVOICEID); found != index.end())
                byInvoice_[found->second].push_back(d);
    }

    void run(ImportOutcome& outcome) {
        for (std::size_t i = 0; i < preview_.invoices.size(); ++i) {
            try {
                writeInvoice(preview_.invoices[i], byInvoice_[i]);
            } catch (const rt::DecimalError& e) {  // a total too large for its field
                throw WriteFailure{"Unable to Insert APInvB.|" + invoiceName(preview_.invoices[i]) + ": " + e.what()};
            }
            ++outcome.invoices;
            outcome.lines += preview_.source.fileType == 2 ? 1 : int(byInvoice_[i].size());
        }
    }

private:
    // The vendor into the APVENDOR buffer (cleared when there is none); each
    // vendor is read from the file once.
    bool readVendor(uint32_t id) {
        auto known = vendors_.find(id);
        if (known == vendors_.end()) {
            APV.VendorID = id;
            std::optional<APVENDORRecord> found;
            if (id != 0 && APV.GET(APV.key("KEYVENDORID")) == 0) found = APV;
            known = vendors_.emplace(id, std::move(found)).first;
        }
        if (!known->second) {
            APV.CLEAR();
            return false;
        }
        static_cast<APVENDORRecord&>(APV) = *known->second;
        return true;
    }

    void writeInvoice(const ImportInvoice& iq, const std::vector<std::size_t>& lines) {
        const bool oneRecord = preview_.source.fileType == 2;
        rt::Decimal preTax;
        for (std::size_t d : lines) preTax += preview_.details[d].DQAMOUNT.value();
        rt::Decimal total = iq.IQAPPROVEDAMOUNT.value();
        if (oneRecord) preTax = total - iq.IQTAX.value();
        else if (!lines.empty()) total = preTax + iq.IQTAX.value();

        const bool vendorFound = readVendor(iq.IQVENDORID);

        APIB.CLEAR();
        APIB.BatchNo = BatchNoText(batch_.BatchID);
        APIB.EnterDate = rt::TODAY();
        APIB.VendorID = iq.IQVENDORID;
        APIB.Type = iq.IQTYPE.str();
        APIB.InvoiceNo = iq.IQINVOICENO.str();
        APIB.InvoiceDate = iq.IQINVOICEDATE ? iq.IQINVOICEDATE : rt::TODAY();
        APIB.PayStatusFlag = "O";
        payment(iq, batch_, vendorFound);
        APIB.APAccount = APV.APAccount.str().empty() ? SYS.APAccount.str() : APV.APAccount.str();
        APIB.SPAccount = APV.SPAccount.str().empty() ? SYS.SPAccount.str() : APV.SPAccount.str();
        APIB.DueDate = iq.IQDUEDATE ? iq.IQDUEDATE : vendorFound ? dueDate(APIB.InvoiceDate) : APIB.InvoiceDate;
        APIB.JobID = iq.IQJOBID.str();
        APIB.CostCode = iq.IQCOSTCODE.str();
        APIB.Quantity = iq.IQQUANTITY.value();
        APIB.Tax = iq.IQTAX.value();
        APIB.Discount = iq.IQDISCOUNT.value();
        APIB.Retention = iq.IQRETENTION.value();
        APIB.DiscountExpires = iq.IQDISCOUNTEXPIRES;
        APIB.Description = iq.IQDESCRIPTION.str();
        APIB.PurchaseOrderID = iq.IQPURCHASEORDERID.str();
        APIB.ApprovedAmount = total;
        if (oneRecord || !lines.empty()) APIB.PreTaxAmount = preTax;
        if (APIB.ADD() != 0) throw WriteFailure{"Unable to Insert APInvB.|" + invoiceName(iq) + ": " + rt::ERROR()};
        const uint32_t id = APIB.InvoiceID;

        writeLines(iq, lines, id, preTax);
        if (APIB.PrePaid == 0) return;
        // A paid invoice gets its payment rows as the forms' save writes them.
        APIB.InvoiceID = id;
        if (APIB.GET(APIB.key("KEYINVOICEID")) != 0)
            throw WriteFailure{"Unable to Insert APInvB.|" + invoiceName(iq) + ": " + rt::ERROR()};
        RunProcedure("RebuildInvoicePaymentRows");
        if (APIB.PUT() != 0) throw WriteFailure{"Unable to Insert APInvB.|" + invoiceName(iq) + ": " + rt::ERROR()};
    }

    void writeLines(const ImportInvoice& iq, const std::vector<std::size_t>& lines, uint32_t id,
                    const rt::Decimal& preTax) {
        if (preview_.source.fileType == 2)
            return addLine(iq, {id, iq.IQQUANTITY, iq.IQUNITCOST, preTax, iq.IQTAX, iq.IQJOBID.str(),
                                iq.IQCOSTCODE.str(), iq.IQEQUIPMENTID.str(), iq.IQCOSTCATEGORY.str(),
                                iq.IQGLACCOUNT.str(), iq.IQDESCRIPTION.str()});
        rt::Decimal left = iq.IQTAX.value();
        for (std::size_t n = 0; n < lines.size(); ++n) {
            const ImportDetail& dq = preview_.details[lines[n]];
            rt::Decimal tax;
            if (n + 1 == lines.size()) tax = left;
            else if (!preTax.isZero()) tax = (iq.IQTAX.value() * dq.DQAMOUNT.value() / preTax).rounded(2);
            left -= tax;
            addLine(iq, {id, dq.DQQUANTITY, dq.DQUNITCOST, dq.DQAMOUNT, tax, dq.DQJOBID.str(), dq.DQCOSTCODE.str(),
                         dq.DQEQUIPMENTID.str(), dq.DQCOSTCATEGORY.str(), dq.DQGLACCOUNT.str(),
                         dq.DQDESCRIPTION.str()});
        }
    }

    const ImportPreview& preview_;
    const APBATCHRecord& batch_;
    std::vector<std::vector<std::size_t>> byInvoice_;  // the detail entries of each invoice, in file order
    std::unordered_map<uint32_t, std::optional<APVENDORRecord>> vendors_;
};

}  // namespace

ImportOutcome importIntoBatch(const ImportPreview& preview, const APBATCHRecord& batch) {
    ImportOutcome outcome;
    if (!rt::LOGOUT(5, {APIB, APDB, APIPB, APDPB})) {
        outcome.message = "The invoice files are in use by another user.  Nothing was imported; please try again.";
        return outcome;
    }
    try {
        rt::WriteGroup group;
        Importer(preview, batch).run(outcome);
        // The invoices and the transaction's end in one write.
        if (rt::COMMIT() != 0) throw WriteFailure{"Unable to Insert APInvB.|" + rt::ERROR()};
        outcome.written = true;
    } catch (const WriteFailure& failure) {
        rt::ROLLBACK();
        outcome = ImportOutcome{.message = failure.message};
    } catch (...) {
        rt::ROLLBACK();
        throw;
    }
    return outcome;
}

}  // namespace vlmap::batchio
