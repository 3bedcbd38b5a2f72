// The designed lien release: its field dictionary, view and company values.

#include "vlmap/liens/lien_release.h"

#include <map>
#include <string>

#include "runtime/store/view.h"
#include "suite/data/jc_files.h"
#include "suite/data/payment_files.h"
#include "suite/data/receivable_files.h"
#include "suite/data/relate.h"
#include "suite/data/system_files.h"
#include "suite/data/vendor_files.h"
#include "vlmap/formmaker/services.h"
#include "vlmap/liens/release_sample.h"
#include "vlmap/liens/services.h"

namespace vlmap {

namespace {

using formmaker::DictionaryField;
using formmaker::DictionaryFile;
using formmaker::FieldDictionary;

const char* const kLienFields[] = {"VendorID", "CheckNumber", "Amount",     "CheckDate", "CutoffDate",
                                   "JobID",    "CostCode",    "CurrentRun", "Print",     "CoPayee"};
const char* const kCostFields[] = {"Description"};
const char* const kJobFields[] = {"JobID",          "JobName",     "OriginalContract", "CurrentContract",
                                  "BankName",       "ArchitectName", "Address",        "Address2",
                                  "City",           "State",       "Zip",              "ProjectManager",
                                  "Superintendent", "UD1",         "UD2",              "UD3",
                                  "UD4",            "UD5",         "UD6",              "UD7",
                                  "UD8",            "UD9",         "UD10"};
const char* const kCustomerFields[] = {"CustomerID", "CustomerName"};
const char* const kVendorFields[] = {
    "VendorID",     "VendorName",   "Address",        "Address2",     "City",         "State",     "Zip",
    "Phone",        "Fax",          "Email",          "WebSite",      "Contact",      "FloatDays", "DBA",
    "DBAName",      "Type",         "PaidLastYear",   "PaidThisYear", "FederalID",    "WCompFile", "WCompExpire",
    "WCompCarrier", "WCompPolicy",  "WCompSurcharge", "LiabFile",     "LiabExpire",   "LiabSurcharge",
    "LiabCarrier",  "LiabPolicy",   "HoldPayment",    "UD1",          "UD2",          "UD3",       "UD4",
    "UD5",          "UD6",          "UD7",            "UD8",          "UD9",          "UD10"};

// The captions and pictures that do not follow the field's name and type.
const std::map<std::string, std::string> kCaptions{
    {"APLW:CoPayee", "Vendor Name"},
    {"APV:DBA", "Vendor is an individual Doing Business As a company name"},
};
const std::map<std::string, std::string> kPictures{
    {"APLW:Amount", "@n-21.2"},  {"ARC:CustomerID", "@n_5"}, {"APV:VendorID", "@n6_"},
    {"APV:WCompExpire", "@d1"},  {"APV:LiabExpire", "@d1"},
};

template <std::size_t N>
DictionaryFile file(const char* shown, int depth, const rt::Declaration& decl, const char* const (&names)[N]) {
    DictionaryFile f{shown, depth, {}};
    for (const char* name : names) {
        const std::string bound = decl.prefix() + ":" + name;
        const auto caption = kCaptions.find(bound);
        const auto picture = kPictures.find(bound);
        f.fields.push_back({bound, caption != kCaptions.end() ? caption->second : formmaker::wordCaptionOf(bound),
                            picture != kPictures.end() ? picture->second : formmaker::pictureOf(*decl.field(name).type)});
    }
    return f;
}

FieldDictionary buildDictionary() {
    FieldDictionary d{"PrintAPLienReleaseFM", {}, {}};
    d.files.push_back(file("APLien", 1, APLIENDeclaration(), kLienFields));
    d.files.push_back(file("JCCost", 2, JCCOSTDeclaration(), kCostFields));
    d.files.push_back(file("JCHeader", 2, JCHEADERDeclaration(), kJobFields));
    d.files.push_back(file("ARCust", 3, ARCUSTDeclaration(), kCustomerFields));
    d.files.push_back(file("APVendor", 2, APVENDORDeclaration(), kVendorFields));
    for (const formmaker::CompanyValue& v : formmaker::companyValues("CompanyZip"))
        d.values.push_back({v.name, formmaker::wordCaptionOf(v.name), "@s" + std::to_string(v.width)});
    return d;
}

class LienRelease : public formmaker::FormMakerReport {
public:
    LienRelease() : FormMakerReport("PrintAPLienReleaseFM", LienReleaseDictionary()) { bindCompanyBlock("CompanyZip"); }

    void TakeReportDone() override { sample_.end(); }

protected:
    std::vector<cl::RelationManager*> relations() override {
        return {&Relate.APLIEN, &Relate.APVENDOR, &Relate.ARCUST, &Relate.JCCOST, &Relate.JCHEADER, &Relate.SYSTEMS};
    }
    std::vector<rt::FileBase*> viewFiles() override { return {&APLW, &JCC, &JCH, &ARC, &APV}; }
    std::vector<rt::FileBase*> imagedFiles() override { return {&APLW, &JCC, &JCH, &ARC, &APV, &SYS}; }
    void joinView(rt::View& view) override {
        view.join(JCC, JCC.key("KEYJOBCODETYPE"), {"APLW:JobID", "APLW:CostCode"})
            .join(JCH, JCH.key("KEYJOBID"), {"APLW:JobID"})
            .join(ARC, ARC.key("KEYCUSTOMERID"), {"JCH:CustomerID"})
            .join(APV, APV.key("KEYVENDORID"), {"APLW:VendorID"});
    }
    rt::FileBase& countedFile() override { return APLW; }
    long previewFlag() override { return 1; }
    void starting() override { sample_.prepare(); }

private:
    ReleaseSample sample_;
};

}  // namespace

const FieldDictionary& LienReleaseDictionary() {
    static const FieldDictionary dictionary = buildDictionary();
    return dictionary;
}

}  // namespace vlmap

void PrintAPLienReleaseFM() {
    vlmap::LienRelease report;
    report.Main();
}
