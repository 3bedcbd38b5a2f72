#include "suite/misc/posting/invoice_ledger.h"

#include <string_view>

#include "suite/misc/posting/posting_files.h"

namespace suite {

namespace {

constexpr std::string_view CostTypes = "LMSEGB";

// How the invoice's ledger lines are described: its description, or its number.
std::string invoiceText(const InvoiceFields& invoice) {
    if (!invoice.Description.empty()) return invoice.Description.str();
    return "Invoice " + invoice.InvoiceNo.str();
}

// The account a backcharge is credited to: a job's cost on open jobs of the
// cost type its cost code ends in, else the account given.
std::string backchargeAccount(const InvoiceFields& invoice, const CompanyAccounts& accounts) {
    if (invoice.BackChargeAccountType == "Job") return jobCostAccount(accounts, invoice.BackChargeAccount.str());
    return std::string(rt::cutChars(invoice.BackChargeAccount.str(), 12));
}

// The account an insurance surcharge is credited to: the invoice's own; else
// the backcharge's when that is a G/L account; else, as a backcharge to the
// job, the cost on open jobs of the cost type the invoice's cost code ends
// in, so the job bears the subcontract net of what was withheld.
std::string surchargeAccount(const InvoiceFields& invoice, const CompanyAccounts& accounts) {
    if (!invoice.WCSurchargeAccount.str().empty()) return invoice.WCSurchargeAccount.str();
    if (invoice.BackChargeAccountType == "G/L Account") return backchargeAccount(invoice, accounts);
    return jobCostAccount(accounts, invoice.CostCode.str());
}

// A subcontract invoice without lines books its header's figures.
bool postsFromHeader(const InvoiceFields& invoice, const std::vector<InvoiceLineFields>& lines) {
    return invoice.Type == "S" && lines.empty();
}

// What a subcontract bills before its backcharges come off.
rt::Decimal gross(const InvoiceFields& invoice) {
    return invoice.ApprovedAmount.value() + invoice.BackCharged.value() + invoice.WCSurchargeAmount.value();
}

}  // namespace

CompanyAccounts companyAccounts() {
    CompanyAccounts accounts;
    post::System.SET();
    if (post::System.NEXT() != 0) return accounts;
    const SYSTEMSRecord& s = post::System;
    accounts.payables = s.APAccount.str();
    accounts.subcontractsPayable = s.SPAccount.str();
    accounts.retentionPayable = s.RetentionPayableAccount.str();
    accounts.discount = s.DiscountAccount.str();
    const rt::Text<12>* byLetter[] = {&s.LaborCostAccount,     &s.MaterialCostAccount, &s.SubcontractCostAccount,
                                      &s.EquipmentCostAccount, &s.GeneralCostAccount,  &s.BurdenCostAccount};
    for (std::size_t i = 0; i < CostTypes.size(); ++i) accounts.jobCost[i] = byLetter[i]->str();
    return accounts;
}

std::string jobCostAccount(const CompanyAccounts& accounts, const std::string& costCode) {
    if (costCode.empty()) return {};
    std::size_t letter = CostTypes.find(costCode.back());
    return letter == std::string_view::npos ? std::string() : accounts.jobCost[letter];
}

std::string payablesAccount(const InvoiceFields& invoice, const std::string& apAccount, const std::string& spAccount,
                            const CompanyAccounts& accounts) {
    return payablesAccount(invoice.Type.str(), apAccount, spAccount, accounts);
}

std::string payablesAccount(std::string_view type, const std::string& apAccount, const std::string& spAccount,
                            const CompanyAccounts& accounts) {
    if (type == "S") return spAccount.empty() ? accounts.subcontractsPayable : spAccount;
    return apAccount.empty() ? accounts.payables : apAccount;
}

std::vector<JobCost> invoiceJobCosts(const InvoiceFields& invoice, const std::vector<InvoiceLineFields>& lines) {
    std::vector<JobCost> costs;
    for (const InvoiceLineFields& l : lines)
        if (l.DetailType == "Job") costs.push_back({l.JobID.str(), l.CostCode.str(), l.TotalAmount, l.Quantity});
    if (postsFromHeader(invoice, lines))
        costs.push_back({invoice.JobID.str(), invoice.CostCode.str(), gross(invoice), invoice.Quantity});
    return costs;
}

std::vector<LedgerLine> invoiceLedgerLines(const InvoiceFields& invoice, const std::string& payables,
                                           const std::vector<InvoiceLineFields>& lines,
                                           const CompanyAccounts& accounts) {
    const std::string text = invoiceText(invoice);
    auto line = [&](std::string account, bool debit, const rt::Decimal& amount, std::string description) {
        return LedgerLine{std::move(account), debit, amount, invoice.InvoiceDate, invoice.VendorID, {},
                          description.empty() ? text : std::move(description)};
    };
    std::vector<LedgerLine> out;
    for (const InvoiceLineFields& l : lines) {
        std::string account = l.DetailType == "Job" ? jobCostAccount(accounts, l.CostCode.str()) : l.ControlAccount.str();
        out.push_back(line(account, true, l.TotalAmount, l.Description.str()));
        if (invoice.Type == "R") out.push_back(line(accounts.retentionPayable, true, l.AmtRec, l.Description.str()));
    }
    if (postsFromHeader(invoice, lines))
        out.push_back(line(jobCostAccount(accounts, invoice.CostCode.str()), true, gross(invoice), {}));
    out.push_back(line(payables, false, invoice.ApprovedAmount.value() - invoice.Retention.value(), {}));
    out.push_back(line(accounts.retentionPayable, false, invoice.Retention, {}));
    out.push_back(line(backchargeAccount(invoice, accounts), false, invoice.BackCharged, {}));
    out.push_back(line(surchargeAccount(invoice, accounts), false, invoice.WCSurchargeAmount, {}));
    return out;
}

std::vector<LedgerLine> prepaymentLedgerLines(const InvoiceFields& invoice, const std::string& payables,
                                              const InvoicePaymentFields& payment, const CompanyAccounts& accounts) {
    const std::string text = invoiceText(invoice);
    const std::string checkNo = payment.CheckNumber.str();
    auto line = [&](std::string account, bool debit, const rt::Decimal& amount) {
        return LedgerLine{std::move(account), debit, amount, payment.PaidDate, invoice.VendorID, checkNo, text};
    };
    return {line(payment.CheckingAccount.str(), false, payment.AmountPaid.value() + payment.RetentionPaid.value()),
            line(payables, true, payment.AmountPaid.value() + payment.Discount.value()),
            line(accounts.retentionPayable, true, payment.RetentionPaid),
            line(accounts.discount, false, payment.Discount)};
}

std::vector<LedgerLine> reversed(std::vector<LedgerLine> lines) {
    for (LedgerLine& line : lines) line.debit = !line.debit;
    return lines;
}

}  // namespace suite
