#include "vlmap/checkforms/form_globals.h"

#include "suite/data/system_files.h"

namespace vlmap {

rt::Text<10> CheckFormatCode;
rt::Text<8> PrintPass;
rt::Text<7> PRINTHEIGHT;
rt::Text<3> BlankVoucherFlag;
std::uint8_t VOUCHERCOMPANYADDRESS = 0;
rt::Date CHECKDATE = 0;
rt::Text<50> CompanyName;
rt::Text<50> CompanyAddress1;
rt::Text<50> CompanyAddress2;
rt::Text<50> CompanyCity;
rt::Text<2> CompanyState;
rt::Text<10> CompanyZipCode;
rt::Text<20> CompanyPhone;
rt::Text<60> COLINE1;
rt::Text<60> COLINE2;
rt::Text<60> COLINE3;
rt::Text<60> COLINE4;
std::vector<RowPages> FormRowPages;
bool (*FacesStartPrinting)() = nullptr;

bool FacesMayPrint() { return !FacesStartPrinting || FacesStartPrinting(); }

void FillCompanyBlock() {
    CompanyName = SYS.COMPANYNAME;
    CompanyAddress1 = SYS.ADDRESS1;
    CompanyAddress2 = SYS.ADDRESS2;
    CompanyCity = SYS.City;
    CompanyState = SYS.State;
    CompanyZipCode = SYS.ZipCode;
    CompanyPhone = SYS.PHONE;
}

}  // namespace vlmap
