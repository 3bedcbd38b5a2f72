#pragma once
// Invoice files: batches, unposted and posted invoices with their
// distribution lines, and the payments of prepaid batch invoices.
//
// Each file has its record struct, its declaration and this thread's record
// buffer, named by the file's prefix (APV.VendorID); an alias file has a
// buffer of its own over the same table.

#include <cstdint>

#include "runtime/date.h"
#include "runtime/decimal.h"
#include "runtime/store/file.h"
#include "runtime/text.h"
#include "suite/data/shared_layouts.h"

struct APBATCHRecord {
    uint16_t BatchID = 0;
    rt::Text<10> UserID;
    rt::Text<25> Description;
    uint8_t Secure = 0;
    rt::Text<3> InUseBy;
    uint8_t Proofed = 0;
    uint8_t Repeating = 0;
    rt::Dec<3,0> Frequency;
    rt::Date DateLastPosting = 0;
    rt::Text<11> DefaultDetailType;
    rt::Text<1> DefaultInvoiceType;
    uint8_t FrequencyType = 0;
    uint16_t Frequency2 = 0;
    uint8_t DefaultPayType = 0;
    uint8_t WarnOverBudget = 0;
    uint8_t WarnPrepaid = 0;
    uint32_t SortID = 0;
    uint8_t RememberJobID = 0;
    rt::Text<12> CheckingAccount;
    uint8_t Reinsert = 0;
    rt::Text<12> CreditCardAccount;
};
const rt::Declaration& APBATCHDeclaration();
extern thread_local rt::File<APBATCHRecord> APB;

// The fields an invoice has first, in a batch (APINVB) or posted (APINV).
struct InvoiceFields {
    uint32_t InvoiceID = 0;
    rt::Text<10> BatchNo;
    uint8_t Posted = 0;
    uint16_t FPPosted = 0;
    rt::Text<5> FPPostedLabel;
    int32_t PostedJournalNo = 0;
    uint32_t VendorID = 0;
    rt::Date EnterDate = 0;
    rt::Text<1> Type;
    rt::Text<30> InvoiceNo;
    rt::Date InvoiceDate = 0;
    rt::Text<1> PayStatusFlag;
    uint8_t PrePaid = 0;
    rt::Date PaidDate = 0;
    rt::Text<15> CheckNo;
    rt::Text<12> CheckingAccount;
    rt::Dec<15,2> DiscountTaken;
    uint8_t PartialPayment = 0;
    rt::Date DueDate = 0;
    rt::Text<10> JobID;
    rt::Text<14> CostCode;
    rt::Dec<15,2> NonDiscountable;
    rt::Dec<15,2> NotApproved;
    rt::Text<11> BackChargeAccountType;
    rt::Text<24> BackChargeAccount;
    rt::Dec<15,2> BackCharged;
    rt::Text<12> WCSurchargeAccount;
    rt::Dec<15,2> WCSurchargeAmount;
    rt::Dec<15,2> Quantity;
    rt::Dec<15,2> Tax;
    double VATaxPercent = 0;
    rt::Dec<15,2> VATaxAmount;
    rt::Dec<15,2> PSTAmount;
    rt::Text<2> PSTProvince;
    rt::Dec<15,2> Discount;
    rt::Dec<15,2> Retention;
    rt::Date DiscountExpires = 0;  // APINVB declares it a plain LONG
    rt::Text<50> Description;
    rt::Text<15> PurchaseOrderID;
    uint32_t POID = 0;
    rt::Dec<15,2> ApprovedAmount;
    rt::Dec<15,2> RetentionBillingsApplied;
    rt::Dec<15,2> RetentionToBePosted;
    rt::Dec<15,2> DiscountToBePosted;
    rt::Dec<15,2> PreTaxAmount;
    rt::Dec<15,2> Payments;
    rt::Dec<15,2> PendingPayments;
    uint16_t PendingCoPayee = 0;
    rt::Text<12> PendingHandCheck;
    rt::Date PendingHandCheckDate = 0;
    rt::Text<12> PendingCheckingAccount;
    uint8_t HoldPayment = 0;
    uint8_t OneCheck = 0;
    rt::Text<3> ApprovalUserID1;
    rt::Text<3> ApprovalUserID2;
    uint32_t UPBInvoiceID = 0;
    rt::Text<30> HoldReason;
    rt::Text<15> Terms;
};

