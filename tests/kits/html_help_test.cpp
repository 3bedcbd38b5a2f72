#include <gtest/gtest.h>

#include "kits/html_help.h"

namespace {

using kits::HelpRequest;

TEST(HtmlHelp, RecordsEachTopicWithItsWindowsHelpFile) {
    kits::HelpLog log;
    kits::HtmlHelp vendors(log), invoices(log);
    vendors.init("Velmora.chm");
    invoices.init("APHelp.chm");
    vendors.showTopic("html/AP_Vendors.htm");
    invoices.showTopic("html/AP_Invoices.htm#ap_trade_invoice_insert_invoice_detail_screen");
    vendors.showTopic("");
    EXPECT_EQ(log.requests(), (std::vector<HelpRequest>{
                                  {"Velmora.chm", "html/AP_Vendors.htm"},
                                  {"APHelp.chm", "html/AP_Invoices.htm#ap_trade_invoice_insert_invoice_detail_screen"},
                                  {"Velmora.chm", ""},
                              }));
}

TEST(HtmlHelp, WindowsUseTheProcessLogUnlessGivenOne) {
    const std::size_t before = kits::helpLog().requests().size();
    kits::HtmlHelp help;
    help.init("Velmora.chm");
    help.showTopic("html/AP_Checks.htm");
    const auto after = kits::helpLog().requests();
    ASSERT_EQ(after.size(), before + 1);
    EXPECT_EQ(after.back(), (HelpRequest{"Velmora.chm", "html/AP_Checks.htm"}));
}

}  // namespace
