#include "small_company_walks.h"

#include "host/company.h"
#include "host/demo_batch_posting.h"
#include "host/demo_check_forms.h"
#include "host/demo_check_run.h"
#include "host/demo_invoices.h"
#include "offscreen.h"
#include "support/tool_run.h"

namespace vlmdesk {

void SmallCompanyWalks::SetUp() {
    offscreenApplication();
    ASSERT_TRUE(host::signOn({dir_.path().string(), "DEMO", "DMO", true}));
    host::seedDemoLedger();
    host::seedDemoCheckForms();
    host::seedDemoInvoices();
    ASSERT_TRUE(host::prepareDemoCheckRun());
}

void SmallCompanyWalks::TearDown() { host::signOff(); }

std::string readRows(const std::string& database, std::initializer_list<const char*> queries) {
    std::string read;
    for (const char* query : queries) {
        const vlmtest::ToolRun run = vlmtest::runTool({"sqlite3", database, query});
        EXPECT_EQ(run.status, 0) << run.output;
        read += run.output + "--\n";
    }
    return read;
}

}  // namespace vlmdesk
