#include "store_fixture.h"

namespace storetest {

const rt::Declaration& VendorDeclaration() {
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

const rt::Declaration& InvoiceDeclaration() {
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

const rt::Declaration& NoteDeclaration() {
    using R = NoteRecord;
    static const rt::Declaration d =
        rt::Declare<R>("NOTELOG", "LOG").field("Line", &R::Line).field("Count", &R::Count);
    return d;
}

thread_local VendorFile VEN(VendorDeclaration());
thread_local VendorFile VENA(VendorDeclaration(), "VENDORALIAS", "VENA");
thread_local InvoiceFile INV(InvoiceDeclaration());
thread_local rt::File<NoteRecord> LOG(NoteDeclaration());

int StoreTest::addVendor(const std::string& name, const std::string& balance) {
    VEN.CLEAR();
    VEN.VendorName = name;
    VEN.Balance = rt::Decimal::fromText(balance);
    return VEN.ADD();
}

int StoreTest::addInvoice(uint32_t vendor, const std::string& number, rt::Date date, const std::string& amount) {
    INV.CLEAR();
    INV.VendorID = vendor;
    INV.InvoiceNo = number;
    INV.InvoiceDate = date;
    INV.Amount = rt::Decimal::fromText(amount);
    return INV.ADD();
}

int StoreTest::addNote(const std::string& line, int32_t count) {
    LOG.CLEAR();
    LOG.Line = line;
    LOG.Count = count;
    return LOG.ADD();
}

std::vector<std::string> StoreTest::vendorNames(const std::function<int()>& read) {
    std::vector<std::string> names;
    while (read() == 0) names.push_back(VEN.VendorName.str());
    return names;
}

}  // namespace storetest
