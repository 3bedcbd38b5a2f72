/*
 * Moves values between the run's globals and the ledger and company records. The lookups work on
 * the account in ACCOUNTFIELD, so it must be set before they are called. ReadNextNumbers comes
 * before TellUnpostedChecks, which takes its answer and shows the numbers it left in the globals.
 */
#include "vlmap/checkrun/run_settings.h"

#include <iterator>

#include "runtime/store/errors.h"
#include "runtime/text.h"
#include "runtime/window/user_port.h"
#include "suite/data/access.h"
#include "suite/data/gl_files.h"
#include "suite/data/globals.h"
#include "suite/data/system_files.h"
#include "vlmap/checkforms/services.h"
#include "vlmap/checkrun/printed_numbers.h"
#include "vlmap/checkrun/run_globals.h"
#include "vlmap/frame/company_record.h"
#include "vlmap/frame/row_reads.h"

namespace vlmap {

namespace {
// SYS:LaserPrintHeight's codes in order.
constexpr const char* kHeights[] = {"Normal", "Higher", "Lower", "Highest", "Lowest"};
}  // namespace

std::string ReadNextNumbers() {
    GLM.Account = ACCOUNTFIELD;
    // A missing account clears the record buffer, so that the numbers of a row read earlier are
    // not taken for this account.
    if (Access.GLMASTER.TryFetch(GLM.key("KEYACCOUNT")) != 0) GLM.CLEAR();
    FIRSTCHECK = GLM.NextCheckNumber;
    VOUCHERNUMBER = GLM.NextVoucherNumber;
    // Comes last because it moves on the two globals just filled.
    return SkipUnpostedNumbers();
}

void TellUnpostedChecks(const std::string& names) {
    if (names.empty()) return;
    rt::MESSAGE("A check run on account " + rt::CLIP(ACCOUNTFIELD.str()) +
                    " printed these checks and was never posted:||" + names +
                    "||Their numbers are not used again: the first check is now " + FIRSTCHECK.value().toText(0) +
                    " and the first voucher " + VOUCHERNUMBER.value().toText(0) + ".",
                "Checks Printed, Not Posted", rt::Icon::Information);
}

rt::Decimal CheckingBalance() {
    GLF.CLEAR();
    // The key runs from the highest period down, so the first row read is the wanted one; with no
    // period on file the balance is 0.
    if (GLF.SET(GLF.key("KEYFISCALPERIODDOWN")) != 0 || GLF.NEXT() != 0) return rt::Decimal();
    GLBAL.Account = ACCOUNTFIELD;
    GLBAL.FiscalPeriod = GLF.FiscalPeriod;
    if (Access.GLBAL.TryFetch(GLBAL.key("KEYACCOUNTFP")) != 0) return rt::Decimal();
    return GLBAL.Balance;
}

std::string PrintHeightName(uint8_t code) { return code < std::size(kHeights) ? kHeights[code] : ""; }

void StorePrintHeight() {
    for (uint8_t code = 0; code < std::size(kHeights); ++code) {
        // The index is the stored code: "Lower" is found at 2 and saved as 2. A text that matches
        // no name ends the loop with nothing written.
        if (PRINTHEIGHT != kHeights[code]) continue;
        SYS.CLEAR();
        if (!ReadCompanyRecord(" Getting Systems")) return;
        if (SYS.LaserPrintHeight == code) return;
        SYS.LaserPrintHeight = code;
        if (SYS.PUT() != 0) rt::MESSAGE(rt::CLIP(rt::ERROR()) + " Saving Systems");
        return;
    }
}

bool AcceptCheckNumber(const std::string& number) {
    bool posted = false;
    GLT.CLEAR();
    GLT.CheckNo = number;
    const rt::KeyRef key = GLT.key("KEYCHECKNO");
    if (GLT.SET(key, key) == 0)
        while (!posted && RowRead(GLT.NEXT()) && rt::CLIP(GLT.CheckNo.str()) == number) posted = GLT.Account == ACCOUNTFIELD;
    // "No" is the first button, so only answer 2, "Yes", accepts a number already posted.
    return !posted || rt::MESSAGE("Check Number " + number + " for account " + rt::CLIP(ACCOUNTFIELD.str()) +
                                      " has already been posted.  Are you sure you want to use this check number?",
                                  "Duplicate Check Number Warning", rt::Icon::Exclamation, "&No|&Yes") == 2;
}

}  // namespace vlmap
