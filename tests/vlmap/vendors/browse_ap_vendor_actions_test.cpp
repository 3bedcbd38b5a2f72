// BrowseAPVendor's other buttons: the search, Send-To, the envelope, e-mail
// with either program, training, help and the deactivation.

#include "vlmap/vendors/browse_ap_vendor.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "browse_vendors.h"
#include "kits/html_help.h"
#include "runtime/window/keys.h"
#include "suite/data/call_log.h"
#include "suite/data/globals.h"
#include "suite/data/vendor_files.h"
#include "suite/standin/registry.h"
#include "vendor_fixture.h"

namespace vendortest {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> lines(const std::string& path) {
    std::vector<std::string> read;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) read.push_back(line.substr(0, line.find_last_not_of('\r') + 1));
    return read;
}

std::vector<fs::path> outbox(const fs::path& data) {
    std::vector<fs::path> files;
    if (fs::exists(data / "Outbox"))
        for (const auto& entry : fs::directory_iterator(data / "Outbox")) files.push_back(entry.path());
    return files;
}

class VendorActions : public VendorTest {
protected:
    void SetUp() override {
        VendorTest::SetUp();
        addVendors({{1, "Acme Supply", true, "400 Oak Ave", "", "Springfield", "IL", "62701", "ap@acme.example", "Ann Lee"},
                    {2, "Best Tools", false, "9 Forge Ln", "", "Dayton", "OH", "45402", "sales at best", ""},
                    {3, "cole steel", true, "12 Smith Road", "", "", "", "60601", "orders@cole.example", ""}});
    }
};

TEST_F(VendorActions, TheSearchPutsTheListOnTheVendorChosen) {
    user.window(kVendors)
        .press("?Search")
        .window("Search the Vendor File")
        .type("?SearchText", "smith")
        .press("?OK")
        .window(kVendors)
        .inspect([](rt::Window& w) { EXPECT_EQ(highlightedName(w), "cole steel"); })
        .key(rt::keys::F2)
        .window("Search the Vendor File")
        .choose("?List1", 1)
        .press("?Cancel")
        .window(kVendors)
        .inspect([](rt::Window& w) { EXPECT_EQ(highlightedName(w), "cole steel"); })
        .press("?ShowInactive")
        .press("?Search")
        .window("Search the Vendor File")
        .inspect([](rt::Window& w) { EXPECT_EQ(w.control("?List1").list().rowCount(), 2); })  // the browse's choice
        .press("?Cancel")
        .window(kVendors)
        .press("?Close");
    BrowseAPVendor();
}

TEST_F(VendorActions, SendToCarriesEveryRowOfTheListNotOnlyThePage) {
    for (uint32_t id = 10; id < 60; ++id) addVendor({id, "Vendor " + std::to_string(id), true});
    const std::string sent = dir.file("vendors.txt");
    int pageRows = 0;
    user.window(kVendors)
        .inspect([&](rt::Window& w) { pageRows = w.control("?Browse:1").list().rowCount(); })
        .press("?SendTo")
        .answerFile(sent)
        .press("?SendTo")
        .answerFile(sent)
        .press("?Close");
    BrowseAPVendor();
    const std::vector<std::string> written = lines(sent);
    ASSERT_EQ(written.size(), 54u);  // the title and 53 vendors
    EXPECT_LT(pageRows, 53);
    EXPECT_EQ(written[0], "Accounts Payable Vendors");
    EXPECT_EQ(written[1], "1\tAcme Supply\tV\t\t\tAnn Lee");
    EXPECT_EQ(written[2], "2\tBest Tools\tV\t\t\t");
    EXPECT_EQ(written[3], "3\tcole steel\tV\t\t\t");
    EXPECT_EQ(written.back(), "59\tVendor 59\tV\t\t\t");
    EXPECT_EQ(suite::lastCall("SendTo_Window").input("rows"), "53");
}

TEST_F(VendorActions, TheEnvelopeIsForTheHighlightedVendor) {
    user.window(kVendors).choose("?Browse:1", 3).press("?PrintEnvelope").press("?Close");
    BrowseAPVendor();
    EXPECT_EQ(suite::lastCall("BROWSEENVELOPE").input("REPORTFILTER"), "APVendor  3");
    EXPECT_EQ(REPORTFILTER, "");
}

