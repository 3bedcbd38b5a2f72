#include "vendor_lists_fixture.h"

namespace vendorliststest {

void VendorListsTest::addFormat(const char* code, const std::function<void()>& shape) {
    vlmtest::OpenedFiles files{&APL};
    APL.CLEAR();
    vlmap::vendorlists::SetVendorListDefaults();
    APL.ReportTitle = "Listing";
    vlmap::vendorlists::VendorListFields::reportFormat() = code;
    shape();
    ASSERT_EQ(APL.ADD(), 0) << rt::ERROR();
    DECIMALVARIABLE = rt::Decimal(static_cast<long long>(APL.LimitID));
}

void VendorListsTest::add(const Vendor& v) {
    vlmtest::OpenedFiles files{&APV};
    APV.CLEAR();
    APV.VendorID = v.id;
    APV.VendorName = v.name;
    APV.Type = v.type;
    APV.Active = v.active;
    APV.MailingList = v.mailing;
    APV.WCompFile = v.wcFile;
    APV.WCompExpire = v.wcExpires;
    APV.LiabFile = v.liabFile;
    APV.LiabExpire = v.liabExpires;
    APV.UD11 = v.ud11;
    APV.Phone = v.phone;
    APV.Extension = v.extension;
    APV.Address = v.address1;
    APV.Address2 = v.address2;
    APV.City = v.city;
    APV.State = v.state;
    APV.Zip = v.zip;
    APV.Fax = v.fax;
    APV.Email = v.email;
    APV.WebSite = v.website;
    APV.Contact = v.contact;
    ASSERT_EQ(APV.ADD(), 0) << rt::ERROR();
}

void VendorListsTest::addRow(const char* list, uint32_t number, const std::string& text) {
    vlmtest::OpenedFiles files{&LL};
    LL.CLEAR();
    LL.LimitFile = "APLimits";
    LL.LimitID = APL.LimitID;
    LL.LimitType = list;
    LL.NumericValue = number;
    LL.StringValue = text;
    ASSERT_EQ(LL.ADD(), 0) << rt::ERROR();
}

}  // namespace vendorliststest
