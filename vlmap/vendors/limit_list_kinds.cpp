#include "vlmap/vendors/limit_list_kinds.h"

#include <string>

#include "classlib/browse_class.h"
#include "runtime/text.h"
#include "suite/data/access.h"
#include "suite/data/gl_files.h"
#include "suite/data/globals.h"
#include "suite/data/jc_files.h"
#include "suite/data/receivable_files.h"
#include "suite/data/report_files.h"
#include "suite/data/vendor_files.h"
#include "vlmap/frame/choosers/account_kinds.h"
#include "vlmap/frame/formats/list_choices.h"
#include "vlmap/vendors/vendor_choice.h"

namespace vlmap {

namespace {

const ListNames kVendors{
    []() -> cl::FileManager& { return Access.APVENDOR; },
    [](cl::BrowseClass& browse) {
        browse.AddJoin(APV, APV.key("KEYVENDORID"), {"LL:NumericValue"});
        browse.AddField(APV.VendorName, 2);
        browse.AddField(APV.VendorID, 0);
    },
    [] { return VendorOnFile(LL.NumericValue); },
    [] { return ChooseVendor(LL.NumericValue); },
    [] { return rt::CLIP(APV.VendorName.str()); },
};

const ListNames kJobs{
    []() -> cl::FileManager& { return Access.JCHEADER; },
    [](cl::BrowseClass& browse) {
        browse.AddJoin(JCH, JCH.key("KEYJOBID"), {"LL:StringValue"});
        browse.AddField(JCH.JobName, 2);
        browse.AddField(JCH.JobID, 0);
    },
    [] {
        rt::Text<10> job;
        job = LL.StringValue.str();
        return !LL.StringValue.empty() && JobOnFile(job);
    },
    [] {
        JCH.CLEAR();
        JCH.JobID = LL.StringValue.str();
        if (!SelectJob()) return false;
        LL.StringValue = JCH.JobID.str();
        return true;
    },
    [] { return rt::CLIP(JCH.JobName.str()); },
};

const ListNames kAccounts{
    []() -> cl::FileManager& { return Access.GLMASTER; },
    [](cl::BrowseClass& browse) {
        browse.AddJoin(GLM, GLM.key("KEYACCOUNT"), {"LL:StringValue"});
        browse.AddField(GLM.Description, 2);
        browse.AddField(GLM.Account, 0);
    },
    [] { return AccountOfKind(LL.StringValue.str(), AccountKind::PayableAccounts); },
    [] {
        AskForAccounts(AccountKind::PayableAccounts);
        GLM.CLEAR();
        GLM.Account = rt::cutChars(LL.StringValue.str(), 12);
        if (!SelectAccount()) return false;
        LL.StringValue = GLM.Account.str();
        return true;
    },
    [] { return rt::CLIP(GLM.Description.str()); },
};

const ListNames kCustomers{
    []() -> cl::FileManager& { return Access.ARCUST; },
    [](cl::BrowseClass& browse) {
        browse.AddJoin(ARC, ARC.key("KEYCUSTOMERID"), {"LL:NumericValue"});
        browse.AddField(ARC.CustomerName, 2);
        browse.AddField(ARC.CustomerID, 0);
    },
    [] { return LL.NumericValue != 0 && CustomerOnFile(LL.NumericValue); },
    [] {
        ARC.CLEAR();
        ARC.CustomerID = LL.NumericValue;
        if (!SelectCustomer()) return false;
        LL.NumericValue = ARC.CustomerID;
        return true;
    },
    [] { return rt::CLIP(ARC.CustomerName.str()); },
};

const ListKind kKinds[] = {
    {"VendorID", "Vendor List", "Vendor", "Vendor", "Name", true, "@n_6", &kVendors},
    {"JobID", "Job List", "Job", "Job", "Name", false, "@s10", &kJobs},
    {"APAccounts", "Account List", "Account", "Account", "Description", false, "@s12", &kAccounts},
    {"CustomerID", "Customer List", "Customer", "Customer", "Name", true, "@n_6", &kCustomers},
    {"APVendorUD", "Vendor User Defined Conditions", "Vendor Condition", "Field", "Required Value", true, "@n2",
     nullptr},
    {"JCHeaderUD", "Job User Defined Conditions", "Job Condition", "Field", "Required Value", true, "@n2", nullptr},
};

}  // namespace

std::string OneRow(const ListKind& kind) {
    const std::string noun = kind.noun;
    return (std::string("AEIOU").find(noun.front()) == std::string::npos ? "a " : "an ") + noun;
}

const ListKind* FindListKind(const std::string& type, bool condition) {
    const std::string wanted = rt::UPPER(rt::CLIP(type));
    for (const ListKind& kind : kKinds)
        if (rt::UPPER(kind.type) == wanted && (kind.names == nullptr) == condition) return &kind;
    return nullptr;
}

}  // namespace vlmap
