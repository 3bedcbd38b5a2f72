#pragma once
// Runs of fields that several files lay out alike. A record that shares a
// run inherits it from a base struct, so its members keep their plain names
// (APIB.VendorID), and its declaration adds the run's fields through one
// function:
//
//   struct APINVPMTRecord : InvoicePaymentFields { uint32_t GLTID = 0; ... };
//   DeclareShared<R>("APINVPMT", "APIP")
//       .shared(invoicePaymentFields<R>)
//       .field("GLTID", &R::GLTID) ...

#include <cstdint>
#include <string_view>

#include "runtime/date.h"
#include "runtime/decimal.h"
#include "runtime/store/declaration.h"
#include "runtime/text.h"

// rt::Declare for a record whose fields may be inherited. A member pointer
// names the struct that declares the member (&R::VendorID is a member of the
// base), which rt::Declare<R> does not take; this builder takes members of R
// and of its bases alike.
template <class R>
class DeclareShared : public rt::Declare<R> {
public:
    using rt::Declare<R>::Declare;

    template <class M, class Of>
    DeclareShared& field(std::string_view name, M Of::*member) {
        M R::*inRecord = member;
        rt::Declare<R>::field(name, inRecord);
        return *this;
    }
    template <class M, class Of>
    DeclareShared& field(std::string_view name, M Of::*member, rt::Kind as) {
        M R::*inRecord = member;
        rt::Declare<R>::field(name, inRecord, as);
        return *this;
    }
    DeclareShared& skip(int bytes) {
        rt::Declare<R>::skip(bytes);
        return *this;
    }
    // Adds a run of fields that other records share.
    DeclareShared& shared(void (*run)(DeclareShared&)) {
        run(*this);
        return *this;
    }
};

// The first fields of a payment of an invoice, posted (APINVPMT) or in a
// batch (APINVPMB).
struct InvoicePaymentFields {
    uint32_t RecordID = 0;
    uint32_t InvoiceID = 0;
    rt::Date PaidDate = 0;
    uint32_t Posted = 0;
    uint16_t FPPosted = 0;
    rt::Text<5> FPPostedLabel;
    int32_t PostedJournalNo = 0;
    uint8_t HandCheck = 0;
    rt::Text<15> CheckNumber;
    rt::Text<12> CheckingAccount;
    rt::Dec<15,2> AmountPaid;
    rt::Dec<17,2> Discount;
    rt::Dec<15,2> RetentionPaid;
    uint16_t CoPayee = 0;
    rt::Text<10> JobID;
};

template <class R>
void invoicePaymentFields(DeclareShared<R>& d) {
    d.field("RecordID", &R::RecordID)
        .field("InvoiceID", &R::InvoiceID)
        .field("PaidDate", &R::PaidDate, rt::Kind::Date)
        .field("Posted", &R::Posted)
        .field("FPPosted", &R::FPPosted)
        .field("FPPostedLabel", &R::FPPostedLabel)
        .field("PostedJournalNo", &R::PostedJournalNo)
        .field("HandCheck", &R::HandCheck)
        .field("CheckNumber", &R::CheckNumber)
        .field("CheckingAccount", &R::CheckingAccount)
        .field("AmountPaid", &R::AmountPaid)
        .field("Discount", &R::Discount)
        .field("RetentionPaid", &R::RetentionPaid)
        .field("CoPayee", &R::CoPayee)
        .field("JobID", &R::JobID);
}
