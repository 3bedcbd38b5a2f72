// The user-designed vendor list: its dictionary, its view (each vendor once
// for every combination of its joined rows, once alone when it has none) and
// the company name bound beside the files.

#include "vlmap/vendorlists/vendor_list_fm.h"

#include <map>
#include <string>
#include <vector>

#include "runtime/store/view.h"
#include "suite/data/globals.h"
#include "suite/data/inventory_files.h"
#include "suite/data/relate.h"
#include "suite/data/vendor_files.h"

namespace vlmap::vendorlists {

namespace {

using formmaker::DictionaryField;
using formmaker::DictionaryFile;

struct Field {
    std::string name;
    const char* picture;
    std::string caption{};  // empty: the name spelled out
};

// Prefix "APV" and name "City" give "APV:City", the form in which joinView also names its column.
// A caption given in the table is used as it stands; otherwise captionOf makes one from the
// prefixed name.
DictionaryField field(const std::string& prefix, const Field& f) {
    const std::string name = prefix + ":" + f.name;
    return {name, f.caption.empty() ? formmaker::captionOf(name) : f.caption, f.picture};
}

// `shown` and `prefix` are separate because they can differ: the notes are shown as "Notes" but
// their fields begin with "NOTE:".
DictionaryFile file(const char* shown, int depth, const std::string& prefix, const std::vector<Field>& fields) {
    DictionaryFile out{shown, depth, {}, depth == 1 ? 0 : 4};
    for (const Field& f : fields) out.fields.push_back(field(prefix, f));
    return out;
}

// Builds the list in steps: plain fields, the four insurance kinds, further flags, the ten
// user-defined fields, then the rest. Each step appends, so the order of the steps is the order of
// the fields in the dictionary.
std::vector<Field> vendorFields() {
    std::vector<Field> fields{
        {"VendorID", "@n6_"}, {"VendorName", "@s50"}, {"Address", "@s50"}, {"Address2", "@s50"},
        {"City", "@s30"}, {"State", "@s2"}, {"Zip", "@s10"}, {"Country", "@s30"}, {"Phone", "@s20"},
        {"Extension", "@s6"}, {"Fax", "@s20"}, {"Email", "@s60"}, {"WebSite", "@s40"}, {"Contact", "@s40"},
        {"FloatDays", "@n3"}, {"DBA", "@n3", "Vendor is an individual Doing Business As a company name"},
        {"DBAName", "@s30"}, {"Type", "@s1"}, {"Category", "@s30"}, {"Active", "@n3"}, {"Print1099", "@s1"},
        {"Print1099Box", "@n3"}, {"PaidLastYear", "@n14.2"}, {"PaidThisYear", "@n14.2"}, {"FederalID", "@s15"},
        {"RetentionRate", "@n6.2"}, {"DueTerms", "@s15"}, {"DueType", "@s1"}, {"DueDays", "@n2"},
        {"DiscountTerms", "@s15"}, {"DiscountType", "@s1"}, {"DiscountDays", "@n2"}, {"DiscountRate", "@n5.2"},
        {"DefaultAccount", "@s12"}, {"CustomerAccount", "@s30"}};
    // Each insurance kind's flag, expiry, carrier, policy, surcharge and
    // coverage (workers' comp's surcharge after its policy).
    for (const std::string kind : {"WComp", "Liab", "ExLiab", "Auto"}) {
        // "WComp" yields File, Expire, Carrier, Policy, Surcharge, Coverage, while "Liab" yields
        // File, Expire, Surcharge, Carrier, Policy, Coverage, each with the kind in front, as in
        // LiabFile. The surcharge is therefore pushed on one side or the other of the carrier and
        // policy pair.
        fields.push_back({kind + "File", "@n3"});
        fields.push_back({kind + "Expire", "@d1"});
        const std::vector<Field> named{{kind + "Carrier", "@s30"}, {kind + "Policy", "@s20"}};
        const Field surcharge{kind + "Surcharge", "@n5.2"};
        if (kind != "WComp") fields.push_back(surcharge);
        fields.insert(fields.end(), named.begin(), named.end());
        if (kind == "WComp") fields.push_back(surcharge);
        fields.push_back({kind + "Coverage", "@n-21.2"});
    }
    const std::vector<Field> rest{
        {"WarnInvoice", "@n3", "Warn when Invoice Date exceeds Expiration Date"},
        {"WarnAdvance", "@n3", "Warn 30 Days in Advance of Expiration"}, {"PurchaseStatus", "@s1"},
        {"CoPayeeRequired", "@n3"}, {"CoPayeeVendorID", "@n13"}, {"PrintLienWaiver", "@n3"}, {"HoldPayment", "@n3"},
        {"DefaultTax", "@n10.3"}, {"SeparateChecks", "@n3"}};
    fields.insert(fields.end(), rest.begin(), rest.end());
    // Gives UD1 to UD10 fixed captions such as "User Defined Field 3"; the labels kept in USERDEF,
    // which the detail listing prints, are not read here.
    for (int n = 1; n <= 10; ++n)
        fields.push_back({"UD" + std::to_string(n), "@s40", "User Defined Field " + std::to_string(n)});
    const std::vector<Field> last{
        {"MailingList", "@n3"}, {"EFTBankName", "@s40"}, {"EFTRouting", "@s10"}, {"EFTAccount", "@s20"},
        {"EFTType", "@s1"}, {"CreditLimit", "@n-21.2"},
        {"DefaultInvoiceType", "@n3", "0=No Preference\r\n1=Trade Invoices\r\n2=Subcontract Invoices"},
        {"DefaultCreditCard", "@s12"}, {"LineItemCheckStub", "@n3"}, {"ExemptFromWC", "@n3"}};
    fields.insert(fields.end(), last.begin(), last.end());
    return fields;
}

// The vendor sits at depth 1 and the six files joined to it at depth 2, in the same order as in
// viewFiles. A file added here has to be added to viewFiles, joinView and relations as well, or
// its fields would have no rows behind them.
formmaker::FieldDictionary buildDictionary() {
    formmaker::FieldDictionary d{"PrintVendorListFM", {}, {}};
    d.files.push_back(file("APVendor", 1, "APV", vendorFields()));
    d.files.push_back(file("INVendor", 2, "INV",
                           {{"ItemID", "@s15"}, {"VendorID", "@n13"}, {"Priority", "@n3"}, {"Catalog", "@s20"},
                            {"PurchaseUnit", "@s8"}, {"ConversionFactor", "@n6.2", "Selling Units / Order Units"},
                            {"Price", "@n-38.15"}, {"MinimumOrder", "@n-20.4"}}));
    d.files.push_back(file("Phone", 2, "PHO",
                           {{"VendorID", "@n_5"}, {"Type", "@s10"}, {"Number", "@s20"}, {"Extension", "@s6"}}));
    d.files.push_back(file("Expire", 2, "EXP",
                           {{"ExpireID", "@n_6", "Expiration ID"},
                            {"VendorID", "@n13"},
                            {"Document", "@s20", "Document Type"},
                            {"EffectiveDate", "@d1", "Effective Date of the Document"},
                            {"Carrier", "@s30", "Insurance Carrier"},
                            {"ExpireDate", "@d1", "Date of the Document Expires"},
                            {"PolicyNumber", "@s20", "Insurance Policy Number"},
                            {"Certificate", "@n3", "Certificate of insurance on file"},
                            {"Surcharge", "@n-6.2", "Percentage to be surcharged if insurance is expired"},
                            {"Coverage", "@n-21.2"}}));
    d.files.push_back(file("Contact", 2, "CON",
                           {{"VendorID", "@n_5"}, {"ContactID", "@n13"}, {"FirstName", "@s20"},
                            {"MiddleInitial", "@s1"}, {"LastName", "@s20"}, {"Phone", "@s20"}, {"Extension", "@s8"},
                            {"EMail", "@s60", "EMail"}, {"Salutation", "@s10"}, {"Mobile", "@s14"}, {"Fax", "@s20"}}));
    d.files.push_back(file("ARShipTo", 2, "ARS",
                           {{"VendorID", "@n13"}, {"Name", "@s40"}, {"Address1", "@s40"}, {"Address2", "@s40"},
                            {"City", "@s25"}, {"State", "@s2"}, {"Zip", "@s10"}, {"Country", "@s30"},
                            {"Phone", "@s20"}, {"Extension", "@s6"}, {"EFTBankName", "@s40"}, {"EFTRouting", "@s10"},
                            {"EFTAccount", "@s20"}, {"EFTType", "@s1"}, {"Type", "@s10"}}));
    d.files.push_back(file("Notes", 2, "NOTE",
                           {{"Note", "@s255"}, {"RecordID", "@n13"}, {"VendorID", "@n_5"}, {"Date", "@d1"},
                            {"Heading", "@s20"}, {"UserID", "@s3"}}));
    // The name must equal the one VendorListFM passes to boundValue, which supplies the text; it
    // belongs to no file.
    d.values.push_back({"CompanyName", "Company Name", "@s50"});
    return d;
}

// Ties the dictionary to live data: the base class runs the report, and the overrides give it the
// relations, the files of the view and the joins. The report name passed to the base is the one
// the dictionary carries.
class VendorListFM : public formmaker::FormMakerReport {
public:
    VendorListFM() : FormMakerReport("PrintVendorListFM", VendorListDictionary()), companyName_(COMPANYNAME()) {
        boundValue("CompanyName", companyName_);
    }

protected:
    std::vector<cl::RelationManager*> relations() override {
        return {&Relate.APVENDOR, &Relate.ARSHIPTO, &Relate.CONTACT, &Relate.EXPIRE,
                &Relate.INVENDOR, &Relate.NOTES,    &Relate.PHONE};
    }
    std::vector<rt::FileBase*> viewFiles() override { return {&APV, &INV, &PHO, &EXP, &CON, &ARS, &NOTE}; }
    // The six joins each hang on the vendor's number and not on one another, so their rows
    // multiply: a vendor with 2 phones and 3 notes and nothing else comes up 2 * 3 = 6 times, its
    // own values repeated on each of those rows.
    void joinView(rt::View& view) override {
        view.join(INV, INV.key("KEYVENDORID"), {"APV:VendorID"})
            .join(PHO, PHO.key("KEYVENDORID"), {"APV:VendorID"})
            .join(EXP, EXP.key("KEYVENDORID"), {"APV:VendorID"})
            .join(CON, CON.key("KEYVENDORID"), {"APV:VendorID"})
            .join(ARS, ARS.key("KEYVENDORID"), {"APV:VendorID"})
            .join(NOTE, NOTE.key("KEYVENDORID"), {"APV:VendorID"});
    }
    rt::FileBase& countedFile() override { return INV; }
    // The pages always go to the previewer.
    long previewFlag() override { return 1; }

private:
    // The company's name for this run, kept apart from the shared value so
    // the designer's row images never write it.
    rt::Text<40> companyName_;
};

}  // namespace

const formmaker::FieldDictionary& VendorListDictionary() {
    // Built on the first call and then kept for the life of the program, so the reference handed
    // out stays valid.
    static const formmaker::FieldDictionary dictionary = buildDictionary();
    return dictionary;
}

}  // namespace vlmap::vendorlists

void PrintVendorListFM() {
    // A local object, so the company name is read again for each run.
    vlmap::vendorlists::VendorListFM report;
    report.Main();
}
