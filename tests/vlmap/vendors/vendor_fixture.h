#pragma once
// A fresh company for the vendor windows' tests: the module loaded, the
// vendor files created, a signed-on user with the right to change vendors,
// a scripted user, and a halt turned into an exception. Every file manager
// is left closed when the test ends.

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/module_company.h"

namespace vendortest {

using vlmtest::Halted;

// A vendor as the tests add it.
struct Vendor {
    uint32_t id = 0;
    std::string name;
    bool active = true;
    std::string address{};
    std::string address2{};
    std::string city{};
    std::string state{};
    std::string zip{};
    std::string email{};
    std::string contact{};
};

class VendorTest : public vlmtest::ModuleCompany {
protected:
    // `audited`: the test posts, and the books audit reads them at its end.
    explicit VendorTest(bool audited = false);
    void SetUp() override;
    void TearDown() override;

    // Adds the vendor to APVENDOR (the file is opened for the add and closed).
    static void addVendor(const Vendor& vendor);
    static void addVendors(std::initializer_list<Vendor> vendors);
    // The user's right to change vendors (USR:VendorAccess).
    static void setVendorRight(uint8_t right);
    // The APVendors setting as stored; "(none)" when there is none.
    static std::string storedSetting();
    static void storeSetting(const std::string& value);
    // Does the vendor exist in the file?
    static bool vendorExists(uint32_t id);
    // An attachment of the owner, stored in the company's attachment store;
    // answers the stored copy's path.
    std::string addAttachment(const std::string& ownerType, uint32_t ownerID, const std::string& fileName);
    // The IMAGES rows as "type number file", in the order they were added.
    static std::vector<std::string> attachments();
    // The USERLOG rows as "user|area|text".
    static std::vector<std::string> logRows();
};

}  // namespace vendortest
