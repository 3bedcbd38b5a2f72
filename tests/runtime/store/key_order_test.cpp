#include <algorithm>
#include <functional>
#include <random>
#include <tuple>

#include <gtest/gtest.h>

#include "runtime/store/collation.h"
#include "runtime/text.h"
#include "store_fixture.h"

namespace storetest {
namespace {

using StoreKeyOrder = StoreTest;

std::vector<std::string> reversed(std::vector<std::string> v) {
    std::reverse(v.begin(), v.end());
    return v;
}

TEST_F(StoreKeyOrder, DuplicatesComeInTheOrderTheyWereAdded) {
    for (const char* name : {"Smith", "Jones", "smith", "SMITH", "Adams"}) ASSERT_EQ(addVendor(name), 0);
    std::vector<std::string> expected{"Adams", "Jones", "Smith", "smith", "SMITH"};
    VEN.SET(VEN.KEYVENDORNAME);
    EXPECT_EQ(vendorNames(), expected);
    VEN.SET(VEN.KEYVENDORNAME);
    EXPECT_EQ(vendorNames([] { return VEN.PREVIOUS(); }), reversed(expected));
}

TEST_F(StoreKeyOrder, ACaseInsensitiveKeyFoldsLettersBeyondAscii) {
    for (const char* name : {"émile", "Zed", "ÉMILE", "eve", "Ölaf", "ölaf", "Ωmega", "ωMEGA", "Żaba"})
        ASSERT_EQ(addVendor(name), 0);
    VEN.SET(VEN.KEYVENDORNAME);
    std::vector<std::string> names = vendorNames();
    auto at = [&](const char* n) { return std::find(names.begin(), names.end(), n) - names.begin(); };
    EXPECT_EQ(at("ÉMILE"), at("émile") + 1) << "equal names stay together, in the order added";
    EXPECT_EQ(at("ölaf"), at("Ölaf") + 1);
    EXPECT_EQ(at("ωMEGA"), at("Ωmega") + 1);
    EXPECT_LT(at("eve"), at("Zed"));

    VEN.CLEAR();
    VEN.VendorName = "ÉMILE";
    ASSERT_EQ(VEN.GET(VEN.KEYVENDORNAME), 0);
    EXPECT_EQ(VEN.VendorName, "émile");

    EXPECT_EQ(rt::compareNoCase("straße", "STRASSE") != 0, true);  // no expansion: ß stays itself
    EXPECT_EQ(rt::compareNoCase("abc", "ABC"), 0);
    EXPECT_LT(rt::compareNoCase("ab", "abc"), 0);
}

TEST_F(StoreKeyOrder, ACaseInsensitiveKeyFoldsAsUpperDoes) {
    for (const char* name : {"łódź", "Lodz", "ŁÓDŹ"}) ASSERT_EQ(addVendor(name), 0);
    VEN.SET(VEN.KEYVENDORNAME);
    EXPECT_EQ(vendorNames(), (std::vector<std::string>{"Lodz", "łódź", "ŁÓDŹ"}));
    VEN.CLEAR();
    VEN.VendorName = "ŁóDź";
    ASSERT_EQ(VEN.GET(VEN.KEYVENDORNAME), 0);
    EXPECT_EQ(VEN.VendorName, "łódź");

    for (const char* text : {"łódź", "ıſ", "straße", "αβγ σς", "москва ёж", "ÿ"})
        EXPECT_EQ(rt::compareNoCase(text, rt::UPPER(text)), 0) << text;
    EXPECT_EQ(rt::compareNoCase("ı", "i"), 0);
    // Bytes that are not UTF-8 stand for themselves, so they stay apart.
    EXPECT_NE(rt::compareNoCase("Andr\xE9", "Andr\xE8"), 0);
}

TEST_F(StoreKeyOrder, SetAtKeyValuesReadsFromThere) {
    for (const char* name : {"B", "D", "D", "F"}) ASSERT_EQ(addVendor(name), 0);
    struct Case {
        const char* at;
        bool forward;
        const char* first;
        uint32_t id;
    };
    const Case cases[] = {
        {"D", true, "D", 2},   // the first of the equal ones
        {"D", false, "D", 3},  // the last of the equal ones
        {"C", true, "D", 2},   {"C", false, "B", 1}, {"A", false, "", 0}, {"G", true, "", 0},
    };
    for (const Case& c : cases) {
        VEN.CLEAR();
        VEN.VendorName = c.at;
        VEN.SET(VEN.KEYVENDORNAME, VEN.KEYVENDORNAME);
        int code = c.forward ? VEN.NEXT() : VEN.PREVIOUS();
        if (*c.first == 0) {
            EXPECT_EQ(code, rt::kRecordNotAvailable) << c.at;
            continue;
        }
        ASSERT_EQ(code, 0) << c.at;
        EXPECT_EQ(VEN.VendorName, c.first) << c.at;
        EXPECT_EQ(VEN.VendorID, c.id) << c.at;
    }
}

// The rows of one owner read from a start while the key's first component
// holds, and the row the loop stops at: the next owner's first, or none at
// the file's end. Runs of equal values come whole in either direction, in a
// case-free key and past a descending component.
TEST_F(StoreKeyOrder, AnOwnersRowsFromAStartEndAtTheFirstRowBeyondThem) {
    for (const char* name : {"Adams", "smith", "Smith", "SMITH"}) ASSERT_EQ(addVendor(name), 0);
    ASSERT_EQ(addInvoice(1, "A1", 100), 0);
    ASSERT_EQ(addInvoice(2, "B1", 100), 0);
    ASSERT_EQ(addInvoice(2, "b2", 300), 0);
    ASSERT_EQ(addInvoice(2, "B3", 200), 0);
    ASSERT_EQ(addInvoice(3, "C1", 100), 0);

    // Reads on from the start while `owner` holds; the rows read, then "|"
    // and the row it stopped at, or "end".
    auto run = [](rt::FileBase& file, bool forward, const std::function<std::string()>& row,
                  const std::function<bool()>& owner) {
        std::string seen;
        for (;;) {
            if ((forward ? file.NEXT() : file.PREVIOUS()) != 0) return seen + "|end";
            if (!owner()) return seen + "|" + row();
            seen += row() + " ";
        }
    };
    auto vendors = [&](const char* start, bool forward) {
        VEN.CLEAR();
        VEN.VendorName = start;
        VEN.SET(VEN.KEYVENDORNAME, VEN.KEYVENDORNAME);
        return run(VEN, forward, [] { return VEN.VendorName.str(); },
                   [&] { return rt::compareNoCase(VEN.VendorName.str(), start) == 0; });
    };
    auto invoices = [&](rt::KeyRef key, uint32_t vendor, const char* number, rt::Date date, bool forward) {
        INV.CLEAR();
        INV.VendorID = vendor;
        INV.InvoiceNo = number;
        INV.InvoiceDate = date;
        INV.SET(key, key);
        return run(INV, forward, [] { return INV.InvoiceNo.str(); }, [&] { return INV.VendorID == vendor; });
    };
    EXPECT_EQ(vendors("SMITH", true), "smith Smith SMITH |end") << "a run that ends at the file's end";
    EXPECT_EQ(vendors("adams", true), "Adams |smith");
    EXPECT_EQ(vendors("Jones", true), "|smith") << "an owner without rows";
    EXPECT_EQ(vendors("smith", false), "SMITH Smith smith |Adams");
    EXPECT_EQ(vendors("ADAMS", false), "Adams |end");

    EXPECT_EQ(invoices(INV.KEYVENDORDATE, 2, "", 250, true), "B3 B1 |C1") << "newest first, from the date on";
    EXPECT_EQ(invoices(INV.KEYVENDORDATE, 2, "", 250, false), "b2 |A1");
    EXPECT_EQ(invoices(INV.KEYVENDORDATE, 2, "", 300, true), "b2 B3 B1 |C1");
    EXPECT_EQ(invoices(INV.KEYVENDORDATE, 3, "", 999, true), "C1 |end");
    EXPECT_EQ(invoices(INV.KEYVENDORINVOICENO, 2, "b1", 0, true), "B1 b2 B3 |C1");
    EXPECT_EQ(invoices(INV.KEYVENDORINVOICENO, 2, "B2", 0, true), "b2 B3 |C1");
    EXPECT_EQ(invoices(INV.KEYVENDORINVOICENO, 2, "b2", 0, false), "b2 B1 |A1");
}

// A loop over an owner's rows that writes between two NEXTs meets what it
// added and not what it removed, and stops at the row that is next now.
TEST_F(StoreKeyOrder, AnOwnersRowsWrittenByTheLoopItselfShowFromTheNextRowOn) {
    for (const char* name : {"Adams", "Smith", "smith", "SMITH", "Tate"}) ASSERT_EQ(addVendor(name), 0);
    VEN.CLEAR();
    VEN.VendorName = "smith";
    VEN.SET(VEN.KEYVENDORNAME, VEN.KEYVENDORNAME);
    std::vector<std::string> seen;
    while (VEN.NEXT() == 0 && rt::compareNoCase(VEN.VendorName.str(), "smith") == 0) {
        seen.push_back(VEN.VendorName.str());
        if (VEN.VendorID == 2) {
            for (const char* name : {"sMith", "Sn"}) {
                VENA.CLEAR();
                VENA.VendorName = name;
                ASSERT_EQ(VENA.ADD(), 0);
            }
            VENA.CLEAR();
            VENA.VendorID = 3;
            ASSERT_EQ(VENA.GET(VENA.KEYVENDORID), 0);
            ASSERT_EQ(VENA.DELETE(), 0);
        }
        if (VEN.VendorID == 4) { ASSERT_EQ(VEN.DELETE(), 0); }
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Smith", "SMITH", "sMith"}));
    EXPECT_EQ(VEN.VendorName, "Sn");
    VEN.SET(VEN.KEYVENDORNAME);
    EXPECT_EQ(vendorNames(), (std::vector<std::string>{"Adams", "Smith", "sMith", "Sn", "Tate"}));
}

// Many records across chunks, with a descending component and equal dates:
// both directions give exactly the order a sort gives.
TEST_F(StoreKeyOrder, MixedDirectionsAcrossManyChunks) {
    std::mt19937 random(7);
    std::vector<std::tuple<uint32_t, int, uint32_t>> expected;  // vendor, -date, id
    for (uint32_t id = 1; id <= 1500; ++id) {
        uint32_t vendor = 1 + random() % 4;
        int date = 100 + int(random() % 20);
        ASSERT_EQ(addInvoice(vendor, "N" + std::to_string(id), date), 0);
        ASSERT_EQ(INV.InvoiceID, id);
        expected.emplace_back(vendor, -date, id);
    }
    std::sort(expected.begin(), expected.end());
    std::vector<std::string> want;
    for (auto& [vendor, date, id] : expected) want.push_back(std::to_string(id));

    auto read = [](auto step) {
        std::vector<std::string> got;
        while ((INV.*step)() == 0) got.push_back(std::to_string(INV.InvoiceID));
        return got;
    };
    INV.SET(INV.KEYVENDORDATE);
    EXPECT_EQ(read(&rt::FileBase::NEXT), want);
    INV.SET(INV.KEYVENDORDATE);
    EXPECT_EQ(read(&rt::FileBase::PREVIOUS), reversed(want));
}

}  // namespace
}  // namespace storetest
