#pragma once
// The rules of an invoice line that need no window: cost-code completion,
// the amount, the account display, the company's control accounts, the
// over-budget test and the Canadian tax coding.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/decimal.h"

struct APDETBRecord;
struct SYSTEMSRecord;

namespace vlmap {

// A cost code as typed, completed with its cost-type letter by its clipped
// length L against `costCodeLen`: L = costCodeLen gets "S" for a
// subcontractor's invoice, else "M"; L = costCodeLen + 1 turns a last "1",
// "2", "3", ".", "6" or "9" (the keypad) into "L", "M", "S", "E", "G" or "B";
// a shorter code is filled with "0" and gets "M". Blank and longer codes,
// and other last characters, stay.
std::string CompleteCostCode(std::string_view typed, int costCodeLen, bool subcontractor);
// A subcontract's cost code as typed: as above, with "S" for the code of
// full length and for a shorter one alike.
std::string CompleteSubcontractCode(std::string_view typed, int costCodeLen);

// A job id shorter than `jobIdLen` filled with "0" on the right.
std::string ZeroFillJob(std::string_view job, int jobIdLen);

// Quantity × unit cost, rounded half away from zero to the cent.
rt::Decimal LineAmount(const rt::Decimal& quantity, const rt::Decimal& unitCost);

// The line's distribution as text, at most 26 characters. `serialText` is
// the serial number of a serialized item's line, empty otherwise.
std::string AccountDisplay(const APDETBRecord& line, std::string_view serialText);

// The company's control account the account is, first in the order
// payables, subcontracts payable, retention payable, receivables, retention
// receivable, the cost accounts on open jobs and job income; blank accounts
// never match.
struct ControlAccount {
    const char* description;
    const char* ledger;
};
std::optional<ControlAccount> ControlAccountOf(std::string_view account, const SYSTEMSRecord& company);

// Would the amount take the cost code over its budget? Never with a budget
// of 0.
bool OverBudget(const rt::Decimal& budget, const rt::Decimal& costToDate, const rt::Decimal& amount);

// The Canadian coding of APDB:Taxable: 1 both, 2 GST only, 3 PST only, 0
// neither; and back.
uint8_t CanadianTaxable(bool gst, bool pst);
bool SubjectToGST(uint8_t taxable);
bool SubjectToPST(uint8_t taxable);

}  // namespace vlmap
