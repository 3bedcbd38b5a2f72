#include "small_company_walks.h"

#include "desktop/desktop.h"
#include "host/company.h"
#include "host/demo_batch_posting.h"
#include "host/demo_check_forms.h"
#include "host/demo_check_run.h"
#include "host/demo_invoices.h"
#include "host/run.h"
#include "offscreen.h"
#include "support/tool_run.h"

namespace vlmdesk {

namespace {

host::Procedure procedure(const Walk& walk) {
    host::Procedure p = *host::findProcedure(walk.procedure);
    p.request = walk.request;
    return p;
}

}  // namespace

void SmallCompanyWalks::SetUp() {
    offscreenApplication();
    ASSERT_TRUE(host::signOn({dir_.path().string(), "DEMO", "DMO", true}));
    host::seedDemoLedger();
    host::seedDemoCheckForms();
    host::seedDemoInvoices();
    ASSERT_TRUE(host::prepareDemoCheckRun());
}

void SmallCompanyWalks::TearDown() { host::signOff(); }

void SmallCompanyWalks::playScripted(const std::vector<Walk>& walks) {
    for (const Walk& walk : walks) {
        SCOPED_TRACE(walk.procedure);
        host::Script script;
        addSteps(script.user, walk.steps);
        ASSERT_EQ(host::runUnder(procedure(walk), script, {"vlmhost"}), 0);
    }
}

void SmallCompanyWalks::playByHand(const std::vector<Walk>& walks) {
    desktop::DesktopPort port;
    for (const Walk& walk : walks) {
        SCOPED_TRACE(walk.procedure);
        HandPlayer hand(port, walk.steps);
        host::Script none;
        ASSERT_EQ(host::runUnder(procedure(walk), none, {"vlmhost"}, &hand), 0);
        ASSERT_EQ(hand.left(), "");
    }
}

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
