#pragma once
// The module globals the check print driver sets before it runs a check form,
// and that the forms read. One instance per process: only one check run or
// check print is under way in a host process at a time.

#include <cstdint>
#include <vector>

#include "runtime/date.h"
#include "runtime/text.h"

namespace vlmap {

extern rt::Text<10> CheckFormatCode;     // the checking account's form ("9085", "Magnetic", "Custom")
extern rt::Text<8> PrintPass;            // "All", "Checks" or "Vouchers"
extern rt::Text<7> PRINTHEIGHT;          // laser print height: "Highest" ... "Lowest"
extern rt::Text<3> BlankVoucherFlag;     // "EFT": this run's vouchers go on blank paper
extern std::uint8_t VOUCHERCOMPANYADDRESS;  // print the company block on vouchers
extern rt::Date CHECKDATE;               // the run's check date
// The company block as the check-print builder or the lien-waiver printing
// last set it; the designed forms read it.
extern rt::Text<50> CompanyName;
extern rt::Text<50> CompanyAddress1;
extern rt::Text<50> CompanyAddress2;
extern rt::Text<50> CompanyCity;
extern rt::Text<2> CompanyState;
extern rt::Text<10> CompanyZipCode;
extern rt::Text<20> CompanyPhone;
// The company block from the SYSTEMS record in the buffer.
void FillCompanyBlock();
extern rt::Text<60> COLINE1;
extern rt::Text<60> COLINE2;
extern rt::Text<60> COLINE3;
extern rt::Text<60> COLINE4;

// The pages of each row of the check-print file, in file order, as the last
// form printed them: a sheet that does not fit its page runs on to the next.
// A row that printed on no page of its own (it shared one) has first > last.
struct RowPages {
    int first = 0;
    int last = 0;
};
extern std::vector<RowPages> FormRowPages;

// What a form asks before it prints the first row of the check-print file:
// the print driver puts the numbers of a run's faces on record then, and
// answers false (the user told) when they could not be, and the form prints
// no row. Null outside the driver's passes.
extern bool (*FacesStartPrinting)();
// FacesStartPrinting's answer, true when none is set.
bool FacesMayPrint();

}  // namespace vlmap
