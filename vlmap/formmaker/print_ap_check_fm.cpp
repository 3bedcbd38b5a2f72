// The form-maker check: its view, company values and field dictionary.

#include "vlmap/formmaker/print_ap_check_fm.h"

#include <map>

#include "runtime/store/view.h"
#include "suite/data/check_files.h"
#include "suite/data/globals.h"
#include "suite/data/jc_files.h"
#include "suite/data/relate.h"
#include "suite/data/vendor_files.h"
#include "vlmap/checkforms/form_globals.h"
#include "vlmap/formmaker/form_maker_report.h"

namespace vlmap {

namespace formmaker {

namespace {

// APCPRINT's fields that layouts do not see.
const char* const kHiddenCheckFields[] = {"RecordNumber", "Spare1", "Spare2", "Spare3", "AccountString",
                                          "AccountStringCheckFace"};

// Each name must be a field of JCCOST, because listed() looks it up and uses its type without a
// test. The order here is the order in the dictionary.
const char* const kCostFields[] = {"CostCode",   "CostType",         "OriginalBudget",   "ChangeOrders",
                                   "CurrentBudget", "CostToDate",    "UnitName",         "OriginalUnitBudget",
                                   "ChangeOrderUnits", "CurrentUnitBudget", "UnitsToDate"};

// The same rule holds against APVENDOR: a field added to the file stays hidden from layouts until
// it is named here.
const char* const kVendorFields[] = {
    "VendorID",      "VendorName",      "Address",        "Address2",       "City",          "State",
    "Zip",           "Phone",           "Fax",            "Email",          "WebSite",       "Contact",
    "FloatDays",     "DBA",             "DBAName",        "Type",           "Active",        "Print1099",
    "PaidLastYear",  "PaidThisYear",    "FederalID",      "RetentionRate",  "DueTerms",      "DueType",
    "DueDays",       "DiscountTerms",   "DiscountType",   "DiscountDays",   "DiscountRate",  "DefaultAccount",
    "CustomerAccount", "WCompFile",     "WCompExpire",    "WCompCarrier",   "WCompPolicy",   "WCompSurcharge",
    "LiabFile",      "LiabExpire",      "LiabSurcharge",  "LiabCarrier",    "LiabPolicy",    "WarnInvoice",
    "WarnAdvance",   "PurchaseStatus",  "CoPayeeRequired", "CoPayeeVendorID", "PrintLienWaiver", "HoldPayment",
    "DefaultTax",    "Aging0",          "Aging30",        "Aging60",        "Aging90",       "Aging120",
    "UD1",           "UD2",             "UD3",            "UD4",            "UD5",           "UD6",
    "UD7",           "UD8",             "UD9",            "UD10",           "AccountOnCheck"};

// Captions that captionOf cannot derive, keyed by the exact bound name with its prefix. The table
// is built on the first call and shared from then on.
const std::map<std::string, std::string>& captionExceptions() {
    static const std::map<std::string, std::string> table = [] {
        std::map<std::string, std::string> t{
            {"APCP:CheckNumber", "Check No"},
            {"APCP:CheckDate", "Paid Date"},
            {"JCH:Closed", "Job is Closed"},
            {"JCH:DefaultAIARetainage", "Default AIA Retainage"},
            {"JCC:ChangeOrders", "Change Order Total"},
            {"APV:DBA", "Vendor is an individual Doing Business As a company name"},
            {"APV:WarnInvoice", "Warn when Invoice Date exceeds Expiration Date"},
            {"APV:WarnAdvance", "Warn 30 Days in Advance of Expiration"},
        };
        for (int n = 1; n <= 17; ++n) t["APCP:Invoice" + std::to_string(n)] = "Invoice No";
        // Without these entries captionOf would show "JCH:UD10" as "UD 10".
        for (int n = 1; n <= 10; ++n)
            for (const char* prefix : {"JCH:UD", "APV:UD"})
                t[prefix + std::to_string(n)] = "User Defined Field " + std::to_string(n);
        return t;
    }();
    return table;
}

// Pictures that win over those derived from the type. File fields are keyed with their prefix,
// company values without one, and both field() and buildCheckDictionary read the table.
const std::map<std::string, std::string>& pictureExceptions() {
    static const std::map<std::string, std::string> table = [] {
        std::map<std::string, std::string> t{
            {"JCH:LotDescription", "@s255"},   {"JCH:CertifiedRemarks", "@s120"},
            {"CompanyCity", "@s40"},           {"CompanyPhone", "@s14"},
            {"APV:WCompExpire", "@d1"},        {"APV:LiabExpire", "@d1"},
            {"APV:Print1099", "@s1"},          {"APV:VendorID", "@n6_"},
            {"JCH:DefaultAIARetainage", "@n4~%~"}, {"APV:DefaultTax", "@n10.3"},
            {"JCH:PeakEmploymentCount", "@n3"}, {"APV:RetentionRate", "@n6.2"},
            {"JCH:InterestRate", "@n-7.2"},    {"JCC:CostToDate", "@n-14.2"},
        };
        // A field of kind Date would otherwise get "@d17" from pictureOf.
        for (const char* name : {"ArchitectContractDate", "LastAppDate", "PrevAppDate", "SubstantialCompletionDate",
                                 "CompletionDate", "AIAStartDate", "AIAEndDate"})
            t[std::string("JCH:") + name] = "@d1";
        for (const char* name : {"PriorMonthContract", "LoanAmount", "PriorYearsCost", "PriorYearsProfit",
                                 "PriorYearsBillings", "EstimatedTotalCost", "RetentionReconciled", "TotalCostToDate"})
            t[std::string("JCH:") + name] = "@n-21.2";
        // The prefix matters: ChangeOrders gets "@n-21.2" here under JCC, but "@n-17.2" under APCP
        // below.
        t["JCC:ChangeOrders"] = t["JCC:ChangeOrderUnits"] = "@n-21.2";
        t["APCP:TotalNetAmount"] = t["APCP:TotalGross"] = "@n-15.2";
        for (const char* name : {"TotalDiscountBackcharge", "TotalRetained", "OriginalBudget", "ChangeOrders",
                                 "CurrentContract", "PaymentSummary", "DiscountTakenSummary", "RetainageSummary",
                                 "BackchargeSummary", "TotalSummary", "RemainderAmount", "DiscBkchg5"})
            t[std::string("APCP:") + name] = "@n-17.2";
        for (int n = 1; n <= 14; ++n) t["APCP:Gross" + std::to_string(n)] = "@n-17.2";
        return t;
    }();
    return table;
}

// The picture comes from the exceptions first, then "@n-21.2" for a decimal when `checkAmount` is
// set, and last from the type. A 9.2 decimal without an exception therefore shows as "@n-21.2" in
// the check file but as "@n12.2" in the others.
DictionaryField field(const std::string& name, const rt::FieldType& type, bool checkAmount) {
    const auto& captions = captionExceptions();
    const auto& pictures = pictureExceptions();
    const auto caption = captions.find(name);
    const auto picture = pictures.find(name);
    std::string shown = picture != pictures.end() ? picture->second
                        : checkAmount && type.kind == rt::Kind::Decimal ? "@n-21.2"
                                                                         : pictureOf(type);
    return {name, caption != captions.end() ? caption->second : captionOf(name), shown};
}

template <std::size_t N>
DictionaryFile listed(const char* shown, const rt::Declaration& decl, const char* const (&names)[N]) {
    // Depth 2 marks a file joined directly to the check, so text() gives it kind 3 and level -2,
    // with its fields at level 3.
    DictionaryFile file{shown, 2, {}};
    for (const char* name : names)
        file.fields.push_back(field(decl.prefix() + ":" + name, *decl.field(name).type, false));
    return file;
}

// The files follow the order of CheckReport::viewFiles(), the check first, and the company values
// come last. Every file field named here must be found in those view files, or bindNames would
// take it for a company value.
FieldDictionary buildCheckDictionary() {
    FieldDictionary d{"PrintAPCheckFM", {}, {}};
    DictionaryFile check{"APCPrint", 1, {}};
    // Every field is offered unless it is listed as hidden, so a field added to APCPRINT appears
    // in layouts by itself.
    for (const rt::FieldDecl& f : APCPRINTDeclaration().fields())
        if (std::find(std::begin(kHiddenCheckFields), std::end(kHiddenCheckFields), f.name) ==
            std::end(kHiddenCheckFields))
            check.fields.push_back(field("APCP:" + f.name, *f.type, true));
    d.files.push_back(std::move(check));
    // The job's fields up to UPB; those declared after it are not offered.
    DictionaryFile job{"JCHeader", 2, {}};
    for (const rt::FieldDecl& f : JCHEADERDeclaration().fields()) {
        job.fields.push_back(field("JCH:" + f.name, *f.type, false));
        // The test follows the push, so UPB itself is offered. Should no field carry that name,
        // the loop would run to the end and offer them all.
        if (f.name == "UPB") break;
    }
    d.files.push_back(std::move(job));
    d.files.push_back(listed("JCCost", JCCOSTDeclaration(), kCostFields));
    d.files.push_back(listed("APVendor", APVENDORDeclaration(), kVendorFields));
    const auto& pictures = pictureExceptions();
    // The picture is "@s" and the value's width unless the exceptions name one, as they do for
    // CompanyCity and CompanyPhone.
    for (const CompanyValue& v : companyValues("CompanyZipCode")) {
        const auto picture = pictures.find(v.name);
        d.values.push_back({v.name, captionOf(v.name),
                            picture != pictures.end() ? picture->second : "@s" + std::to_string(v.width)});
    }
    return d;
}

class CheckReport : public FormMakerReport {
public:
    // The base keeps its own copy of the shared dictionary. The ZIP name must be the one
    // buildCheckDictionary passes to companyValues, or layouts would be offered a name that is
    // never bound.
    CheckReport() : FormMakerReport("PrintAPCheckFM", checkDictionary()) { bindCompanyBlock("CompanyZipCode"); }

