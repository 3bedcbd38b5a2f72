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
#include "support/company_folder.h"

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

const rt::Declaration& VendorDeclaration();

struct VendorFile : rt::File<VendorRecord> {
    using File::File;
    rt::KeyRef KEYVENDORID = key("KEYVENDORID");
    rt::KeyRef KEYVENDORNAME = key("KEYVENDORNAME");
};

extern thread_local VendorFile VEN;
extern thread_local VendorFile VENA;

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

const rt::Declaration& InvoiceDeclaration();

struct InvoiceFile : rt::File<InvoiceRecord> {
    using File::File;
    rt::KeyRef KEYINVOICEID = key("KEYINVOICEID");
    rt::KeyRef KEYVENDORDATE = key("KEYVENDORDATE");
    rt::KeyRef KEYVENDORINVOICENO = key("KEYVENDORINVOICENO");
    rt::KeyRef KEYPOSTED = key("KEYPOSTED");
};

extern thread_local InvoiceFile INV;

// NOTELOG (prefix LOG): a file without keys.
struct NoteRecord {
    rt::Text<40> Line;
    int32_t Count{};
};

const rt::Declaration& NoteDeclaration();

extern thread_local rt::File<NoteRecord> LOG;

// A fresh company database per test with the three files created and open.
class StoreTest : public ::testing::Test {
protected:
    void SetUp() override { vlmtest::createFiles({&VEN, &VENA, &INV, &LOG}, true); }
    void TearDown() override { closeAll(); }

    static std::vector<rt::FileBase*> files() { return {&VEN, &VENA, &INV, &LOG}; }
    static void closeAll() {
        for (rt::FileBase* f : files())
            if (f->isOpen()) f->CLOSE();
    }

    static int addVendor(const std::string& name, const std::string& balance = "0");
    static int addInvoice(uint32_t vendor, const std::string& number, rt::Date date, const std::string& amount = "0");
    static int addNote(const std::string& line, int32_t count = 0);
    // The vendor names that `read` (NEXT unless told) gives until it fails.
    static std::vector<std::string> vendorNames(const std::function<int()>& read = [] { return VEN.NEXT(); });

    vlmtest::CompanyFolder dir;
};

}  // namespace storetest
