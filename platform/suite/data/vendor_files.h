#pragma once
// Vendor files: the vendor master, its remit-to addresses, direct-deposit
// accounts, contacts, phones, expirations, notes, attachments, the contact
// master row and the 1099 history.
//
// Each file has its record struct, its declaration and this thread's record
// buffer, named by the file's prefix (APV.VendorID); an alias file has a
// buffer of its own over the same table.

#include <cstdint>

#include "runtime/date.h"
#include "runtime/decimal.h"
#include "runtime/store/file.h"
#include "runtime/text.h"

struct APVENDORRecord {
    uint32_t VendorID = 0;
    rt::Text<20> ExternalID;
    rt::Text<50> VendorName;
    rt::Text<50> Address;
    rt::Text<50> Address2;
    rt::Text<30> City;
    rt::Text<2> State;
    rt::Text<10> Zip;
    rt::Text<30> Country;
    rt::Text<20> Phone;
    rt::Text<6> Extension;
    rt::Text<20> Fax;
    rt::Text<60> Email;
    rt::Text<40> WebSite;
    rt::Text<40> Contact;
    rt::Text<10> DefaultRemitTo;
    uint8_t FloatDays = 0;
    uint8_t DBA = 0;
    rt::Text<30> DBAName;
    rt::Text<1> Type;
    rt::Text<30> Category;
    uint8_t Active = 0;
    uint8_t Print1099 = 0;
    uint8_t Print1099Box = 0;
    rt::Dec<15,2> PaidLastYear;
    rt::Dec<15,2> PaidThisYear;
    rt::Text<15> FederalID;
    rt::Dec<5,2> RetentionRate;
    rt::Text<15> DueTerms;
    rt::Text<1> DueType;
    rt::Dec<3,0> DueDays;
    uint8_t DueCutoff = 0;
    rt::Text<15> DiscountTerms;
    rt::Text<1> DiscountType;
    rt::Dec<3,0> DiscountDays;
    rt::Dec<5,2> DiscountRate;
    uint8_t DiscountCutoff = 0;
    rt::Text<12> DefaultAccount;
    rt::Text<30> CustomerAccount;
    uint8_t WCompFile = 0;
    int32_t WCompExpire = 0;
    rt::Text<30> WCompCarrier;
    rt::Text<20> WCompPolicy;
    rt::Dec<5,2> WCompSurcharge;
    rt::Dec<15,2> WCompCoverage;
    uint8_t LiabFile = 0;
    int32_t LiabExpire = 0;
    rt::Dec<5,2> LiabSurcharge;
    rt::Text<30> LiabCarrier;
    rt::Text<20> LiabPolicy;
    rt::Dec<15,2> LiabCoverage;
    uint8_t ExLiabFile = 0;
    int32_t ExLiabExpire = 0;
    rt::Dec<5,2> ExLiabSurcharge;
    rt::Text<30> ExLiabCarrier;
    rt::Text<20> ExLiabPolicy;
    rt::Dec<15,2> ExLiabCoverage;
    uint8_t AutoFile = 0;
    int32_t AutoExpire = 0;
    rt::Dec<5,2> AutoSurcharge;
    rt::Text<30> AutoCarrier;
    rt::Text<20> AutoPolicy;
    rt::Dec<15,2> AutoCoverage;
    uint8_t WarnInvoice = 0;
    uint8_t WarnAdvance = 0;
    rt::Text<1> PurchaseStatus;
    uint8_t CoPayeeRequired = 0;
    uint32_t CoPayeeVendorID = 0;
    uint8_t PrintLienWaiver = 0;
    uint8_t HoldPayment = 0;
    double DefaultTax = 0;
    uint8_t SeparateChecks = 0;
    uint8_t Aging0 = 0;
    uint8_t Aging30 = 0;
    uint8_t Aging60 = 0;
    uint8_t Aging90 = 0;
    uint8_t Aging120 = 0;
    rt::Text<40> UD1;
    rt::Text<40> UD2;
    rt::Text<40> UD3;
    rt::Text<40> UD4;
    rt::Text<40> UD5;
    rt::Text<40> UD6;
    rt::Text<40> UD7;
    rt::Text<40> UD8;
    rt::Text<40> UD9;
    rt::Text<40> UD10;
    rt::Text<40> UD11;
    rt::Text<40> UD12;
    rt::Text<40> UD13;
    rt::Text<40> UD14;
    rt::Text<40> UD15;
    uint8_t MailingList = 0;
    rt::Text<40> EFTBankName;
    rt::Text<10> EFTRouting;
    rt::Text<20> EFTAccount;
    rt::Text<1> EFTType;
    rt::Dec<15,2> CreditLimit;
    uint8_t DefaultInvoiceType = 0;
    rt::Text<12> DefaultCreditCard;
    uint8_t LineItemCheckStub = 0;
    uint8_t ExemptFromWC = 0;
    uint8_t AccountOnCheck = 0;
    uint8_t DefaultPayType = 0;
    rt::Text<12> APAccount;
    rt::Text<12> SPAccount;
};
const rt::Declaration& APVENDORDeclaration();
extern thread_local rt::File<APVENDORRecord> APV;
extern thread_local rt::File<APVENDORRecord> APVA;  // APVENDORALIAS

