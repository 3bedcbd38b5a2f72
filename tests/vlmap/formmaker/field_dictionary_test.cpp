// The form-maker kit's caption rules.

#include <gtest/gtest.h>

#include "vlmap/formmaker/field_dictionary.h"

namespace {

// The file prefix up to the colon is dropped, and the last capital before a small letter starts
// the next word, so "APCP:ABARouting" gives ABA and Routing. Digits stand apart, as in "Aging
// 120". UD followed by a number becomes "User Defined Field", while plain UDF stays as it is.
TEST(FieldDictionary, WordCaptionsKeepARunOfCapitalsWhole) {
    const std::pair<const char*, const char*> cases[] = {
        {"APV:DBAName", "DBA Name"},
        {"API:FPPosted", "FP Posted"},
        {"API:UPBInvoiceID", "UPB Invoice ID"},
        {"APV:Address2", "Address 2"},
        {"API:ApprovalUserID1", "Approval User ID 1"},
        {"APV:UD1", "User Defined Field 1"},
        {"JCH:UD10", "User Defined Field 10"},
        {"APCP:ABARouting", "ABA Routing"},
        {"APV:WCompFile", "W Comp File"},
        {"APV:Aging120", "Aging 120"},
        {"APV:Print1099", "Print 1099"},
        {"APD:INVQuantity", "INV Quantity"},
        {"APV:UDF", "UDF"},
        {"CompanyName", "Company Name"},
        {"APLW:CutoffDate", "Cutoff Date"},
        {"JCH:JobID", "Job ID"},
    };
    for (const auto& [name, caption] : cases) EXPECT_EQ(vlmap::formmaker::wordCaptionOf(name), caption) << name;
}

}  // namespace
