// The payee block of a check: the name printed on the pay-to line, the
// stub's vendor line, the address lines with a remit-to address and a
// co-payee, the vendor's account lines and the insurance warnings.

#include <string>
#include <vector>

#include "runtime/picture.h"
#include "runtime/text.h"
#include "suite/data/vendor_files.h"
#include "vlmap/checkforms/form_globals.h"
#include "vlmap/checkrun/check_print_build.h"

namespace vlmap::checkprint {

namespace {

constexpr int kWarningDays = 30;

// The warning for a certificate on file that expires within the warning
// days of the check date; blank otherwise.
std::string certificateWarning(uint8_t onFile, rt::Date expires, const std::string& certificate) {
    // An expiry 30 days after the check date gives no warning, 29 days after gives "Expires:", and
    // the check date itself already reads "Expired:". A certificate without a date gives none.
    if (onFile != 1 || expires == 0 || expires >= CHECKDATE + kWarningDays) return "";
    return certificate + (expires > CHECKDATE ? " Expires: " : " Expired: ") + rt::FORMAT(expires, "@d1");
}

}  // namespace

std::string inNameOrder(const std::string& name) {
    const std::size_t semicolon = name.find(';');
    if (semicolon == std::string::npos) return name;
    // rt::LEFT drops the blank after the semicolon by moving the text left, and CLIP takes off the
    // blanks this leaves at the end.
    const std::string first = rt::CLIP(rt::LEFT(name.substr(semicolon + 1), name.size()));
    return first + " " + rt::CLIP(name.substr(0, semicolon));
}

// Loads the vendor into APV and leaves it there for the steps that follow; the caller takes its
// copy of the payee from that buffer.
void CheckPrintBuild::payeeOfRunCheck(const PayRow& check) {
    APV.CLEAR();
    APV.VendorID = check.PAYVENDORID;
    if (APV.GET(APV.key("KEYVENDORID")) != 0) {
        // A missing vendor must not print with the name and address of the one read before; the
        // number alone is put back.
        APV.CLEAR();
        APV.VendorID = check.PAYVENDORID;
    }
    face_.vendorNumber = check.PAYVENDORID;
    face_.printName = inNameOrder(APV.VendorName.str());
    std::string vendorLine = "(" + std::to_string(check.PAYVENDORID) + ") " + face_.printName.str();
    if (check.PAYCOPAYEE != 0) {
        // The co-payee is read through APVA, a second buffer, so that the payee in APV stays in
        // place.
        APVA.CLEAR();
        APVA.VendorID = check.PAYCOPAYEE;
        if (APVA.GET(APVA.key("KEYVENDORID")) == 0) vendorLine += " AND " + APVA.VendorName.str();
    }
    // Fixed before the print name changes below, so the stub's line shows neither the dba form nor
    // a remit-to name.
    face_.vendorLine = vendorLine;
    insuranceWarnings(true);
    if (company_.PrintDBANames == 1 && APV.DBA == 1 && !APV.DBAName.empty())
        face_.printName = APV.DBAName.str() + " dba " + face_.printName.str();
    buildPayeeAddress(uint32_t(check.PAYREMITTO), check.PAYCOPAYEE);
}

// Reads the vendor in APV and the date in CHECKDATE, so both must be set first. Without
// liabilityToo the second warning is left as it stands.
void CheckPrintBuild::insuranceWarnings(bool liabilityToo) {
    face_.expiration1 = certificateWarning(APV.WCompFile, APV.WCompExpire, "Workers Comp Insurance Certificate");
    if (liabilityToo)
        face_.expiration2 = certificateWarning(APV.LiabFile, APV.LiabExpire, "Liability Insurance Certificate");
}

void CheckPrintBuild::buildPayeeAddress(uint32_t remitTo, uint32_t coPayee) {
    std::string street = APV.Address.str(), street2 = APV.Address2.str();
    std::string city = APV.City.str(), state = APV.State.str(), zip = APV.Zip.str();
    ARS.CLEAR();
    ARS.RecordID = remitTo;
    // A remit-to record replaces name and address together, including a dba name set earlier. With
    // 0 or a failed read, the vendor's own address stands.
    if (remitTo != 0 && ARS.GET(ARS.key("KEYRECORDID")) == 0) {
        face_.printName = ARS.Name;
        street = ARS.Address1.str();
        street2 = ARS.Address2.str();
        city = ARS.City.str();
        state = ARS.State.str();
        zip = ARS.Zip.str();
    }
    // Without a city the comma goes too: "TX" and "75001" give "TX 75001", with a city "Dallas, TX
    // 75001". If all three are empty the line clips to nothing and is left out below.
    const std::string cityLine = city.empty() ? rt::CLIP(rt::LEFT(state + " " + zip, state.size() + zip.size() + 1))
                                              : city + ", " + state + " " + zip;
    std::vector<std::string> lines;
    if (coPayee != 0) {
        APVA.CLEAR();
        APVA.VendorID = coPayee;
        if (APVA.GET(APVA.key("KEYVENDORID")) == 0 && !APVA.VendorName.empty())
            lines.push_back("AND TO: " + APVA.VendorName.str());
    }
    for (const std::string& line : {street, street2, rt::CLIP(cityLine)})
        if (!line.empty()) lines.push_back(line);
    face_.address = {};
    // Blank lines were skipped, so the address has no gaps. A co-payee, two street lines and the
    // city line just fill the four places.
    for (std::size_t at = 0; at < lines.size() && at < face_.address.size(); ++at) face_.address[at] = lines[at];
}

// Works on whichever vendor APV holds. The stub gets the account line whenever there is an
// account; the check face gets it when the vendor's AccountOnCheck is set.
void CheckPrintBuild::accountLines() {
    face_.accountString = APV.CustomerAccount.empty() ? std::string() : "Account: " + APV.CustomerAccount.str();
    face_.accountStringCheckFace = APV.AccountOnCheck != 0 ? face_.accountString : rt::Text<40>();
}

}  // namespace vlmap::checkprint