struct ARSHIPTORecord {
    uint32_t CustomerID = 0;
    uint32_t VendorID = 0;
    uint32_t RecordID = 0;
    rt::Text<40> Name;
    rt::Text<40> Address1;
    rt::Text<40> Address2;
    rt::Text<25> City;
    rt::Text<2> State;
    rt::Text<10> Zip;
    rt::Text<30> Country;
    rt::Text<20> Phone;
    rt::Text<6> Extension;
    rt::Text<40> EFTBankName;
    rt::Text<10> EFTRouting;
    rt::Text<20> EFTAccount;
    rt::Text<1> EFTType;
    rt::Text<10> Type;
};
const rt::Declaration& ARSHIPTODeclaration();
extern thread_local rt::File<ARSHIPTORecord> ARS;

struct PRDDEPRecord {
    uint16_t EmployeeID = 0;
    uint32_t RecordID = 0;
    rt::Text<40> BankName;
    rt::Text<10> Routing;
    rt::Text<20> Account;
    rt::Text<1> Type;
    rt::Dec<15,2> PreNoteStatus;
    uint32_t VendorID = 0;
};
const rt::Declaration& PRDDEPDeclaration();
extern thread_local rt::File<PRDDEPRecord> PRDD;

struct CONTACTRecord {
    uint32_t VendorID = 0;
    uint32_t ContactID = 0;
    rt::Text<20> FirstName;
    rt::Text<1> MiddleInitial;
    rt::Text<20> LastName;
    rt::Text<20> Phone;
    rt::Text<8> Extension;
    rt::Text<60> EMail;
    rt::Text<10> Salutation;
    rt::Text<20> Mobile;
    rt::Text<20> Fax;
};
const rt::Declaration& CONTACTDeclaration();
extern thread_local rt::File<CONTACTRecord> CON;

struct PHONERecord {
    uint32_t RecordID = 0;
    uint32_t VendorID = 0;
    rt::Text<10> Type;
    rt::Text<20> Number;
    rt::Text<6> Extension;
};
const rt::Declaration& PHONEDeclaration();
extern thread_local rt::File<PHONERecord> PHO;

struct EXPIRERecord {
    uint16_t ExpireID = 0;
    uint32_t VendorID = 0;
    rt::Text<20> Document;
    rt::Date EffectiveDate = 0;
    rt::Text<30> Carrier;
    rt::Date ExpireDate = 0;
    rt::Text<20> PolicyNumber;
    uint8_t Certificate = 0;
    rt::Dec<5,2> Surcharge;
    rt::Dec<15,2> Coverage;
};
const rt::Declaration& EXPIREDeclaration();
extern thread_local rt::File<EXPIRERecord> EXP;

struct NOTESRecord {
    uint32_t RecordID = 0;
    uint32_t VendorID = 0;
    uint32_t OwnerLink1 = 0;
    uint32_t OwnerLink2 = 0;
    rt::Text<10> JobID;
    rt::Date Date = 0;
    rt::Text<20> Heading;
    rt::Text<10> EquipmentID;
    rt::Text<20> EntityID;
    rt::Text<10> FileName;
    rt::Text<3> UserID;
    rt::Text<1000> Note;
    uint8_t RemindType = 0;
};
const rt::Declaration& NOTESDeclaration();
extern thread_local rt::File<NOTESRecord> NOTE;

struct IMAGESRecord {
    uint32_t RecordID = 0;
    rt::Text<15> Type;
    uint32_t NumericID = 0;
    rt::Text<20> TextID;
    rt::Text<50> Caption;
    rt::Text<10> ImageType;
    rt::Text<250> FileName;
    rt::Text<20> RangeText;  // the closing row of a range of check files: "first id:last id"
    rt::Date FileDate = 0;
    rt::Time FileTime = 0;
};
const rt::Declaration& IMAGESDeclaration();
extern thread_local rt::File<IMAGESRecord> IMG;

struct CMMASTERRecord {
    uint32_t RecordID = 0;
    rt::Text<10> EntityType;
    uint32_t EntityID = 0;
    rt::Text<50> Name;
    rt::Text<50> Address1;
    rt::Text<50> Address2;
    rt::Text<30> City;
    rt::Text<2> State;
    rt::Text<10> Zip;
    rt::Text<20> Phone;
    rt::Text<20> Fax;
    rt::Text<60> Email;
    rt::Text<50> WebSite;
    rt::Text<40> Contact;
    rt::Text<20> FirstName;
    rt::Text<20> MiddleInitial;
    rt::Text<20> LastName;
};
const rt::Declaration& CMMASTERDeclaration();
extern thread_local rt::File<CMMASTERRecord> CMM;

struct APHISTRecord {
    uint32_t RecordID = 0;
    uint32_t VendorID = 0;
    uint16_t Year = 0;
    rt::Dec<15,2> Amount;
    rt::Dec<11,2> Box1;
    rt::Dec<11,2> Box2;
    rt::Dec<11,2> Box3;
    rt::Dec<11,2> Box4;
    rt::Dec<11,2> Box5;
    rt::Dec<11,2> Box6;
    rt::Dec<11,2> Box7;
    rt::Text<20> Box7String;
    rt::Dec<11,2> Box8;
    rt::Dec<11,2> Box9;
    uint8_t Box9Check = 0;
    rt::Dec<11,2> Box10;
    rt::Dec<11,2> Box11;
    rt::Dec<11,2> Box12;
    rt::Dec<11,2> Box13;
    rt::Dec<11,2> Box14;
    rt::Dec<11,2> Box15a;
    rt::Dec<11,2> Box15b;
    rt::Dec<11,2> Box16a;
    rt::Dec<11,2> Box16b;
    rt::Text<20> Box17a;
    rt::Text<20> Box17b;
    rt::Dec<11,2> Box18a;
    rt::Dec<11,2> Box18b;
};
const rt::Declaration& APHISTDeclaration();
extern thread_local rt::File<APHISTRecord> APH;
