#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include <gtest/gtest.h>

#include "kits/auto_entry.h"
#include "runtime/ui/scripted_user.h"
#include "support/temp_dir.h"

namespace {

using kits::EasyAutoEntryClass;
using kits::Entry;
using Values = std::vector<std::string>;

class AutoEntry : public ::testing::Test {
protected:
    AutoEntry() { entry.InitGlobals(store, "", 1); }

    std::string storeBytes() {
        entry.CloseWindow();
        std::ifstream in(store, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    vlmtest::TempDir dir;
    const std::string store = dir.file("EasyAutoEntry.tps");
    EasyAutoEntryClass entry;
};

TEST_F(AutoEntry, OffersWhatWasTypedMostRecentFirst) {
    ASSERT_TRUE(entry.registerEntry("UpdateAPDetail", "Description"));
    for (const char* typed : {"Concrete forms", "Lumber", "Concrete pump", "Cement"})
        entry.remember("UpdateAPDetail", "Description", typed);
    EXPECT_EQ(entry.suggest("UpdateAPDetail", "Description", "Co"), (Values{"Concrete pump", "Concrete forms"}));
    EXPECT_EQ(entry.suggest("UpdateAPDetail", "Description", "c"),
              (Values{"Cement", "Concrete pump", "Concrete forms"}));
    EXPECT_EQ(entry.suggest("UpdateAPDetail", "Description", ""),
              (Values{"Cement", "Concrete pump", "Lumber", "Concrete forms"}));
    EXPECT_EQ(entry.suggest("UpdateAPDetail", "Description", "Steel"), Values{});

    entry.remember("UpdateAPDetail", "Description", "Concrete forms");  // typed again: first, and only once
    EXPECT_EQ(entry.suggest("UpdateAPDetail", "Description", "CONC"), (Values{"Concrete forms", "Concrete pump"}));
}

TEST_F(AutoEntry, MatchesLettersOfAnyCaseBeyondAscii) {
    ASSERT_TRUE(entry.registerEntry("UpdateAPVendor", "APV:VendorName"));
    entry.remember("UpdateAPVendor", "APV:VendorName", "\u0141\u00F3d\u017A Supply");
    EXPECT_EQ(entry.suggest("UpdateAPVendor", "APV:VendorName", "\u0142\u00D3D"), Values{"\u0141\u00F3d\u017A Supply"});
}

TEST_F(AutoEntry, KeepsTextWithoutTrailingBlanksAndNeverBlankText) {
    ASSERT_TRUE(entry.registerEntry("UpdateAPDetail", "Job"));
    entry.remember("UpdateAPDetail", "Job", "J-1001    ");
    entry.remember("UpdateAPDetail", "Job", "J-1001");
    entry.remember("UpdateAPDetail", "Job", "     ");
    entry.remember("UpdateAPDetail", "Job", "");
    EXPECT_EQ(entry.suggest("UpdateAPDetail", "Job", ""), Values{"J-1001"});
}

TEST_F(AutoEntry, EachProcedureAndEntryHasItsOwnValues) {
    ASSERT_TRUE(entry.registerEntry("UpdateAPDetail", "Job"));
    ASSERT_TRUE(entry.registerEntry("UpdateAPDetail", "Location"));
    ASSERT_TRUE(entry.registerEntry("UpdateAPInvoice", "Job"));
    entry.remember("UpdateAPDetail", "Job", "J-1");
    entry.remember("UpdateAPDetail", "Location", "J-Yard");
    entry.remember("UpdateAPInvoice", "Job", "J-2");
    EXPECT_EQ(entry.suggest("UpdateAPDetail", "Job", "J"), Values{"J-1"});
    EXPECT_EQ(entry.suggest("UpdateAPDetail", "Location", "J"), Values{"J-Yard"});
    EXPECT_EQ(entry.suggest("UpdateAPInvoice", "Job", "J"), Values{"J-2"});
}

TEST_F(AutoEntry, LeavesEntriesThatAreNotRegisteredAlone) {
    entry.remember("UpdateAPDetail", "Area", "North");
    EXPECT_EQ(entry.suggest("UpdateAPDetail", "Area", ""), Values{});
    EXPECT_FALSE(std::filesystem::exists(store)) << "nothing was kept, so there is no store yet";
    ASSERT_TRUE(entry.registerEntry("UpdateAPDetail", "Area"));
    EXPECT_EQ(entry.suggest("UpdateAPDetail", "Area", ""), Values{});
}

// Two windows of one procedure register its entry; it goes on being kept and
// offered until the last of them gives its registration up, and what was
// kept is offered again once a window registers it anew.
TEST_F(AutoEntry, AnEntryStaysRegisteredUntilItsLastWindowLetsGo) {
    ASSERT_TRUE(entry.registerEntry("ReconcilePODetail", "EIP:PODS:SerialNo"));
    ASSERT_TRUE(entry.registerEntry("ReconcilePODetail", "EIP:PODS:SerialNo"));
    entry.unregisterEntry("ReconcilePODetail", "EIP:PODS:SerialNo");
    EXPECT_TRUE(entry.isRegistered("ReconcilePODetail", "EIP:PODS:SerialNo"));
    entry.remember("ReconcilePODetail", "EIP:PODS:SerialNo", "SN-1");
    EXPECT_EQ(entry.suggest("ReconcilePODetail", "EIP:PODS:SerialNo", ""), Values{"SN-1"});

    entry.unregisterEntry("ReconcilePODetail", "EIP:PODS:SerialNo");
    entry.unregisterEntry("ReconcilePODetail", "EIP:PODS:SerialNo");  // once too often: no harm
    EXPECT_FALSE(entry.isRegistered("ReconcilePODetail", "EIP:PODS:SerialNo"));
    entry.remember("ReconcilePODetail", "EIP:PODS:SerialNo", "SN-2");
    EXPECT_EQ(entry.suggest("ReconcilePODetail", "EIP:PODS:SerialNo", ""), Values{});

    ASSERT_TRUE(entry.registerEntry("ReconcilePODetail", "EIP:PODS:SerialNo"));
    EXPECT_EQ(entry.suggest("ReconcilePODetail", "EIP:PODS:SerialNo", ""), Values{"SN-1"});
}

TEST_F(AutoEntry, SwitchedOffNeitherKeepsNorOffers) {
    ASSERT_TRUE(entry.registerEntry("UpdateAPDetail", "Area"));
    entry.remember("UpdateAPDetail", "Area", "North");
    entry.SetStatus(false, 0);
    EXPECT_FALSE(entry.isOn());
    entry.remember("UpdateAPDetail", "Area", "South");
    EXPECT_EQ(entry.suggest("UpdateAPDetail", "Area", ""), Values{});
    entry.SetStatus(true, 0);
    EXPECT_EQ(entry.suggest("UpdateAPDetail", "Area", ""), Values{"North"});
}

TEST_F(AutoEntry, TheStoreIsSharedByEveryUserAndOutlivesTheObject) {
    ASSERT_TRUE(entry.registerEntry("UpdateAPDetail", "Area"));
    entry.remember("UpdateAPDetail", "Area", "North");
    entry.CloseWindow();
    entry.remember("UpdateAPDetail", "Area", "East");  // reopens

    EasyAutoEntryClass other;  // another user of the same data folder
    other.InitGlobals(store, "", 1);
    ASSERT_TRUE(other.registerEntry("UpdateAPDetail", "Area"));
    EXPECT_EQ(other.suggest("UpdateAPDetail", "Area", ""), (Values{"East", "North"}));
    other.remember("UpdateAPDetail", "Area", "West");
    EXPECT_EQ(entry.suggest("UpdateAPDetail", "Area", "W"), Values{"West"});
}

TEST_F(AutoEntry, TakesTheStoreNameAsTheModuleWritesIt) {
    EasyAutoEntryClass moved;
    std::filesystem::create_directory(dir.path() / "data");
    moved.InitGlobals(dir.path().string() + "\\data\\EasyAutoEntry.tps", "", 1);
    ASSERT_TRUE(moved.registerEntry("UpdateAPDetail", "Area"));
    moved.remember("UpdateAPDetail", "Area", "North");
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "data" / "EasyAutoEntry.tps"));
}

TEST_F(AutoEntry, AStoreThatCannotBeUsedTurnsAutoEntryOffWithOneMessage) {
    rt::ScriptedUser script;
    script.answer(1, "no-such-folder");
    rt::ThreadUserPort port(script);
    EasyAutoEntryClass lost;
    const std::string nowhere = dir.file("no-such-folder/EasyAutoEntry.tps");
    lost.InitGlobals(nowhere, "", 1);
    ASSERT_TRUE(lost.registerEntry("UpdateAPDetail", "Area"));
    lost.remember("UpdateAPDetail", "Area", "North");
    EXPECT_FALSE(lost.isOn());
    EXPECT_TRUE(lost.suggest("UpdateAPDetail", "Area", "N").empty());
    EXPECT_FALSE(lost.registerEntry("UpdateAPVendor", "APV:FederalID", Entry::Secret));
    lost.SetStatus(true, 0);
    lost.remember("UpdateAPDetail", "Area", "South");  // fails again, told no more
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.messages()[0].title, "Auto Entry Off");
    EXPECT_NE(script.messages()[0].text.find(nowhere), std::string::npos) << script.messages()[0].text;
    EXPECT_NE(script.messages()[0].text.find("unable to open database file"), std::string::npos);
    EXPECT_TRUE(script.finished());
}