    // The layout has loaded and its first row is in hand: the checks start
    // printing, unless the driver cannot put their numbers on record.
    void NextRecord() override {
        // The base fetches first, so FetchErrorCode tells of this row. FacesMayPrint() is asked
        // only when a row was found and none has been counted yet. Setting the code after the base
        // call ends the run without the "No records found!" message.
        FormMakerReport::NextRecord();
        if (FetchErrorCode == 0 && RecordCounter == 0 && !FacesMayPrint()) FetchErrorCode = 33;
    }

protected:
    std::vector<cl::RelationManager*> relations() override {
        return {&Relate.APCPRINT, &Relate.APVENDOR, &Relate.JCCOST, &Relate.JCHEADER};
    }
    // APCP leads because OpenView builds the view over the first file. The same four files also
    // keep the current and previous record images, as imagedFiles() is not overridden.
    std::vector<rt::FileBase*> viewFiles() override { return {&APCP, &JCH, &JCC, &APV}; }
    void joinView(rt::View& view) override {
        // All three files join straight to the check. JobRecordID is cut at fixed positions into
        // parts of 10, 10, 1 and 3 characters, 24 in all, one for each component of KEYRECORDID; a
        // change to that key's layout must be followed here.
        view.join(JCH, JCH.key("KEYJOBID"), {"APCP:JobID"})
            .join(JCC, JCC.key("KEYRECORDID"),
                  {"APCP:JobRecordID[1:10]", "APCP:JobRecordID[11:20]", "APCP:JobRecordID[21:21]",
                   "APCP:JobRecordID[22:24]"})
            .join(APV, APV.key("KEYVENDORID"), {"APCP:VendorNumber"});
    }
    // The count is of the check file itself, not of the view, so rows dropped by a layout's filter
    // leave RecordCounter short and printedEveryRow() false.
    rt::FileBase& countedFile() override { return APCP; }
    // Only the value 1 asks for a preview; any other setting prints directly.
    long previewFlag() override { return PREVIEWPOSTINGREPORTS == 1 ? 1 : 0; }
};

}  // namespace

const FieldDictionary& checkDictionary() {
    // Built on the first call and then shared, so the reference stays valid until the program
    // ends.
    static const FieldDictionary dictionary = buildCheckDictionary();
    return dictionary;
}

}  // namespace formmaker

namespace formmaker {

ChecksPrinted printChecks() {
    // A new report for each call starts with fresh images and an empty file list.
    CheckReport report;
    report.Main();
    // A run stopped early leaves response_ at 2, so the last member is false even if the two
    // counts happen to be equal.
    return {report.MaxProcessedRecords, report.RecordCounter, report.printedEveryRow()};
}

}  // namespace formmaker

// Drops the result to fit the plain function pointer that startFormMaker takes; a caller that
// needs the counts uses printChecks().
void PrintAPCheckFM() { (void)formmaker::printChecks(); }

}  // namespace vlmap