TEST_F(VendorActions, AnAddressWithoutAnAtSignIsRefused) {
    user.window(kVendors)
        .choose("?Browse:1", 2)
        .press("?SendEmail")
        .answer(1, "Please enter a valid email address.")
        .press("?Close");
    BrowseAPVendor();
    EXPECT_EQ(user.messages().back().title, "Unable to Send Email");
    EXPECT_EQ(user.messages().back().icon, rt::Icon::Information);
    EXPECT_FALSE(suite::wasCalled("SENDEMAILMESSAGE"));
    EXPECT_TRUE(outbox(dir.path()).empty());
}

TEST_F(VendorActions, TheInternalProgramWritesToTheContactOrTheBareAddress) {
    user.window(kVendors).choose("?Browse:1", 1).press("?SendEmail").answer(1, "Please select an email program option.");
    user.choose("?Browse:1", 3).press("?SendEmail").answer(1, "Select Email Program").press("?Close");
    BrowseAPVendor();
    std::vector<std::string> addressees;
    for (const suite::Call& c : suite::callLog())
        if (c.procedure == "SENDEMAILMESSAGE") addressees.push_back(c.input("REPORTFILTER"));
    EXPECT_EQ(addressees, (std::vector<std::string>{"Email to Ann Lee <ap@acme.example>", "Email to orders@cole.example"}));
    EXPECT_EQ(user.messages()[0].buttons, "&Internal|&MS Outlook");
    EXPECT_EQ(outbox(dir.path()).size(), 2u);
}

TEST_F(VendorActions, TheSecondProgramWritesAMessageWithoutAttachment) {
    user.window(kVendors).choose("?Browse:1", 1).press("?SendEmail").answer(2, "Select Email Program").press("?Close");
    BrowseAPVendor();
    EXPECT_FALSE(suite::wasCalled("SENDEMAILMESSAGE"));
    const std::vector<fs::path> written = outbox(dir.path());
    ASSERT_EQ(written.size(), 1u);
    const std::vector<std::string> message = lines(written.front().string());
    ASSERT_FALSE(message.empty());
    EXPECT_EQ(message.front(), "To: \"Ann Lee\" <ap@acme.example>");
}

TEST_F(VendorActions, TrainingHelpAndDeactivation) {
    const std::size_t helpBefore = kits::helpLog().requests().size();
    // Another user adds a vendor while the deactivation window is open: the
    // list is read again afterwards.
    auto addMeanwhile = [](rt::Window&) {
        rt::File<APVENDORRecord> other(APVENDORDeclaration(), "OTHERUSER", "OTH");
        ASSERT_EQ(other.OPEN(), 0);
        other.VendorID = 9;
        other.VendorName = "Added Meanwhile";
        other.Active = 1;
        EXPECT_EQ(other.ADD(), 0);
        other.CLOSE();
    };
    user.window(kVendors)
        .press("?Training")
        .press("?Help")
        .key(rt::keys::F1)
        .press("?Deactivate")
        .window("Deactivate Vendors")
        .inspect(addMeanwhile)
        .press("?Close")
        .window(kVendors)
        .inspect([](rt::Window& w) { EXPECT_EQ(listedNames(w).front(), "Acme Supply"); })
        .inspect([](rt::Window& w) { EXPECT_EQ(listedNames(w).back(), "cole steel"); })
        .inspect([](rt::Window& w) { EXPECT_EQ(listedNames(w)[1], "Added Meanwhile"); })
        .press("?Close");
    BrowseAPVendor();
    EXPECT_EQ(suite::lastCall("PLAYTRAINING").input("topic"), "APVEnt");
    const std::vector<kits::HelpRequest> help = kits::helpLog().requests();
    ASSERT_EQ(help.size(), helpBefore + 2);
    EXPECT_EQ(help.back(), (kits::HelpRequest{"Velmora.chm", "html/AP_Vendors.htm"}));
}

}  // namespace
}  // namespace vendortest
