/*
 * Prepares a company for each vendor test and gives the tests short ways to store records and read
 * back what a window wrote. The methods that add records go through the shared file managers such
 * as APV and USR, opening and closing them each time, so they replace that manager's current
 * record. The methods that read rows back open a File of their own under another name, which
 * leaves the managers' records alone. The file methods need the company that SetUp makes.
 */
#include "vendor_fixture.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "classlib/error_class.h"
#include "runtime/files.h"
#include "runtime/ini.h"
#include "runtime/store/database.h"
#include "runtime/store/errors.h"
#include "suite/data/access.h"
#include "suite/data/call_log.h"
#include "suite/data/gl_files.h"
#include "suite/data/globals.h"
#include "suite/data/invoice_files.h"
#include "suite/data/jc_files.h"
#include "suite/data/payroll_files.h"
#include "suite/data/po_files.h"
#include "suite/data/receivable_files.h"
#include "suite/data/system_files.h"
#include "suite/data/vendor_files.h"
#include "suite/misc/attachments.h"
#include "support/sign_on.h"
#include "vlmap/frame/lifecycle.h"
#include "vlmap/vendors/vendor_name_list.h"

namespace vendortest {

// The vendor file and what the vendor windows read and write beside it.
VendorTest::VendorTest(bool audited)
    : ModuleCompany({.who = {.user = "TST"},
                     .settingsFolder = true,
                     .files = {&APV, &IMG, &USR, &ULOG, &SYS, &API, &CMM, &NOTE, &USD, &ARS, &APH, &DPL, &GLM, &POM,
                               &PHO, &CON, &EXP, &ARC, &PRE, &PRDD, &JCH, &Access.ARDETPRT.File()},
                     .audited = audited}) {}

void VendorTest::SetUp() {
    GLOBALREPORTLIMIT = 0;
    GLO.LOGUSERACTIVITY = 0;
    // The list outlives a single test, so names left by an earlier one would still be in it here.
    vlmap::VendorNameList.Free();
    ModuleCompany::SetUp();
    // A fatal failure in the base returns only from the base's SetUp. Without this check the next
    // step would go on to open USR in a company that is not ready.
    if (HasFatalFailure()) return;
    setVendorRight(1);
}

void VendorTest::TearDown() {
    ModuleCompany::TearDown();
    vlmap::VendorNameList.Free();
}

void VendorTest::addVendor(const Vendor& v) {
    ASSERT_EQ(APV.OPEN(), 0);
    // Empties the fields that Vendor has no member for, which could otherwise keep values from the
    // record before.
    APV.CLEAR();
    APV.VendorID = v.id;
    APV.VendorName = v.name;
    APV.Active = v.active ? 1 : 0;
    APV.Address = v.address;
    APV.Address2 = v.address2;
    APV.City = v.city;
    APV.State = v.state;
    APV.Zip = v.zip;
    APV.Email = v.email;
    APV.Contact = v.contact;
    APV.Type = "V";
    // EXPECT lets the method reach CLOSE after a failed add, where ASSERT would return with the
    // file open.
    EXPECT_EQ(APV.ADD(), 0) << rt::ERROR();
    // ADD numbers a vendor left 0; a leftover vendor 0 is stored by putting
    // the number back to 0 on the added record.
    if (v.id == 0) {
        APV.VendorID = 0;
        EXPECT_EQ(APV.PUT(), 0) << rt::ERROR();
    }
    APV.CLOSE();
}

void VendorTest::addVendors(std::initializer_list<Vendor> vendors) {
    for (const Vendor& v : vendors) addVendor(v);
}

void VendorTest::setVendorRight(uint8_t right) {
    ASSERT_EQ(USR.OPEN(), 0);
    USR.CLEAR();
    USR.USERID = "TST";
    const bool exists = USR.GET(USR.key("KEYUSERID")) == 0;
    // Set after the GET, since a record found fills the buffer and would bring the old right back.
    USR.VendorAccess = right;
    EXPECT_EQ(exists ? USR.PUT() : USR.ADD(), 0) << rt::ERROR();
    USR.CLOSE();
}

std::string VendorTest::storedSetting() {
    return rt::getIni("Brintell Velmora", "APVendors", "(none)", rt::joinPath(INIPATH().str(), "Velmora.ini"));
}

void VendorTest::storeSetting(const std::string& value) {
    rt::putIni("Brintell Velmora", "APVendors", value, rt::joinPath(INIPATH().str(), "Velmora.ini"));
}

bool VendorTest::vendorExists(uint32_t id) {
    rt::File<APVENDORRecord> probe(APVENDORDeclaration(), "APVENDORPROBE", "PRB");
    // A file that cannot be opened counts as no vendor.
    if (probe.OPEN() != 0) return false;
    probe.VendorID = id;
    const bool found = probe.GET(probe.key("KEYVENDORID")) == 0;
    probe.CLOSE();
    return found;
}

std::string VendorTest::addAttachment(const std::string& ownerType, uint32_t ownerID, const std::string& fileName) {
    const std::string source = dir.file(fileName);
    // The stream is a temporary, closed at the end of the statement, so the text is in the file
    // before STOREIMAGEFILE runs.
    std::ofstream(source) << "attached to " << ownerType << " " << ownerID << "\n";
    EXPECT_EQ(IMG.OPEN(), 0);
    IMG.CLEAR();
    IMG.Type = ownerType;
    IMG.NumericID = ownerID;
    IMG.FileName = source;
    EXPECT_EQ(IMG.ADD(), 0) << rt::ERROR();
    STOREIMAGEFILE();
    char stored[32];
    // Built from the number of the row just added, padded to ten digits: row 7 gives
    // IMG0000000007.txt. The extension is fixed, so fileName should end in .txt too.
    std::snprintf(stored, sizeof stored, "IMG%010u.txt", unsigned(IMG.RecordID));
    IMG.CLOSE();
    const std::string path = (dir.path() / "Attachments" / stored).string();
    EXPECT_TRUE(std::filesystem::exists(path)) << path;
    return path;
}

std::vector<std::string> VendorTest::attachments() {
    std::vector<std::string> rows;
    rt::File<IMAGESRecord> images(IMAGESDeclaration(), "IMAGESPROBE", "IMGP");
    if (images.OPEN() != 0) return rows;
    images.SET();
    while (images.NEXT() == 0)
        rows.push_back(images.Type.str() + " " + std::to_string(images.NumericID) + " " +
                       std::filesystem::path(images.FileName.str()).filename().string());
    images.CLOSE();
    return rows;
}

std::vector<std::string> VendorTest::logRows() {
    std::vector<std::string> rows;
    rt::File<USERLOGRecord> log(USERLOGDeclaration(), "USERLOGPROBE", "ULP");
    if (log.OPEN() != 0) return rows;
    // Starts before the first row; the loop ends when NEXT answers anything but 0.
    log.SET();
    while (log.NEXT() == 0) rows.push_back(log.UserID.str() + "|" + log.Area.str() + "|" + log.Text.str());
    log.CLOSE();
    return rows;
}

}  // namespace vendortest