struct APINVBRecord : InvoiceFields {
    uint8_t CheckPrintCount = 0;
    uint32_t RemitToID = 0;
    uint8_t LineItemCheckStub = 0;
    rt::Text<30> DisuptedReason;
    rt::Text<12> APAccount;
    rt::Text<12> SPAccount;
};
const rt::Declaration& APINVBDeclaration();
extern thread_local rt::File<APINVBRecord> APIB;
extern thread_local rt::File<APINVBRecord> APIB1;  // APIBALIAS

struct APINVRecord : InvoiceFields {
    uint32_t RemitToID = 0;
    uint32_t VoidInvoiceID = 0;
    rt::Text<30> VoidReason;
    uint8_t LineItemCheckStub = 0;
    rt::Text<30> DisuptedReason;
    rt::Text<12> APAccount;
    rt::Text<12> SPAccount;
};
const rt::Declaration& APINVDeclaration();
extern thread_local rt::File<APINVRecord> API;
extern thread_local rt::File<APINVRecord> API1;  // APINVALIAS

// The fields of an invoice line, in a batch (APDETB) or posted (APDETAIL).
struct InvoiceLineFields {
    uint32_t DetailID = 0;
    uint32_t InvoiceID = 0;
    rt::Text<12> ControlAccount;
    rt::Text<11> DetailType;
    rt::Text<10> JobID;
    rt::Text<14> CostCode;
    rt::Text<10> EquipmentID;
    rt::Text<10> CostCategory;
    rt::Text<26> AccountDisplay;
    rt::Dec<15,2> Amount;
    rt::Dec<31,15> UnitCost;
    uint8_t Taxable = 0;
    rt::Dec<15,2> TaxAmount;
    rt::Dec<15,2> TotalAmount;
    rt::Dec<15,4> Quantity;
    uint32_t RecInvID = 0;
    rt::Dec<15,2> AmtRec;
    rt::Dec<15,2> PayAmount;
    uint16_t CoPayee = 0;
    rt::Dec<15,2> Payments;
    rt::Dec<15,2> PendingPayments;
    rt::Text<10> LocationID;
    rt::Text<10> BinID;
    uint32_t SerialID = 0;
    rt::Text<15> ItemID;
    uint32_t GLTID = 0;
    rt::Text<100> Description;
    uint32_t ConversionID = 0;
    rt::Dec<15,2> INVQuantity;
    rt::Text<8> UnitName;
};

struct APDETBRecord : InvoiceLineFields {
    uint32_t Meter = 0;
};
const rt::Declaration& APDETBDeclaration();
extern thread_local rt::File<APDETBRecord> APDB;

struct APDETAILRecord : InvoiceLineFields {};
const rt::Declaration& APDETAILDeclaration();
extern thread_local rt::File<APDETAILRecord> APD;

struct APINVPMBRecord : InvoicePaymentFields {
    rt::Text<12> APAccount;
    rt::Text<12> SPAccount;
};
const rt::Declaration& APINVPMBDeclaration();
extern thread_local rt::File<APINVPMBRecord> APIPB;

struct APDETPMBRecord {
    uint32_t DetailID = 0;
    uint32_t APIPID = 0;
    rt::Text<15> CheckNumber;
    rt::Dec<15,2> Amount;
    uint8_t Posted = 0;
};
const rt::Declaration& APDETPMBDeclaration();
extern thread_local rt::File<APDETPMBRecord> APDPB;
