/*
 * Signs a user on to a company folder, adding the records and settings it lacks, and fills a new
 * company with demo jobs and vendors. signOn checks the folder, leaves the earlier company, points
 * shared globals such as DATAPATH and COMPANYID at the new one, makes sure of the company,
 * job-cost and user records, and then registers the session. newCompany is the same path with
 * creation allowed, for a folder that is empty or not there yet. The record files are shared
 * objects whose fields are filled in place before a read or an add. The seed functions work on the
 * company those globals name, so they belong after a successful sign-on.
 */
#include "host/company.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "runtime/new_file.h"
#include "runtime/ini.h"
#include "runtime/output_folder.h"
#include "runtime/store/database.h"
#include "runtime/store/errors.h"
#include "suite/books/openings.h"
#include "suite/data/access.h"
#include "suite/data/globals.h"
#include "suite/data/jc_files.h"
#include "suite/data/jc_settings.h"
#include "suite/data/net_users.h"
#include "suite/data/system_files.h"
#include "suite/data/vendor_files.h"
#include "suite/jc/job_calc.h"
#include "suite/jc/job_cost_lengths.h"
#include "suite/misc/attachments.h"
#include "vlmap/frame/company_record.h"
#include "vlmap/frame/road/print_setup.h"

namespace host {

// Creates the file only when opening reports it as not found; after any other failure nothing is
// created. The answer comes from rt::ERRORCODE(), so the one test covers the first open, a failed
// create and the second open. A file that is already open counts as success.
bool openOrCreate(rt::FileBase& file) {
    if (file.OPEN() == rt::kFileNotFound && file.CREATE() == 0) file.OPEN();
    if (rt::ERRORCODE() == 0 || rt::ERRORCODE() == rt::kFileAlreadyOpen) return true;
    std::fprintf(stderr, "cannot open %s: %s\n", file.name().c_str(), rt::ERROR().c_str());
    return false;
}

// Stops at the first file that cannot be opened. Files opened before it stay open, so a caller
// that gets false still has those to close.
bool openAll(std::initializer_list<rt::FileBase*> files) {
    for (rt::FileBase* file : files)
        if (!openOrCreate(*file)) return false;
    return true;
}

void closeAll(std::initializer_list<rt::FileBase*> files) {
    for (rt::FileBase* file : files) file->CLOSE();
}

namespace {

// Leaves SYS closed on return, with COMPANYNAME and COMPANYID set. An existing company record is
// kept as it is; the demo values go in only when none can be read.
bool ensureCompanyRecord(const SignOn& who) {
    if (!openOrCreate(SYS)) return false;
    int added = 0;
    if (!vlmap::ReadCompanyRecord()) {
        SYS.COMPANYNAME = "Demo Construction Co.";
        SYS.ADDRESS1 = "100 Main Street";
        SYS.City = "Springfield";
        SYS.State = "IL";
        SYS.ZipCode = "62701";
        SYS.Minimum1099 = rt::Decimal(600);
        SYS.PrintCheckNumbers = 1;
        added = SYS.ADD();
    }
    // Taken from the record buffer, so the name is the stored one or the demo one just filled in.
    // The id comes from the sign-on and is not compared with the record.
    COMPANYNAME = SYS.COMPANYNAME.str();
    COMPANYID = who.companyId;
    SYS.CLOSE();
    if (added != 0) std::fprintf(stderr, "cannot add the company record: %s\n", rt::ERROR().c_str());
    return added == 0;
}

// Rights are granted only to a user added here; one already on file keeps the rights stored for
// them. USERID is set either way, and later steps such as the session messages and the demo notes
// read it.
bool ensureUser(const SignOn& who) {
    if (!openOrCreate(USR)) return false;
    USR.CLEAR();
    USR.USERID = who.userId;
    int added = 0;
    if (USR.GET(USR.key("KEYUSERID")) != 0) {
        // Clears the buffer again after the failed lookup so the new record starts empty, which is
        // why the user id has to be set a second time.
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
    if (added != 0) std::fprintf(stderr, "cannot add the user: %s\n", rt::ERROR().c_str());
    return added == 0;
}

// The company's job-cost settings: four-character job ids and cost codes.
bool ensureJobCostSettings() {
    if (!openOrCreate(JCS)) return false;
    // SET without a key followed by NEXT asks for the first record in the file. A nonzero answer
    // is taken to mean there are no settings yet, and only then are the default lengths added.
    JCS.SET();
    int added = 0;
    if (JCS.NEXT() != 0) {
        JCS.CLEAR();
        JCS.JobIDLen = 4;
        JCS.CostCodeLen = 4;
        added = JCS.ADD();
    }
    JCS.CLOSE();
    if (added != 0) std::fprintf(stderr, "cannot add the job-cost settings: %s\n", rt::ERROR().c_str());
    return added == 0;
}

// Another company's database still in use in this program: a file opened
// on it keeps reading and writing it after the sign-on has named the new
// company. Answers why the sign-on to `database` has to wait ("" when it
// need not): that company's folder and the module's files open on this
// thread.
std::string otherCompanyInUse(const std::filesystem::path& database) {
    // Paths are compared as text, so `database` must be absolute and normalized or the same
    // company could look like another one. Only the first other database is reported.
    for (const std::string& path : rt::databasesInUse()) {
        if (path == database.string()) continue;
        std::string open;
        for (cl::FileManager* manager : suite::data::fileManagers())
            if (manager->File().isOpen()) open += (open.empty() ? "" : ", ") + manager->Name();
        // The folder named is the one holding the database. With two files open the ending reads
        // "(open: A, B)"; with none open here the message puts the use down to another part of the
        // program.
        return "the company in " + std::filesystem::path(path).parent_path().string() + " is still in use" +
               (open.empty() ? " by another part of this program" : " (open: " + open + ")");
    }
    return "";
}

// The two files are tested separately, so one that exists is never rewritten when the other is
// missing. COMPANYID must be set already, since it is written as the last company.
void ensureSettings(const std::string& settings) {
    const std::string velmora = settings + "/Velmora.ini";
    const std::string setup = settings + "/VYSetup.ini";
    if (!std::filesystem::exists(setup)) rt::putIni("Brintell Velmora", "Check Language", "English", setup);
    if (!std::filesystem::exists(velmora)) rt::putIni("Brintell Velmora", "Last Company", COMPANYID().str(), velmora);
}

// The company's spool, when it has one, opened as sign-on opens the
// company's own folders: what a killed print left there goes. A spool that
// cannot be opened so (a link) is told by the print that uses it.
void sweepSpool() {
    try {
        const std::string spool = vlmap::companyPrintSetup().spoolFolder;
        // The error code keeps a missing or unreadable path from throwing. A spool folder that is
        // not there is passed over, not handed to makeOutputFolder.
        std::error_code absent;
        if (std::filesystem::is_directory(rt::mapPath(spool), absent)) rt::makeOutputFolder(spool);
    } catch (const rt::FileError&) {
    }
}

}  // namespace

// The order matters: every refusal before the sign-off leaves the earlier sign-on untouched, and
// the globals change only once the new company's folders are ready. Signing on again to the same
// folder skips the sign-off.
bool signOn(const SignOn& who) {
    namespace fs = std::filesystem;
    // Made absolute because it is stored in DATAPATH and compared with it at the next sign-on,
    // where a relative path would depend on the current folder.
    const fs::path data = fs::absolute(who.folder);
    // The module names files with "\" between folders, so a "\" inside a
    // folder's own name would send its settings somewhere else.
    if (data.string().find('\\') != std::string::npos) {
        std::fprintf(stderr, "%s cannot hold a company: a folder name may not contain \"\\\"\n", data.c_str());
        return false;
    }
    std::error_code ec;
    const fs::path database = data / rt::kCompanyDatabaseName;
    // A database file of zero bytes counts as no company. With `create` set this test is skipped,
    // so an existing company is accepted then too.
    if (!who.create && !(fs::is_regular_file(database, ec) && fs::file_size(database, ec) > 0)) {
        std::fprintf(stderr, "%s holds no company (no %s, or an empty one); make one with: vlmhost new %s\n",
                     data.c_str(), rt::kCompanyDatabaseName, who.folder.c_str());
        return false;
    }
    // Normalized for the text comparison inside: "/books/./acme" and "/books/acme" have to come
    // out as the same company.
    const std::string inUse = otherCompanyInUse(database.lexically_normal());
    if (!inUse.empty()) {
        std::fprintf(stderr, "cannot sign on to %s: %s\n", data.c_str(), inUse.c_str());
        return false;
    }
    // The user leaves the company signed on to before.
    if (!DATAPATH().str().empty() && fs::path(DATAPATH().str()) != data) signOff();
    const fs::path settings = data / "settings";
    const fs::path control = data / "control";
    const fs::path appData = data / "appdata";
    fs::create_directories(data, ec);
    if (ec) {
        std::fprintf(stderr, "cannot create %s: %s\n", data.c_str(), ec.message().c_str());
        return false;
    }
    rt::setDataFolder(data.string());
    // The company's own folders, no part of them a link; the temporaries a
    // killed write left in them go.
    try {
        for (const fs::path& p : {data, settings, control, appData}) rt::makeOutputFolder(p.string());
    } catch (const rt::FileError& e) {
        std::fprintf(stderr, "cannot sign on to %s: %s\n", data.c_str(), e.what());
        return false;
    }
    // The company's own files beside the database: no output goes over them.
    rt::protectFiles("openings", data.string(), {books::kOpeningBalancesFile});
    rt::protectFiles("settings", settings.string(), {"*"});
    rt::protectFiles("control", control.string(), {"*"});
    // Set before the record files are opened below, because openOrCreate is given no folder for
    // them.
    DATAPATH = data.string();
    INIPATH = settings.string();
    CONTROLPATH = control.string();
    APPDATAFOLDER = appData.string();
    // Stops at the first failure. The company record comes before ensureSettings because it sets
    // the COMPANYID written there.
    if (!ensureCompanyRecord(who) || !ensureJobCostSettings() || !ensureUser(who)) return false;
    ensureSettings(settings.string());
    sweepSpool();
    // A clerk's reports preview on the screen: a print button's menu prints
    // one run directly and turns the preview on again after it.
    GLO.PRINTPREVIEW = 1;
    suite::data::publishUserSettings();
    PublishJobCostLengths();
    const suite::SignOn session = suite::signOnNetUser();
    // Tested before the code so that a user already signed on gets a message saying where, instead
    // of the general error text.
    if (!session.elsewhere.empty()) {
        std::fprintf(stderr, "cannot sign the user on: %s is signed on to %s already (%s)\n", USERID().str().c_str(),
                     COMPANYID().str().c_str(), session.elsewhere.c_str());
        return false;
    }
    if (session.code != 0) {
        std::fprintf(stderr, "cannot sign the user on: %s\n", rt::ERROR().c_str());
        return false;
    }
    return true;
}

// `verb` serves only to start the message. A folder whose contents cannot be read is refused as
// well, since is_empty answers false on an error.
bool newCompany(const std::string& verb, const std::string& folder) {
    std::error_code ec;
    if (std::filesystem::exists(folder, ec) && !std::filesystem::is_empty(folder, ec)) {
        std::fprintf(stderr, "%s: %s is not empty; a new company is made in a new folder\n", verb.c_str(),
                     folder.c_str());
        return false;
    }
    return signOn({folder, "DEMO", "DMO", true});
}

// A failure is reported but not returned, so signOn goes on to the new company even when leaving
// the old one failed.
void signOff() {
    suite::closeJobCalculation();
    if (suite::signOffNetUser() != 0) std::fprintf(stderr, "cannot sign the user off: %s\n", rt::ERROR().c_str());
}

void seedDemoJobs() {
    if (!openOrCreate(JCH)) return;
    // Jobs are added only to an empty file, so running this again neither repeats them nor touches
    // a company's own jobs.
    if (JCH.RECORDS() == 0) {
        const char* jobs[][2] = {{"1001", "Riverside Clinic"},
                                 {"1002", "Oak Street Lofts"},
                                 {"1003", "County Library Annex"},
                                 {"2024-07", "Harbor Point Offices"}};  // the subcontract the demo pays
        for (auto& job : jobs) {
            JCH.CLEAR();
            JCH.JobID = job[0];
            JCH.JobName = job[1];
            JCH.ADD();
        }
    }
    JCH.CLOSE();
}

namespace {

// The rows below are filled by position, so the order of these fields must match them. An unknown
// contact or email is "", not null, because the pointers are assigned straight to record fields.
struct DemoVendor {
    const char* name;
    const char* address;
    const char* city;
    const char* state;
    const char* zip;
    const char* contact;
    const char* email;
};

// Vendors of a contractor in and around Springfield.
const DemoVendor kDemoVendors[] = {
    {"Acme Supply", "400 Oak Ave", "Springfield", "IL", "62701", "Ann Lee", "ap@acme.example"},
    {"Birch Lumber Co.", "12 Mill Rd", "Chatham", "IL", "62629", "Bob Birch", "orders@birchlumber.example"},
    {"Capital Concrete", "88 Quarry Ln", "Springfield", "IL", "62702", "Carla Ruiz", "carla@capconcrete.example"},
    {"Dunn Electric", "5 Volt St", "Rochester", "IL", "62563", "Dan Dunn", "dan@dunnelectric.example"},
    {"Eagle Paving", "1 Asphalt Way", "Sherman", "IL", "62684", "", "office@eaglepaving.example"},
    {"Fenwick Plumbing", "230 Pipe Dr", "Springfield", "IL", "62703", "Fay Fenwick", ""},
    {"Granite State Stone", "9 Ledge Rd", "Petersburg", "IL", "62675", "Gus Hall", "sales@granitestate.example"},
    {"Harbor Steel", "700 Dock St", "Peoria", "IL", "61602", "Hank Ortiz", "hank@harborsteel.example"},
    {"Ironside Welding", "14 Forge Ct", "Springfield", "IL", "62704", "Ida Stone", "weld@ironside.example"},
    {"Jensen Glass", "61 Pane Ave", "Decatur", "IL", "62521", "Jon Jensen", "jon@jensenglass.example"},
    {"Keystone Roofing", "3 Ridge Rd", "Springfield", "IL", "62702", "Kim Park", "kim@keystoneroof.example"},
    {"Lakeside Lumber", "45 Shore Dr", "Springfield", "IL", "62707", "Lou Grant", "yard@lakesidelumber.example"},
    {"Midwest Drywall", "210 Board St", "Jacksonville", "IL", "62650", "Meg Ryan", "meg@mwdrywall.example"},
    {"Northfield Rentals", "77 Crane Blvd", "Springfield", "IL", "62711", "Ned Cole", "rent@northfield.example"},
    {"Oakridge Excavating", "500 Trench Rd", "Auburn", "IL", "62615", "Olga Ivers", "olga@oakridgeex.example"},
    {"Prairie Insulation", "8 Batt Ln", "Springfield", "IL", "62704", "Pat Quinn", "pat@prairieins.example"},
    {"Quarry Road Aggregates", "1200 Quarry Rd", "Athens", "IL", "62613", "Quinn Moss", ""},
    {"Riverside Hardware", "19 Bank St", "Springfield", "IL", "62701", "Rita Vogel", "rita@riversidehw.example"},
    {"Sangamon Surveying", "66 Transit Way", "Springfield", "IL", "62703", "Sam Wells", "survey@sangamon.example"},
    {"Timberline Framing", "32 Stud Ave", "Pleasant Plains", "IL", "62677", "Tina Roy", "tina@timberline.example"},
    {"Union Mechanical", "400 Duct St", "Springfield", "IL", "62702", "Uma Das", "uma@unionmech.example"},
    {"Valley Fence", "2 Post Rd", "Riverton", "IL", "62561", "Vic Hale", "vic@valleyfence.example"},
    {"Westgate Tile", "90 Grout Ln", "Springfield", "IL", "62704", "Walt Diaz", "walt@westgatetile.example"},
    {"Xpress Couriers", "5 Dispatch Ct", "Springfield", "IL", "62701", "", "dispatch@xpress.example"},
    {"Yates Landscaping", "18 Sod Farm Rd", "Chatham", "IL", "62629", "Yuri Yates", "yuri@yateslandscape.example"},
    {"Zenith Painting", "7 Brush St", "Springfield", "IL", "62703", "Zoe King", "zoe@zenithpaint.example"},
    {"Brown; Alice", "14 Elm St", "Springfield", "IL", "62704", "Alice Brown", "alice.brown@example.com"},
    {"Central Illinois Crane", "300 Boom Rd", "Lincoln", "IL", "62656", "Carl Penn", "carl@cicrane.example"},
    {"Lincoln Land Lumber", "250 Rail St", "Lincoln", "IL", "62656", "Lena Fox", "lena@lllumber.example"},
    {"Metro Waste Hauling", "40 Landfill Rd", "Springfield", "IL", "62707", "Mo Green", "mo@metrowaste.example"},
    {"Summit Safety Supply", "11 Hardhat Way", "Springfield", "IL", "62702", "Sue Hart", "sue@summitsafety.example"},
    {"Statewide Insurance Agency", "600 Policy Pl", "Springfield", "IL", "62701", "Stan Ames", "stan@statewideins.example"},
};

// An attachment of the vendor: a file written for the demo, stored in the
// company's attachment store as the vendor form would.
void attachDemoFile(const std::string& folder, uint32_t vendor, const std::string& caption) {
    // Vendor 1014 with caption "W-9" gives "vendor-1014-W-9.txt". The caption becomes part of the
    // file name, so it must not contain a path separator.
    const std::string file = folder + "/vendor-" + std::to_string(vendor) + "-" + caption + ".txt";
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is stored.
    std::ofstream(file) << caption << " of vendor " << vendor << "\n";
    IMG.CLEAR();
    IMG.Type = "APVendor";
    IMG.NumericID = vendor;
    IMG.Caption = caption;
    IMG.ImageType = "txt";
    IMG.FileName = file;
    // STOREIMAGEFILE takes no arguments and follows the add directly, while IMG still holds this
    // attachment. If the add fails, nothing is stored.
    if (IMG.ADD() == 0) STOREIMAGEFILE();
}

// NOTE must be open already. No job or piece of equipment is involved, so those two fields hold
// fixed words in place of ids.
void addDemoNote(uint32_t vendor, const char* heading, const char* text) {
    NOTE.CLEAR();
    NOTE.VendorID = vendor;
    NOTE.OwnerLink1 = 987654;
    NOTE.OwnerLink2 = 987654;
    NOTE.JobID = "NoJob";
    NOTE.EquipmentID = "NoEquip";
    NOTE.Date = rt::TODAY();
    NOTE.Heading = heading;
    NOTE.UserID = USERID();
    NOTE.Note = text;
    NOTE.ADD();
}

}  // namespace

void seedDemoVendors() {
    for (rt::FileBase* file : std::initializer_list<rt::FileBase*>{&APV, &IMG, &NOTE, &ULOG})
        if (!openOrCreate(*file)) return;
    // As with the jobs, only an empty vendor file is seeded.
    if (APV.RECORDS() == 0) {
        const std::string files = (std::filesystem::path(DATAPATH().str()) / "demo-files").string();
        std::filesystem::create_directories(files);
        uint32_t id = 1000;
        int n = 0;
        for (const DemoVendor& v : kDemoVendors) {
            // Both counters move before the add, so a vendor that fails leaves a gap and the
            // others keep their numbers. The 32 vendors run from 1007 to 1224.
            id += 7;
            ++n;
            APV.CLEAR();
            APV.VendorID = id;
            APV.VendorName = v.name;
            APV.Address = v.address;
            APV.City = v.city;
            APV.State = v.state;
            APV.Zip = v.zip;
            APV.Contact = v.contact;
            APV.Email = v.email;
            // The phone as the vendor form's phone editor writes it.
            APV.Phone = "(217) 555-" + std::to_string(1000 + n * 37);
            // A subcontractor, marked for lien waivers as the vendor form marks one.
            const bool subcontractor = n % 4 == 0;
            APV.Type = subcontractor ? "S" : "V";
            APV.PrintLienWaiver = subcontractor ? 1 : 0;
            // Every sixth vendor is inactive, so lists have both kinds to show. Vendor 12 is both
            // inactive and a subcontractor.
            APV.Active = n % 6 == 0 ? 0 : 1;
            APV.Print1099Box = 7;
            // Skips the note and attachments too, which would otherwise carry the number of a
            // vendor that was not added.
            if (APV.ADD() != 0) continue;
            // The remainders spread the extras: vendor 6 gets a note and a W-9, vendor 11 a note
            // and a certificate, vendor 4 nothing. No vendor gets both attachments, since a
            // remainder of 3 by 8 is also 3 by 4.
            if (n % 5 == 1) addDemoNote(id, "Terms", "Net 30; call before sending a check over $10,000.");
            if (n % 4 == 2) attachDemoFile(files, id, "W-9");
            if (n % 8 == 3) attachDemoFile(files, id, "Insurance certificate");
        }
    }
    // Closed in the reverse of the opening order, whether or not anything was seeded.
    for (rt::FileBase* file : std::initializer_list<rt::FileBase*>{&ULOG, &NOTE, &IMG, &APV}) file->CLOSE();
}

}  // namespace host