TEST_F(AutoEntry, ThreadsShareOneObject) {
    ASSERT_TRUE(entry.registerEntry("UpdateAPDetail", "Job"));
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 25; ++i) entry.remember("UpdateAPDetail", "Job", "J-" + std::to_string(t * 100 + i));
        });
    for (auto& th : threads) th.join();
    EXPECT_EQ(entry.suggest("UpdateAPDetail", "Job", "J-").size(), 100u);
}

// The store is offered to every user: secrets must never reach it.
TEST_F(AutoEntry, RefusesSecretEntries) {
    EXPECT_FALSE(entry.registerEntry("UpdateAPVendor", "APV:FederalID", Entry::Secret));
    EXPECT_TRUE(entry.registerEntry("UpdateAPVendor", "APV:VendorName"));
    entry.remember("UpdateAPVendor", "APV:FederalID", "12-3456789");
    entry.remember("UpdateAPVendor", "APV:VendorName", "Acme Supply");
    EXPECT_EQ(entry.suggest("UpdateAPVendor", "APV:FederalID", ""), Values{});
    const std::string bytes = storeBytes();
    EXPECT_NE(bytes.find("Acme Supply"), std::string::npos);
    EXPECT_EQ(bytes.find("12-3456789"), std::string::npos);
}

TEST_F(AutoEntry, AnEntryMarkedSecretLosesWhatWasKeptForIt) {
    ASSERT_TRUE(entry.registerEntry("UpdateAPVendorEFT", "RoutingNumber"));
    entry.remember("UpdateAPVendorEFT", "RoutingNumber", "021000021");
    entry.remember("UpdateAPVendorEFT", "RoutingNumber", "011000015");
    EXPECT_FALSE(entry.registerEntry("UpdateAPVendorEFT", "RoutingNumber", Entry::Secret));
    entry.remember("UpdateAPVendorEFT", "RoutingNumber", "026009593");
    EXPECT_EQ(entry.suggest("UpdateAPVendorEFT", "RoutingNumber", ""), Values{});

    EasyAutoEntryClass other;  // one that still thinks the entry plain finds nothing either
    other.InitGlobals(store, "", 1);
    ASSERT_TRUE(other.registerEntry("UpdateAPVendorEFT", "RoutingNumber"));
    EXPECT_EQ(other.suggest("UpdateAPVendorEFT", "RoutingNumber", ""), Values{});
    other.CloseWindow();

    const std::string bytes = storeBytes();
    for (const char* secret : {"021000021", "011000015", "026009593"})
        EXPECT_EQ(bytes.find(secret), std::string::npos) << secret << " lingers in the store file";
}

}  // namespace
