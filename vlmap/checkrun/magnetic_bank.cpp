// The bank details a magnetic check format prints in its MICR line.

#include <algorithm>
#include <cctype>
#include <string>

#include "runtime/text.h"
#include "runtime/window/user_port.h"
#include "suite/data/gl_files.h"
#include "suite/data/globals.h"
#include "vlmap/checkforms/services.h"
#include "vlmap/checkrun/print_procedures.h"

namespace vlmap {

namespace {

bool nineDigits(const std::string& routing) {
    return routing.size() == 9 &&
           std::all_of(routing.begin(), routing.end(), [](unsigned char c) { return std::isdigit(c); });
}

}  // namespace

bool MagneticBankReady() {
    if (!rt::CLIP(CheckFormatCode.str()).starts_with("Magn")) return true;
    // A buffer of our own, so that the caller's GLBANK record stays as it is.
    rt::File<GLBANKRecord> bank(GLBANKDeclaration(), "GLBANK", "GLBKM");
    bool ready = false;
    if (bank.OPEN() == 0) {
        bank.Account = ACCOUNTFIELD;
        ready = bank.GET(bank.key("KEYACCOUNT")) == 0 && !rt::CLIP(bank.BankName.str()).empty() &&
                !rt::CLIP(bank.BankAccount.str()).empty() && nineDigits(rt::CLIP(bank.ABARouting.str()));
        bank.CLOSE();
    }
    if (!ready)
        rt::MESSAGE("Account " + rt::CLIP(ACCOUNTFIELD.str()) + " has not been set up for|magnetic checks.|" +
                        "Enter its bank name, bank account and 9-digit routing number|through GL Account Entry "
                        "before printing checks.",
                    "Incomplete Checking Account Setup", rt::Icon::Information);
    return ready;
}

}  // namespace vlmap
