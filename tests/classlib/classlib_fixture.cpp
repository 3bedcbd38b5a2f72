#include "classlib_fixture.h"

namespace cltest {

const rt::Declaration& VendorDeclaration() {
    using R = VendorRecord;
    static const rt::Declaration d = rt::Declare<R>("VENDOR", "VEN")
                                         .field("VendorID", &R::VendorID)
                                         .field("Name", &R::Name)
                                         .key("KEYVENDORID", {rt::asc("VendorID")}, rt::Unique | rt::AutoInc)
                                         .key("KEYNAME", {rt::asc("Name")}, rt::NoCase);
    return d;
}

const rt::Declaration& InvoiceDeclaration() {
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

const rt::Declaration& TicketDeclaration() {
    using R = TicketRecord;
    static const rt::Declaration d = rt::Declare<R>("TICKET", "TIC")
                                         .field("Number", &R::Number)
                                         .field("Note", &R::Note)
                                         .key("KEYNUMBER", {rt::asc("Number")}, rt::Unique | rt::AutoInc);
    return d;
}

const rt::Declaration& NoteDeclaration() {
    using R = TicketRecord;
    static const rt::Declaration d = rt::Declare<R>("NOTES", "NOTE")
                                         .field("Number", &R::Number)
                                         .field("Note", &R::Note)
                                         .key("KEYNOTE", {rt::asc("Note")});
    return d;
}

thread_local VendorFile VEN(VendorDeclaration());
thread_local InvoiceFile INV(InvoiceDeclaration());
thread_local rt::File<TicketRecord> TIC(TicketDeclaration());
thread_local rt::File<TicketRecord> NOTE(NoteDeclaration());
thread_local AccessFiles Access;

RelateFiles::RelateFiles() {
    VENDOR.AddRelation(INVOICE, INV.KEYVENDORINVOICE, {{"VendorID", "VendorID"}});
    INVOICE.AddRelation(VENDOR, VEN.KEYVENDORID, {{"VendorID", "VendorID"}});
}
thread_local RelateFiles Relate;

void ClassLibTest::TearDown() {
    EXPECT_TRUE(user.finished()) << user.pendingSteps();
    for (cl::FileManager* m : {&Access.VENDOR, &Access.INVOICE, &Access.TICKET, &Access.NOTES}) {
        m->CancelAutoInc();
        while (m->OpenCount() > 0) m->Close();
        if (m->File().isOpen()) m->File().CLOSE();
        m->SetErrors(nullptr);
    }
    cl::setErrorsInForce(nullptr);
    while (!cl::currentErrors().GetProcedureName().empty()) cl::currentErrors().SetProcedureName();
}

int ClassLibTest::addVendor(const std::string& name) {
    VEN.CLEAR();
    VEN.Name = name;
    return VEN.ADD();
}

int ClassLibTest::addInvoice(uint32_t vendor, const std::string& number) {
    INV.CLEAR();
    INV.VendorID = vendor;
    INV.InvoiceNo = number;
    return INV.ADD();
}

}  // namespace cltest
