#pragma once
// What the 1099 procedures hand to each other: the year worked on, the
// alignment switch, the forms' totals, counts and marks for the 1096, and
// the saved "1099 Limits" record with its fields by meaning.
//
// The hand-over values are each thread's own, as REPORTFILTER and TAGQUE
// are: two users printing 1099s at once never mix their totals. The
// electronic-filing dialog's values are kept once for the module, each read
// and write under a lock.

#include <cstdint>
#include <string>

#include "runtime/decimal.h"
#include "runtime/text.h"
#include "suite/data/report_files.h"
#include "suite/data/shared_value.h"

namespace vlmap::tax1099 {

// ---- Per thread --------------------------------------------------------------

extern thread_local std::int16_t ModYear;      // the 1099 year worked on
extern thread_local std::uint8_t ModAlignment; // 1 while sample forms are printed
extern thread_local std::uint16_t RecalcYear;  // the year of RecalcYTD

// What the form runs leave for the 1096: boxes 1 to 14 summed over the forms
// printed, the forms counted, "X" once one was printed.
extern thread_local rt::Dec<15, 2> MISCTOTAL;
extern thread_local std::uint16_t MISCCOUNT;
extern thread_local rt::Text<1> MISCPRINTED;
extern thread_local rt::Dec<15, 2> INTTOTAL;
extern thread_local std::uint16_t INTCOUNT;
extern thread_local rt::Text<1> INTPRINTED;
extern thread_local std::uint16_t COUNT1099;  // box 3 of the 1096 printed
extern thread_local rt::Dec<15, 2> TOTAL1099; // box 5 of the 1096 printed
// The 1096 forms to print: 'B' both (MISC first), 'M' MISC only, 'I' INT only.
extern thread_local char WHICH1096;

// The 1099 year a window opens on: this year from October, else last year.
std::int16_t DefaultTaxYear(std::int32_t today);

// ---- The electronic-filing dialog's values (module-wide) -----------------------

extern suite::Shared<std::uint16_t> TaxYear;
extern suite::Shared<rt::Text<5>> TransmitterCode;
extern suite::Shared<rt::Text<40>> ContactName;
extern suite::Shared<rt::Text<50>> ContactEmail;
extern suite::Shared<rt::Text<20>> TargetFilename;
extern suite::Shared<rt::Text<250>> TargetFolder;

// ---- The saved settings ----------------------------------------------------------

inline constexpr const char* kLimits1099 = "1099 Limits";

// Which forms a run prints (APL:PayStatusAsOf).
enum class FormChoice : std::uint8_t { Both = 0, MiscOnly = 1, IntOnly = 2, Neither = 3 };

// The settings record's fields by meaning, on the calling thread's APLIMITS
// buffer.
struct Limits1099 {
    static rt::Text<2>& payerState() { return APL.ReportFormat; }
    static rt::Text<50>& stateTaxID() { return APL.NameFrom; }
    static std::uint8_t& maskRecipientID() { return APL.PayStatusUnposted; }
    static std::uint8_t& blankPaper() { return APL.Overpayments; }  // 0 preprinted, 1 blank paper
    static std::uint8_t& includeInstructions() { return APL.SelectedRef; }
    static rt::Text<1>& printOrder() { return APL.InvoicePrintOrder; }  // 'N' number, 'A' name
    static FormChoice forms() { return static_cast<FormChoice>(APL.PayStatusAsOf); }
    static void setForms(bool misc, bool interest);
    static bool printsMisc() { return APL.PayStatusAsOf == 0 || APL.PayStatusAsOf == 1; }
    static bool printsInt() { return APL.PayStatusAsOf == 0 || APL.PayStatusAsOf == 2; }
    static rt::Text<10>& miscHeight() { return APL.JobFrom; }
    static std::int32_t& miscSpacing() { return APL.BarColor; }
    static rt::Text<10>& intHeight() { return APL.JobTo; }
    static std::int32_t intSpacing() { return static_cast<std::int32_t>(rt::Decimal(APL.RefTo).toInt()); }
    static void setIntSpacing(std::int32_t v) { APL.RefTo = rt::Decimal(static_cast<long long>(v)); }
    static std::uint8_t& print1096() { return APL.PayStatusPaid; }
    static std::uint8_t& finalReturn() { return APL.DuplicateNumber; }
    static rt::Text<50>& height1096() { return APL.NameTo; }
    // The 1096's check-box nudge in tenths of an inch.
    static std::int32_t nudge() { return static_cast<std::int32_t>(rt::Decimal(APL.RefFrom).toInt()); }
    static void setNudge(std::int32_t v) { APL.RefFrom = rt::Decimal(static_cast<long long>(v)); }
    static rt::Text<250>& contactName() { return APL.LienCPFilename; }
    static rt::Text<250>& contactEmail() { return APL.LienUPFilename; }
};

// The settings record in the APLIMITS buffer: read by its report name, or
// made with the values of a new record when there is none (the payer's
// state from the company's state, its tax id from PRSTATE). A blank 1096
// height reads as "Normal". APLIMITS, SYSTEMS and PRSTATE are open; false
// after the failure was told.
bool Load1099Limits();

}  // namespace vlmap::tax1099
