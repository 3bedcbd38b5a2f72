#pragma once
// Small files for the class library's tests, each with this thread's record
// buffer, file manager (Access.X) and relation manager (Relate.X), the way
// the data library gives them to every file; a scripted user answers the
// messages, and a halt becomes an exception.

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "classlib/error_class.h"
#include "classlib/file_manager.h"
#include "classlib/relation_manager.h"
#include "runtime/halt.h"
#include "runtime/store/database.h"
#include "runtime/store/declaration.h"
#include "runtime/store/errors.h"
#include "runtime/store/file.h"
#include "runtime/text.h"
#include "runtime/ui/scripted_user.h"
#include "support/company_folder.h"
#include "support/halt_catcher.h"

namespace cltest {

// VENDOR (VEN): numbered vendors, names in any case.
struct VendorRecord {
    uint32_t VendorID{};
    rt::Text<30> Name;
};

const rt::Declaration& VendorDeclaration();

struct VendorFile : rt::File<VendorRecord> {
    using File::File;
    rt::KeyRef KEYVENDORID = key("KEYVENDORID");
    rt::KeyRef KEYNAME = key("KEYNAME");
};

// INVOICE (INV): numbered invoices, one number per vendor.
struct InvoiceRecord {
    uint32_t InvoiceID{};
    uint32_t VendorID{};
    rt::Text<10> InvoiceNo;
};

const rt::Declaration& InvoiceDeclaration();

struct InvoiceFile : rt::File<InvoiceRecord> {
    using File::File;
    rt::KeyRef KEYINVOICEID = key("KEYINVOICEID");
    rt::KeyRef KEYVENDORINVOICE = key("KEYVENDORINVOICE");
};

// TICKET (TIC): numbered by a byte, so its numbers run out at 255.
struct TicketRecord {
    uint8_t Number{};
    rt::Text<10> Note;
};

const rt::Declaration& TicketDeclaration();

// NOTES (NOTE): not created by the fixture, so it is missing.
const rt::Declaration& NoteDeclaration();

extern thread_local VendorFile VEN;
extern thread_local InvoiceFile INV;
extern thread_local rt::File<TicketRecord> TIC;
extern thread_local rt::File<TicketRecord> NOTE;

struct AccessFiles {
    cl::FileManager VENDOR{VEN};
    cl::FileManager INVOICE{INV};
    cl::FileManager TICKET{TIC};
    cl::FileManager NOTES{NOTE};
};
extern thread_local AccessFiles Access;

// A vendor and its invoices, related both ways; a ticket notes its vendor.
struct RelateFiles {
    cl::RelationManager VENDOR{Access.VENDOR};
    cl::RelationManager INVOICE{Access.INVOICE};
    cl::RelationManager TICKET{Access.TICKET};
    cl::RelationManager NOTES{Access.NOTES};
    RelateFiles();
};
extern thread_local RelateFiles Relate;

using vlmtest::Halted;

// A fresh company with VENDOR, INVOICE and TICKET created (not open).
class ClassLibTest : public ::testing::Test {
protected:
    void SetUp() override { vlmtest::createFiles({&VEN, &INV, &TIC}); }

    void TearDown() override;

    static int addVendor(const std::string& name);
    static int addInvoice(uint32_t vendor, const std::string& number);
    // The last message shown.
    const rt::MessageBox& shown() const { return user.messages().back(); }

    vlmtest::CompanyFolder dir;
    vlmtest::HaltCatcher halt;
    rt::ScriptedUser user;
    rt::ThreadUserPort port{user};
};

}  // namespace cltest
