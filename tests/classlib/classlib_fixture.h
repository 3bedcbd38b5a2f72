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
#include "support/temp_dir.h"

namespace cltest {

// VENDOR (VEN): numbered vendors, names in any case.
struct VendorRecord {
    uint32_t VendorID{};
    rt::Text<30> Name;
};

inline const rt::Declaration& VendorDeclaration() {
    using R = VendorRecord;
    static const rt::Declaration d = rt::Declare<R>("VENDOR", "VEN")
                                         .field("VendorID", &R::VendorID)
                                         .field("Name", &R::Name)
                                         .key("KEYVENDORID", {rt::asc("VendorID")}, rt::Unique | rt::AutoInc)
                                         .key("KEYNAME", {rt::asc("Name")}, rt::NoCase);
    return d;
}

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

inline const rt::Declaration& InvoiceDeclaration() {
    using R = InvoiceRecord;
    static const rt::Declaration d =
        rt::Declare<R>("INVOICE", "INV")
            .field("InvoiceID", &R::InvoiceID)
            .field("VendorID", &R::VendorID)
            .field("InvoiceNo", &R::InvoiceNo)
            .key("KEYINVOICEID", {rt::asc("InvoiceID")}, rt::Unique | rt::AutoInc)
            .key("KEYVENDORINVOICE", {rt::asc("VendorID"), rt::asc("InvoiceNo")}, rt::Unique | rt::NoCase);
    return d;
}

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

inline const rt::Declaration& TicketDeclaration() {
    using R = TicketRecord;
    static const rt::Declaration d = rt::Declare<R>("TICKET", "TIC")
                                         .field("Number", &R::Number)
                                         .field("Note", &R::Note)
                                         .key("KEYNUMBER", {rt::asc("Number")}, rt::Unique | rt::AutoInc);
    return d;
}

// NOTES (NOTE): not created by the fixture, so it is missing.
inline const rt::Declaration& NoteDeclaration() {
    using R = TicketRecord;
    static const rt::Declaration d = rt::Declare<R>("NOTES", "NOTE")
                                         .field("Number", &R::Number)
                                         .field("Note", &R::Note)
                                         .key("KEYNOTE", {rt::asc("Note")});
    return d;
}

inline thread_local VendorFile VEN(VendorDeclaration());
inline thread_local InvoiceFile INV(InvoiceDeclaration());
inline thread_local rt::File<TicketRecord> TIC(TicketDeclaration());
inline thread_local rt::File<TicketRecord> NOTE(NoteDeclaration());

struct AccessFiles {
    cl::FileManager VENDOR{VEN};
    cl::FileManager INVOICE{INV};
    cl::FileManager TICKET{TIC};
    cl::FileManager NOTES{NOTE};
};
inline thread_local AccessFiles Access;

// A vendor and its invoices, related both ways; a ticket notes its vendor.
struct RelateFiles {
    cl::RelationManager VENDOR{Access.VENDOR};
    cl::RelationManager INVOICE{Access.INVOICE};
    cl::RelationManager TICKET{Access.TICKET};
    cl::RelationManager NOTES{Access.NOTES};
    RelateFiles() {
        VENDOR.AddRelation(INVOICE, INV.KEYVENDORINVOICE, {{"VendorID", "VendorID"}});
        INVOICE.AddRelation(VENDOR, VEN.KEYVENDORID, {{"VendorID", "VendorID"}});
    }
};
inline thread_local RelateFiles Relate;

struct Halted {
    int code;
    std::string text;
};

// A fresh company with VENDOR, INVOICE and TICKET created (not open).
class ClassLibTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt::setDataFolder(dir.path().string());
        for (rt::FileBase* f : {static_cast<rt::FileBase*>(&VEN), static_cast<rt::FileBase*>(&INV),
                                static_cast<rt::FileBase*>(&TIC)})
            ASSERT_EQ(f->CREATE(), 0) << rt::ERROR();
        previousHalt = rt::setHaltHandler([](int code, const std::string& text) { throw Halted{code, text}; });
    }

    void TearDown() override {
        EXPECT_TRUE(user.finished()) << user.pendingSteps();
        for (cl::FileManager* m : {&Access.VENDOR, &Access.INVOICE, &Access.TICKET, &Access.NOTES}) {
            m->CancelAutoInc();
            while (m->OpenCount() > 0) m->Close();
            if (m->File().isOpen()) m->File().CLOSE();
            m->SetErrors(nullptr);
        }
        cl::setErrorsInForce(nullptr);
        while (!cl::currentErrors().GetProcedureName().empty()) cl::currentErrors().SetProcedureName();
        rt::setHaltHandler(previousHalt);
    }

    static int addVendor(const std::string& name) {
        VEN.CLEAR();
        VEN.Name = name;
        return VEN.ADD();
    }
    static int addInvoice(uint32_t vendor, const std::string& number) {
        INV.CLEAR();
        INV.VendorID = vendor;
        INV.InvoiceNo = number;
        return INV.ADD();
    }
    // The last message shown.
    const rt::MessageBox& shown() const { return user.messages().back(); }

    vlmtest::TempDir dir;
    rt::ScriptedUser user;
    rt::ThreadUserPort port{user};
    rt::HaltHandler previousHalt;
};

}  // namespace cltest
