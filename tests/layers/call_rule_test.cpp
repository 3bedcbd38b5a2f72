// The module's subsystems call and declare only downwards: checked on made-up
// objects and headers, then on the module as this build compiled it.

#include "call_rule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "support/temp_dir.h"

namespace {

using layerstest::ModuleObject;
using Strings = std::vector<std::string>;

const std::vector<ModuleObject> kObjects{
    {"procedures.cpp", {"vlmap::RunProcedure(std::string_view)"}, {}},
    {"frame/lifecycle.cpp", {"vlmap::LoadModule()"}, {}},
    {"invoices/update_ap_inv.cpp", {"UpdateAPInv()", "vlmap::RebuildInvoicePaymentRows(APINVBRecord&)"},
     {"vlmap::LoadModule()"}},
    {"batches/browse_ap_batch.cpp", {"BrowseAPBatch()"},
     {"UpdateAPInv()", "vlmap::RunProcedure(std::string_view)", "vlmap::LoadModule()", "memcpy"}},
    {"aging/print_server.cpp", {"PrintAPAgingServer()"}, {}},
    {"subcontracts/status_server.cpp", {}, {"PrintAPAgingServer()"}},
};

TEST(CallRule, ACallIntoASubsystemAboveIsABreachButTheProcedureTableIsOpenToAll) {
    EXPECT_EQ(layerstest::upwardCalls(kObjects), (Strings{"batches/browse_ap_batch.cpp calls UpdateAPInv() of vlmap/invoices"}));
}

TEST(CallRule, AHeaderDeclaringAnotherSubsystemsFunctionIsABreach) {
    vlmtest::TempDir dir;
    const auto write = [&](const std::string& path, const std::string& text) {
        std::filesystem::create_directories((dir.path() / path).parent_path());
        std::ofstream(dir.path() / path) << text;
    };
    write("vlmap/batches/invoice_forms.h", "#pragma once\n// Opened from the browse.\nvoid UpdateAPInv();\n");
    write("vlmap/batches/rows.h",
          "#pragma once\nstruct APINVBRecord;\nnamespace vlmap {\nvoid RebuildInvoicePaymentRows(APINVBRecord& invoice);\n"
          "inline void LoadModule() {}\n}  // namespace vlmap\nnamespace {\nvoid UpdateAPInv();\n}  // namespace\n");
    write("vlmap/invoices/update_ap_inv.h", "#pragma once\nvoid UpdateAPInv();\n");
    write("vlmap/procedures.h", "#pragma once\nvoid UpdateAPInv();\n");
    Strings breaches = layerstest::foreignDeclarations(dir.path(), kObjects);
    std::sort(breaches.begin(), breaches.end());
    EXPECT_EQ(breaches, (Strings{"vlmap/batches/invoice_forms.h:3 declares UpdateAPInv, defined in vlmap/invoices",
                                 "vlmap/batches/rows.h:4 declares vlmap::RebuildInvoicePaymentRows, defined in vlmap/invoices"}));
}

TEST(CallRule, TheModuleCallsAndDeclaresOnlyDownwards) {
    const std::vector<ModuleObject> objects = layerstest::readModuleObjects(VLM_MODULE_OBJECTS);
    ASSERT_GT(objects.size(), 100u) << "the module's objects were not found";
    EXPECT_EQ(layerstest::upwardCalls(objects), Strings{});
    EXPECT_EQ(layerstest::foreignDeclarations(VLM_SOURCE_DIR, objects), Strings{});
}

}  // namespace
