#pragma once
// Small files for the store's tests, declared the way the data library
// declares the suite's files: a record struct, one declaration built once, a
// buffer type with its keys as members, and one thread_local buffer per file
// (an alias is a second buffer over the same table).

#include <cstdint>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "runtime/date.h"
#include "runtime/decimal.h"
#include "runtime/store/database.h"
#include "runtime/store/declaration.h"
#include "runtime/store/errors.h"
#include "runtime/store/file.h"
#include "runtime/text.h"
#include "support/temp_dir.h"

namespace storetest {

// VENDOR (prefix VEN): numbered vendors with a case-insensitive name key.
struct VendorRecord {
    uint32_t VendorID{};
    rt::Text<30> VendorName;
    rt::Text<20> Address[2];
    struct Insurance {
        uint8_t OnFile{};
        rt::Date Expire{};
    } Liability;
    rt::Dec<15, 2> Balance;
    rt::Date Since{};
    double TaxRate{};
};

inline const rt::Declaration& VendorDeclaration() {
    using R = VendorRecord;
    static const rt::Declaration d =
        rt::Declare<R>("VENDOR", "VEN")
            .field("VendorID", &R::VendorID)
            .field("VendorName", &R::VendorName)
            .field("Address", &R::Address)
            .skip(4)  // not used here
            .group(&R::Liability, rt::Group<R::Insurance>()
                                      .field("LiabFile", &R::Insurance::OnFile)
                                      .field("LiabExpire", &R::Insurance::Expire, rt::Kind::Date))
            .field("Balance", &R::Balance)
            .field("Since", &R::Since, rt::Kind::Date)
            .field("TaxRate", &R::TaxRate)
            .key("KEYVENDORID", {rt::asc("VendorID")}, rt::Unique | rt::AutoInc)
            .key("KEYVENDORNAME", {rt::asc("VendorName")}, rt::NoCase);
    return d;
}

struct VendorFile : rt::File<VendorRecord> {
    using File::File;
    rt::KeyRef KEYVENDORID = key("KEYVENDORID");
    rt::KeyRef KEYVENDORNAME = key("KEYVENDORNAME");
};

inline thread_local VendorFile VEN(VendorDeclaration());
inline thread_local VendorFile VENA(VendorDeclaration(), "VENDORALIAS", "VENA");

// INVOICE (prefix INV): invoices by vendor, newest first within a vendor.
struct InvoiceRecord {
    uint32_t InvoiceID{};
    uint32_t VendorID{};
    rt::Text<10> InvoiceNo;
    rt::Date InvoiceDate{};
    rt::Dec<15, 2> Amount;
    rt::Dec<31, 15> UnitCost;
    uint8_t Posted{};
};

inline const rt::Declaration& InvoiceDeclaration() {
    using R = InvoiceRecord;
    static const rt::Declaration d =
        rt::Declare<R>("INVOICE", "INV")
            .field("InvoiceID", &R::InvoiceID)
            .field("VendorID", &R::VendorID)
            .field("InvoiceNo", &R::InvoiceNo)
            .field("InvoiceDate", &R::InvoiceDate, rt::Kind::Date)
            .field("Amount", &R::Amount)
            .field("UnitCost", &R::UnitCost)
            .field("Posted", &R::Posted)
            .key("KEYINVOICEID", {rt::asc("InvoiceID")}, rt::Unique | rt::AutoInc)
            .key("KEYVENDORDATE", {rt::asc("VendorID"), rt::desc("InvoiceDate")})
            .key("KEYVENDORINVOICENO", {rt::asc("VendorID"), rt::asc("InvoiceNo")}, rt::Unique | rt::NoCase)
            .key("KEYPOSTED", {rt::asc("Posted")});
    return d;
}

struct InvoiceFile : rt::File<InvoiceRecord> {
    using File::File;
    rt::KeyRef KEYINVOICEID = key("KEYINVOICEID");
    rt::KeyRef KEYVENDORDATE = key("KEYVENDORDATE");
    rt::KeyRef KEYVENDORINVOICENO = key("KEYVENDORINVOICENO");
    rt::KeyRef KEYPOSTED = key("KEYPOSTED");
};

inline thread_local InvoiceFile INV(InvoiceDeclaration());

// NOTELOG (prefix LOG): a file without keys.
struct NoteRecord {
    rt::Text<40> Line;
    int32_t Count{};
};

inline const rt::Declaration& NoteDeclaration() {
    using R = NoteRecord;
    static const rt::Declaration d =
        rt::Declare<R>("NOTELOG", "LOG").field("Line", &R::Line).field("Count", &R::Count);
    return d;
}

inline thread_local rt::File<NoteRecord> LOG(NoteDeclaration());

// A fresh company database per test with the three files created and open.
class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt::setDataFolder(dir.path().string());
        for (rt::FileBase* f : files()) {
            ASSERT_EQ(f->CREATE(), 0) << rt::ERROR() << " " << rt::FILEERROR();
            ASSERT_EQ(f->OPEN(), 0) << rt::ERROR() << " " << rt::FILEERROR();
        }
    }
    void TearDown() override { closeAll(); }

    static std::vector<rt::FileBase*> files() { return {&VEN, &VENA, &INV, &LOG}; }
    static void closeAll() {
        for (rt::FileBase* f : files())
            if (f->isOpen()) f->CLOSE();
    }

    static int addVendor(const std::string& name, const std::string& balance = "0") {
        VEN.CLEAR();
        VEN.VendorName = name;
        VEN.Balance = rt::Decimal::fromText(balance);
        return VEN.ADD();
    }
    static int addInvoice(uint32_t vendor, const std::string& number, rt::Date date, const std::string& amount = "0") {
        INV.CLEAR();
        INV.VendorID = vendor;
        INV.InvoiceNo = number;
        INV.InvoiceDate = date;
        INV.Amount = rt::Decimal::fromText(amount);
        return INV.ADD();
    }
    static int addNote(const std::string& line, int32_t count = 0) {
        LOG.CLEAR();
        LOG.Line = line;
        LOG.Count = count;
        return LOG.ADD();
    }
    // The vendor names that `read` (NEXT unless told) gives until it fails.
    static std::vector<std::string> vendorNames(const std::function<int()>& read = [] { return VEN.NEXT(); }) {
        std::vector<std::string> names;
        while (read() == 0) names.push_back(VEN.VendorName.str());
        return names;
    }

    vlmtest::TempDir dir;
};

}  // namespace storetest
