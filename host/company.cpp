#include "host/company.h"

#include <cstdio>
#include <filesystem>

#include "runtime/ini.h"
#include "runtime/store/database.h"
#include "runtime/store/errors.h"
#include "suite/data/globals.h"
#include "suite/data/jc_files.h"
#include "suite/data/system_files.h"

namespace host {

namespace {

// Opens a file of the company, creating it when it is missing.
bool openOrCreate(rt::FileBase& file) {
    if (file.OPEN() == rt::kFileNotFound && file.CREATE() == 0) file.OPEN();
    if (rt::ERRORCODE() == 0 || rt::ERRORCODE() == rt::kFileAlreadyOpen) return true;
    std::fprintf(stderr, "cannot open %s: %s\n", file.name().c_str(), rt::ERROR().c_str());
    return false;
}

bool ensureCompanyRecord(const SignOn& who) {
    if (!openOrCreate(SYS)) return false;
    SYS.SET();
    int added = 0;
    if (SYS.NEXT() != 0) {
        SYS.CLEAR();
        SYS.COMPANYNAME = "Demo Construction Co.";
        SYS.ADDRESS1 = "100 Main Street";
        SYS.City = "Springfield";
        SYS.State = "IL";
        SYS.ZipCode = "62701";
        SYS.Minimum1099 = rt::Decimal(600);
        SYS.PrintCheckNumbers = 1;
        added = SYS.ADD();
    }
    COMPANYNAME = SYS.COMPANYNAME.str();
    COMPANYID = who.companyId;
    SYS.CLOSE();
    if (added != 0) std::fprintf(stderr, "cannot add the company record: %s\n", rt::errorText(added).c_str());
    return added == 0;
}

bool ensureUser(const SignOn& who) {
    if (!openOrCreate(USR)) return false;
    USR.CLEAR();
    USR.USERID = who.userId;
    int added = 0;
    if (USR.GET(USR.key("KEYUSERID")) != 0) {
        USR.CLEAR();
        USR.USERID = who.userId;
        USR.FirstName = "Demo";
        USR.LastName = "Clerk";
        // Every right: the vendor file, all ten vendor-form tabs, posting,
        // check printing and the checking balance.
        USR.VendorAccess = 1;
        for (rt::Text<1>* tab : {&USR.VendorTab1, &USR.VendorTab2, &USR.VendorTab3, &USR.VendorTab4, &USR.VendorTab5,
                                 &USR.VendorTab6, &USR.VendorTab7, &USR.VendorTab8, &USR.VendorTab9, &USR.VendorTab10})
            *tab = "1";
        USR.SeeCheckingBalance = 1;
        USR.PostAPInvoices = 1;
        USR.BackupBeforePosting = 1;
        USR.PrintChecks = 1;
        added = USR.ADD();
    }
    USERID = who.userId;
    USR.CLOSE();
    if (added != 0) std::fprintf(stderr, "cannot add the user: %s\n", rt::errorText(added).c_str());
    return added == 0;
}

void ensureSettings(const std::string& settings) {
    const std::string velmora = settings + "/Velmora.ini";
    const std::string setup = settings + "/VYSetup.ini";
    if (!std::filesystem::exists(setup)) rt::putIni("Brintell Velmora", "Check Language", "English", setup);
    if (!std::filesystem::exists(velmora)) rt::putIni("Brintell Velmora", "Last Company", COMPANYID().str(), velmora);
}

}  // namespace

bool signOn(const SignOn& who) {
    namespace fs = std::filesystem;
    const fs::path data = fs::absolute(who.folder);
    const fs::path settings = data / "settings";
    const fs::path control = data / "control";
    const fs::path appData = data / "appdata";
    std::error_code ec;
    for (const fs::path& p : {data, settings, control, appData}) fs::create_directories(p, ec);
    if (ec) {
        std::fprintf(stderr, "cannot create %s: %s\n", data.c_str(), ec.message().c_str());
        return false;
    }
    rt::setDataFolder(data.string());
    DATAPATH = data.string();
    INIPATH = settings.string();
    CONTROLPATH = control.string();
    APPDATAFOLDER = appData.string();
    if (!ensureCompanyRecord(who) || !ensureUser(who)) return false;
    ensureSettings(settings.string());
    suite::data::publishUserSettings();
    return true;
}

void seedDemoJobs() {
    if (!openOrCreate(JCH)) return;
    if (JCH.RECORDS() == 0) {
        const char* jobs[][2] = {{"1001", "Riverside Clinic"}, {"1002", "Oak Street Lofts"}, {"1003", "County Library Annex"}};
        for (auto& job : jobs) {
            JCH.CLEAR();
            JCH.JobID = job[0];
            JCH.JobName = job[1];
            JCH.ADD();
        }
    }
    JCH.CLOSE();
}

}  // namespace host
