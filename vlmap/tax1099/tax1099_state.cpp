/*
 * Keeps the values that 1099 procedures pass to one another and finds or makes the single APLIMITS
 * record holding their settings. Load1099Limits leaves that record in the APL buffer, which the
 * Limits1099 accessors read and write directly, so it has to return true before they mean
 * anything. A later APL read or CLEAR on the thread replaces what they see.
 */
#include "vlmap/tax1099/tax1099_state.h"

#include "runtime/date.h"
#include "runtime/store/errors.h"
#include "runtime/window/user_port.h"
#include "suite/data/access.h"
#include "suite/data/payroll_files.h"
#include "suite/data/system_files.h"
#include "vlmap/frame/company_record.h"

namespace vlmap::tax1099 {

thread_local std::int16_t ModYear = 0;
thread_local std::uint8_t ModAlignment = 0;
thread_local rt::Dec<15, 2> MISCTOTAL;
thread_local std::uint16_t MISCCOUNT = 0;
thread_local rt::Text<1> MISCPRINTED;
thread_local rt::Dec<15, 2> INTTOTAL;
thread_local std::uint16_t INTCOUNT = 0;
thread_local rt::Text<1> INTPRINTED;
thread_local std::uint16_t COUNT1099 = 0;
thread_local rt::Dec<15, 2> TOTAL1099;
thread_local char WHICH1096 = 'B';

suite::Shared<std::uint16_t> TaxYear;
suite::Shared<rt::Text<5>> TransmitterCode;
suite::Shared<rt::Text<40>> ContactName;
suite::Shared<rt::Text<50>> ContactEmail;
suite::Shared<rt::Text<20>> TargetFilename;
suite::Shared<rt::Text<250>> TargetFolder;

// A day in October 2024 gives 2024; one in September 2024 gives 2023.
std::int16_t DefaultTaxYear(std::int32_t today) {
    const int year = rt::YEAR(today);
    return static_cast<std::int16_t>(rt::MONTH(today) >= 10 ? year : year - 1);
}

void Limits1099::setForms(bool misc, bool interest) {
    APL.PayStatusAsOf = misc ? (interest ? 0 : 1) : (interest ? 2 : 3);
}

namespace {

bool create1099Limits() {
    APL.CLEAR();
    // The number taken here is given back by releaseAutoNumber if the ADD below fails.
    if (APL.primeAutoNumber() != 0) {
        rt::MESSAGE(rt::CLIP(rt::ERROR()) + " Autoincrementing APLimits");
        return false;
    }
    APL.Report = kLimits1099;
    APL.ReportTitle = "Limit for Printing 1099s";
    APL.LabelFormat = "1";
    Limits1099::printOrder() = "N";
    Limits1099::miscHeight() = "Normal";
    Limits1099::intHeight() = "Normal";
    Limits1099::height1096() = "Normal";
    // The payer's state is the company's own; its tax id the payroll
    // state's, when payroll keeps that state.
    if (ReadCompanyRecord() && !SYS.State.str().empty()) {
        Limits1099::payerState() = SYS.State.str();
        PRS.CLEAR();
        PRS.StateID = SYS.State.str();
        // When PRSTATE lacks the state, the tax id stays as CLEAR left it and the record is still
        // added.
        if (PRS.GET(PRS.key("KEYSTATEID")) == 0) Limits1099::stateTaxID() = PRS.TaxID.str();
    }
    if (APL.ADD() == 0) return true;
    rt::MESSAGE(rt::CLIP(rt::ERROR()) + " Inserting APLimits");
    APL.releaseAutoNumber();
    return false;
}

}  // namespace

bool Load1099Limits() {
    APL.CLEAR();
    APL.Report = kLimits1099;
    // A failed GET of whatever kind leads to creation, which has already shown its own message
    // when it returns false.
    if (APL.GET(APL.key("KEYREPORT")) != 0 && !create1099Limits()) return false;
    if (Limits1099::height1096().str().empty()) Limits1099::height1096() = "Normal";
    return true;
}

}  // namespace vlmap::tax1099
