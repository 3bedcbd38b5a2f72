/*
 * Works out the values and tests of an invoice line from its arguments alone: nothing is read from
 * the store, shown or remembered, so the functions can be called in any order. Text arguments are
 * mostly clipped first, so trailing blanks don't count towards a length. The two cost-code
 * functions share one helper and differ only in the letters they pass it, and the three tax
 * functions must agree on one set of codes.
 */
#include "vlmap/invoices/detail_rules.h"

#include "runtime/text.h"
#include "suite/data/invoice_files.h"
#include "suite/data/system_files.h"

namespace vlmap {

namespace {

// With a length of 6, "01500" is filled to "015000" and gets `shortLetter`, "015000" gets
// `fullLetter`, and "0150003" becomes "015000S". Length is counted in characters, not bytes.
std::string completeCode(std::string_view typed, int costCodeLen, const char* fullLetter, const char* shortLetter) {
    std::string code = rt::CLIP(typed);
    const int length = int(rt::charCount(code));
    if (length == 0) return code;
    if (length == costCodeLen) return code + fullLetter;
    if (length == costCodeLen + 1) {
        // The two strings pair up by position, so they must stay equally long and in step.
        static constexpr std::string_view keypad = "123.69", letters = "LMSEGB";
        if (std::size_t at = keypad.find(code.back()); at != std::string_view::npos) code.back() = letters[at];
        return code;
    }
    if (length < costCodeLen) return code + std::string(std::size_t(costCodeLen - length), '0') + shortLetter;
    return code;
}

}  // namespace

std::string CompleteCostCode(std::string_view typed, int costCodeLen, bool subcontractor) {
    return completeCode(typed, costCodeLen, subcontractor ? "S" : "M", "M");
}

std::string CompleteSubcontractCode(std::string_view typed, int costCodeLen) {
    return completeCode(typed, costCodeLen, "S", "S");
}

// "12" with a length of 5 becomes "12000"; a blank id stays blank instead of turning into a job of
// zeros.
std::string ZeroFillJob(std::string_view job, int jobIdLen) {
    std::string id = rt::CLIP(job);
    const int length = int(rt::charCount(id));
    if (length > 0 && length < jobIdLen) id += std::string(std::size_t(jobIdLen - length), '0');
    return id;
}

rt::Decimal LineAmount(const rt::Decimal& quantity, const rt::Decimal& unitCost) {
    return (quantity * unitCost).rounded(2);
}

// The serial test must come before the plain inventory one, which would otherwise take serialized
// items too. Any other type shows its control account.
std::string AccountDisplay(const APDETBRecord& line, std::string_view serialText) {
    const std::string type = line.DetailType.str();
    std::string text;
    if (type == "Job")
        text = rt::CLIP(line.JobID.str()) + " " + rt::CLIP(line.CostCode.str());
    else if (type == "Equipment")
        text = rt::CLIP(line.EquipmentID.str()) + " " + rt::CLIP(line.CostCategory.str());
    else if (type == "Inventory" && line.SerialID != 0)
        text = rt::CLIP(line.ItemID.str()) + "  SN: " + rt::CLIP(serialText);
    else if (type == "Inventory")
        text = rt::CLIP(line.ItemID.str()) + "  " + rt::CLIP(line.LocationID.str()) + "   " + line.BinID.str();
    else
        text = line.ControlAccount.str();
    return std::string(rt::cutChars(text, 26));
}

std::optional<ControlAccount> ControlAccountOf(std::string_view account, const SYSTEMSRecord& c) {
    const std::string wanted = rt::CLIP(account);
    if (wanted.empty()) return std::nullopt;
    // The table refers to the company record's fields without copying them. Its order decides when
    // one account fills several roles.
    const struct {
        const rt::Text<12>& account;
        ControlAccount control;
    } accounts[] = {
        {c.APAccount, {"Accounts Payable", "Accounts Payable Ledger"}},
        {c.SPAccount, {"Subcontracts Payable", "Accounts Payable Ledger"}},
        {c.RetentionPayableAccount, {"Retention Payable", "Accounts Payable Ledger"}},
        {c.ARAccount, {"Accounts Receivable", "Accounts Receivable Ledger"}},
        {c.RetentionReceivableAccount, {"Retention Receivable", "Accounts Receivable Ledger"}},
        {c.LaborCostAccount, {"Labor Costs on Open Jobs", "Job Cost Ledger"}},
        {c.MaterialCostAccount, {"Material Costs on Open Jobs", "Job Cost Ledger"}},
        {c.SubcontractCostAccount, {"Subcontract Costs on Open Jobs", "Job Cost Ledger"}},
        {c.EquipmentCostAccount, {"Equipment Costs on Open Jobs", "Job Cost Ledger"}},
        {c.GeneralCostAccount, {"General Costs on Open Jobs", "Job Cost Ledger"}},
        {c.BurdenCostAccount, {"Burden Costs on Open Jobs", "Job Cost Ledger"}},
        {c.JobIncomeAccount, {"Job Income on Open Jobs", "Job Cost Ledger"}},
    };
    for (const auto& a : accounts)
        if (a.account.str() == wanted) return a.control;
    return std::nullopt;
}

bool OverBudget(const rt::Decimal& budget, const rt::Decimal& costToDate, const rt::Decimal& amount) {
    return !budget.isZero() && costToDate + amount > budget;
}

// Both taxes are tested first, since either single test would also hold then.
uint8_t CanadianTaxable(bool gst, bool pst) { return gst && pst ? 1 : gst ? 2 : pst ? 3 : 0; }
bool SubjectToGST(uint8_t taxable) { return taxable == 1 || taxable == 2; }
bool SubjectToPST(uint8_t taxable) { return taxable == 1 || taxable == 3; }

}  // namespace vlmap
