// Record sizes and field places of the files whose layout is given in bytes.

#include <gtest/gtest.h>

#include <string_view>

#include "suite/data/module_files.h"
#include "suite/data/stretches.h"

namespace {

using suite::data::moduleFile;

const rt::Declaration& declarationOf(std::string_view file) {
    const suite::data::ModuleFile* entry = moduleFile(file);
    if (!entry || !entry->declaration) throw std::invalid_argument(std::string(file) + " is not declared");
    return *entry->declaration;
}

struct RecordSize {
    std::string_view file;
    int bytes;
};

const RecordSize kRecordSizes[] = {
    {"APVENDOR", 1856},
    {"ARSHIPTO", 400},
    {"PRDDEP", 97},
    {"APHIST", 239},
    {"APBATCH", 124},
    {"APINVB", 572},
    {"APINV", 602},
    {"APDETB", 355},
    {"APDETAIL", 351},
    {"APINVPMB", 129},
    {"APDETPMB", 36},
    {"APINVPMT", 129},
    {"APLIEN", 128},
    {"APCPRINT", 3509},
    {"APCHIST", 3509},
    {"APLIMITS", 1319},
    {"LIMLIST", 72},
    {"MEMLIMIT", 100},
    {"GLLIMITS", 574},
    {"NETUSER", 329},
    {"POREC", 86},
    {"PODETSER", 83},
    {"INSERIAL", 44},
    {"INCNVRT", 35},
};

TEST(DataLayout, RecordSizesMatchTheLaidOutFiles) {
    for (const RecordSize& size : kRecordSizes)
        EXPECT_EQ(declarationOf(size.file).recordSize(), size.bytes) << size.file;
}

struct FieldPlace {
    std::string_view file;
    std::string_view field;
    int offset;
};

// A sample of each laid-out file: its first and last placed field and a few
// between them.
const FieldPlace kFieldPlaces[] = {
    {"APVENDOR", "VendorID", 0},
    {"APVENDOR", "Print1099Box", 689},
    {"APVENDOR", "LiabExpire", 874},
    {"APVENDOR", "HoldPayment", 1080},
    {"APVENDOR", "SPAccount", 1843},
    {"ARSHIPTO", "CustomerID", 0},
    {"ARSHIPTO", "Address1", 66},
    {"ARSHIPTO", "Zip", 173},
    {"ARSHIPTO", "EFTBankName", 299},
    {"ARSHIPTO", "Type", 370},
    {"PRDDEP", "EmployeeID", 0},
    {"PRDDEP", "BankName", 6},
    {"PRDDEP", "Account", 56},
    {"PRDDEP", "PreNoteStatus", 85},
    {"PRDDEP", "VendorID", 93},
    {"CONTACT", "VendorID", 0},
    {"CONTACT", "FirstName", 14},
    {"CONTACT", "Phone", 55},
    {"CONTACT", "Salutation", 143},
    {"CONTACT", "Fax", 173},
    {"PHONE", "RecordID", 0},
    {"PHONE", "VendorID", 8},
    {"PHONE", "Type", 14},
    {"PHONE", "Number", 24},
    {"PHONE", "Extension", 44},
    {"EXPIRE", "ExpireID", 0},
    {"EXPIRE", "Document", 12},
    {"EXPIRE", "ExpireDate", 66},
    {"EXPIRE", "Certificate", 90},
    {"EXPIRE", "Coverage", 94},
    {"NOTES", "RecordID", 0},
    {"NOTES", "OwnerLink2", 16},
    {"NOTES", "Heading", 34},
    {"NOTES", "FileName", 84},
    {"NOTES", "RemindType", 1137},
    {"IMAGES", "RecordID", 0},
    {"IMAGES", "NumericID", 19},
    {"IMAGES", "Caption", 43},
    {"IMAGES", "FileName", 103},
    {"IMAGES", "FileTime", 407},
    {"APHIST", "RecordID", 0},
    {"APHIST", "Box4", 36},
    {"APHIST", "Box9Check", 92},
    {"APHIST", "Box15b", 169},
    {"APHIST", "Box18b", 233},
    {"APBATCH", "BatchID", 0},
    {"APBATCH", "Proofed", 43},
    {"APBATCH", "DefaultInvoiceType", 62},
    {"APBATCH", "WarnPrepaid", 69},
    {"APBATCH", "CreditCardAccount", 112},
    {"APINVB", "InvoiceID", 0},
    {"APINVB", "DiscountTaken", 102},
    {"APINVB", "PSTAmount", 250},
    {"APINVB", "PendingHandCheck", 407},
    {"APINVB", "SPAccount", 556},
    {"APINV", "InvoiceID", 0},
    {"APINV", "DiscountTaken", 102},
    {"APINV", "PSTAmount", 250},
    {"APINV", "PendingHandCheck", 407},
    {"APINV", "SPAccount", 590},
    {"APDETB", "DetailID", 0},
    {"APDETB", "CostCategory", 65},
    {"APDETB", "RecInvID", 150},
    {"APDETB", "SerialID", 208},
    {"APDETB", "Meter", 351},
    {"APDETAIL", "DetailID", 0},
    {"APDETAIL", "CostCategory", 65},
    {"APDETAIL", "RecInvID", 150},
    {"APDETAIL", "BinID", 198},
    {"APDETAIL", "UnitName", 343},
    {"APINVPMB", "RecordID", 0},
    {"APINVPMB", "FPPosted", 16},
    {"APINVPMB", "CheckNumber", 28},
    {"APINVPMB", "RetentionPaid", 72},
    {"APINVPMB", "SPAccount", 117},
    {"APDETPMB", "DetailID", 4},
    {"APDETPMB", "APIPID", 8},
    {"APDETPMB", "CheckNumber", 12},
    {"APDETPMB", "Amount", 27},
    {"APDETPMB", "Posted", 35},
    {"APINVPMT", "RecordID", 0},
    {"APINVPMT", "FPPosted", 16},
    {"APINVPMT", "CheckingAccount", 43},
    {"APINVPMT", "CoPayee", 80},
    {"APINVPMT", "SPAccount", 117},
    {"APDETPMT", "DetailID", 4},
    {"APDETPMT", "APIPID", 8},
    {"APDETPMT", "CheckNumber", 12},
    {"APDETPMT", "Amount", 27},
    {"APDETPMT", "Posted", 35},
    {"APLIEN", "RECORDID", 0},
    {"APLIEN", "Amount", 28},
    {"APLIEN", "JobID", 44},
    {"APLIEN", "Print", 69},
    {"APLIEN", "DISPUTED", 120},
    {"APCPRINT", "RecordNumber", 0},
    {"APCPRINT", "Type", 385},
    {"APCPRINT", "AccountStringCheckFace", 772},
    {"APCPRINT", "RetainageSummary", 1326},
    {"APCPRINT", "NetAmount1", 3373},
    {"APCHIST", "RecordNumber", 0},
    {"APCHIST", "Type", 385},
    {"APCHIST", "AccountStringCheckFace", 772},
    {"APCHIST", "RetainageSummary", 1326},
    {"APCHIST", "NetAmount1", 3373},
    {"APLIMITS", "LimitID", 0},
    {"APLIMITS", "SelectedCostCodes", 120},
    {"APLIMITS", "ReportFormat", 162},
    {"APLIMITS", "DuplicateAmount", 198},
    {"APLIMITS", "Orientation", 1317},
    {"LIMLIST", "RecordID", 0},
    {"LIMLIST", "LimitFile", 4},
    {"LIMLIST", "LimitType", 18},
    {"LIMLIST", "StringValue", 38},
    {"LIMLIST", "NumericValue", 68},
    {"MEMLIMIT", "RecordID", 0},
    {"MEMLIMIT", "LimitID", 4},
    {"MEMLIMIT", "LimitFile", 18},
    {"MEMLIMIT", "ReportName", 30},
    {"MEMLIMIT", "ReportTitle", 60},
    {"GLLIMITS", "LimitID", 0},
    {"GLLIMITS", "SelectedFP", 88},
    {"GLLIMITS", "SelectedChecks", 145},
    {"GLLIMITS", "RefTo", 181},
    {"GLLIMITS", "Orientation", 570},
    {"SYSTEMS", "PostLogAmount", 0},
    {"SYSTEMS", "WarnDuplicateInvoiceNo", 1235},
    {"SYSTEMS", "CurrentFPLabel", 1600},
    {"SYSTEMS", "FormMakerFile", 2216},
    {"SYSTEMS", "AttachmentPath", 7842},
    {"SYSTEMS", "RetentionPayableAccount", 8426},
    {"SYSTEMS", "DiscountAccount", 8558},
    {"CONTROL", "SystemPassword", 1},
    {"CONTROL", "PostLogText", 21},
    {"USERFILE", "USERID", 4},
    {"USERFILE", "LastName", 32},
    {"USERFILE", "SeeCheckingBalance", 191},
    {"USERFILE", "PrintChecks", 194},
    {"USERFILE", "EmailText", 219},
    {"NETUSER", "UserID", 0},
    {"NETUSER", "CompanyID", 7},
    {"NETUSER", "PostingProcess", 78},
    {"NETUSER", "AlertAcknowledged", 327},
    {"NETUSER", "PostingState", 328},
    {"GLMASTER", "Account", 4},
    {"GLMASTER", "NextCheckNumber", 104},
    {"GLMASTER", "NextVoucherNumber", 112},
    {"GLTRANS", "RecordID", 0},
    {"GLTRANS", "FPLabel", 20},
    {"GLTRANS", "TransDate", 35},
    {"GLTRANS", "Description", 176},
    {"GLTRANS", "VendorID", 254},
    {"GLTRANSB", "GroupID", 4},
    {"GLTRANSB", "TransDate", 35},
    {"GLTRANSB", "CheckNo", 48},
    {"GLTRANSB", "Description", 176},
    {"GLTRANSB", "Amount", 237},
    {"GLTRANSGROUP", "GroupID", 0},
    {"GLTRANSGROUP", "CheckNo", 49},
    {"GLTRANSGROUP", "Address1", 139},
    {"GLTRANSGROUP", "Reference2", 341},
    {"GLTRANSGROUP", "AccountLine", 355},
    {"GLBANK", "Account", 5},
    {"GLBANK", "Address1", 61},
    {"GLBANK", "State", 181},
    {"GLBANK", "ABARouting", 373},
    {"GLBANK", "FormMakerFile", 1081},
    {"GLFISCAL", "FiscalPeriod", 0},
    {"GLFISCAL", "Description", 2},
    {"GLFISCAL", "EndDate", 21},
    {"GLFISCAL", "Status", 25},
    {"GLFISCAL", "Label", 26},
    {"GLBAL", "Account", 4},
    {"GLBAL", "FiscalPeriod", 16},
    {"GLBAL", "Balance", 26},
    {"JCCOST", "JobID", 0},
    {"JCCOST", "CostCode", 10},
    {"JCCOST", "CostGroup", 21},
    {"JCCOST", "PriorBillingDeduction", 297},
    {"JCCOST", "Inactive", 3670},
    {"POMASTER", "POID", 0},
    {"POMASTER", "PONumber", 75},
    {"POMASTER", "TaxAmount", 178},
    {"POMASTER", "ReconcileStatus", 591},
    {"POMASTER", "Terms", 653},
    {"PODETAIL", "POID", 0},
    {"PODETAIL", "QtyInvoiced", 249},
    {"PODETAIL", "UnitPrice", 313},
    {"PODETAIL", "EquipmentID", 400},
    {"PODETAIL", "SerialID", 506},
    {"POREC", "RecordID", 0},
    {"POREC", "Type", 12},
    {"POREC", "PreTaxAmount", 37},
    {"POREC", "LocationID", 61},
    {"POREC", "Locked", 85},
    {"PODETSER", "RecordID", 0},
    {"PODETSER", "DetailID", 4},
    {"PODETSER", "SerialNo", 35},
    {"PODETSER", "SerialID", 79},
    {"INMASTER", "ItemID", 4},
    {"INMASTER", "Description", 19},
    {"INMASTER", "StockUnit", 95},
    {"INMASTER", "Serialized", 350},
    {"INSERIAL", "SerialID", 0},
    {"INSERIAL", "SerialNo", 4},
    {"INCNVRT", "ItemID", 4},
    {"INCNVRT", "Unit", 19},
    {"INCNVRT", "Factor", 27},
};

TEST(DataLayout, FieldsSitAtTheirPlaces) {
    for (const FieldPlace& place : kFieldPlaces)
        EXPECT_EQ(declarationOf(place.file).field(place.field).offset, place.offset)
            << place.file << " " << place.field;
}

TEST(DataLayout, NumberedFilesCountTheFieldsOfTheirUnusedStretches) {
    struct Count {
        std::string_view file;
        int fields;
    };
    for (const Count& c : {Count{"APVENDOR", 119}, Count{"APBATCH", 25}, Count{"APINVB", 67}})
        EXPECT_EQ(suite::data::layoutFieldCount(declarationOf(c.file)), c.fields) << c.file;
}

TEST(DataLayout, UnusedStretchesStartOutsideEveryDeclaredField) {
    for (const suite::data::UnusedFields& u : suite::data::unusedFields()) {
        const rt::Declaration& d = declarationOf(u.file);
        EXPECT_LT(u.from, u.to) << u.file;
        EXPECT_LE(u.to, d.recordSize()) << u.file << " " << u.from;
        for (const rt::FieldDecl& f : d.fields()) {
            bool inside = u.from >= f.offset && u.from < f.offset + f.type->size;
            EXPECT_FALSE(inside) << u.file << " " << u.from << " lies in " << f.name;
        }
    }
}

}  // namespace
