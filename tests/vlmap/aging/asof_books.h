#pragma once
// A small company for the open-as-of selection and report: three vendors,
// posted invoices in periods 5 to 7 with their lines, payment rows in their
// periods, a check void's negated rows in the void's period, an invoice
// void's reversing invoice, and retention billed by a retention invoice.
// The rows are written as the postings leave them.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/date.h"
#include "runtime/store/errors.h"
#include "suite/data/invoice_files.h"
#include "suite/data/jc_files.h"
#include "suite/data/payment_files.h"
#include "suite/data/report_files.h"
#include "suite/data/gl_files.h"
#include "suite/data/vendor_files.h"
#include "support/opened_files.h"
#include "../reports/reports_fixture.h"
#include "vlmap/aging/asof_formats.h"
#include "vlmap/aging/asof_selection.h"
#include "vlmap/frame/formats/report_globals.h"

namespace asoftest {


struct Invoice {
    uint32_t id;
    uint32_t vendor;
    const char* type;
    const char* approved;
    const char* retention;
    uint16_t period;
    const char* job = "";
    const char* number = "";
    rt::Date date = 0;
};
struct Payment {
    uint32_t invoice;
    const char* paid;
    uint16_t period;
    const char* discount = "0";
    const char* retention = "0";
    uint8_t hand = 0;
};

class AsOfBooks : public reportstest::ReportsTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(open({&API, &APD, &APIP, &APV, &JCH, &GLF, &EXP}));
        vlmap::VENDORUDLIMITS = vlmap::JOBUDLIMITS = 0;
        vendor(12, "Acme Supply");
        vendor(14, "Zenith Rentals");
        vendor(16, "Cedar Subs", "Union");
        // Acme: paid in part in the cut-off period and after it, with a
        // discount; paid in full before; checks voided by the cut-off and
        // after it. Invoice 8 is entered before 7.
        invoice({1, 12, "T", "1000.00", "0", 5, "J1", "A-300", rt::DATE(4, 10, 2026)});
        pay({1, "300.00", 6, "10.00"});
        pay({1, "200.00", 7});
        invoice({2, 12, "T", "400.00", "0", 5, "", "A-100", rt::DATE(5, 10, 2026)});
        pay({2, "400.00", 5});
        invoice({8, 12, "T", "150.00", "0", 5, "J1", "A-050", rt::DATE(4, 20, 2026)});
        pay({8, "150.00", 5});
        pay({8, "-150.00", 6});
        invoice({7, 12, "T", "200.00", "0", 5, "", "A-200", rt::DATE(4, 30, 2026)});
        pay({7, "200.00", 5});
        pay({7, "-200.00", 7});
        // Zenith: an invoice voided in period 6 by its reversing invoice.
        invoice({9, 14, "T", "120.00", "0", 5, "K9"});
        invoice({10, 14, "T", "-120.00", "0", 6, "K9"});
        // Cedar: net paid with retention held; retention billed in period 6
        // by retention invoice 5; a hand payment of retention not yet posted.
        invoice({3, 16, "S", "1000.00", "100.00", 5, "J2"});
        pay({3, "900.00", 6});
        invoice({4, 16, "S", "500.00", "50.00", 5, "J2"});
        pay({4, "450.00", 5});
        invoice({5, 16, "R", "50.00", "0", 6, "J2"});
        billing(5, 4, "50.00");
        invoice({6, 16, "S", "300.00", "30.00", 6, "J2"});
        pay({6, "270.00", 6});
        pay({6, "0", 6, "0", "30.00", 1});
        {
            vlmtest::OpenedFiles files{&API};
            API.InvoiceID = 6;
            ASSERT_EQ(API.GET(API.key("KEYINVOICEID")), 0);
            API.RetentionToBePosted = rt::Decimal::fromText("30.00");
            ASSERT_EQ(API.PUT(), 0);
        }
        line(1, "J1");
        line(1, "J2");
        line(1, "");
        line(8, "J1");
        line(8, "J1");
    }

    static void vendor(uint32_t id, const char* name, const char* ud1 = "") {
        vlmtest::OpenedFiles files{&APV};
        APV.CLEAR();
        APV.VendorID = id;
        APV.VendorName = name;
        APV.Active = 1;
        APV.UD1 = ud1;
        ASSERT_EQ(APV.ADD(), 0) << rt::ERROR();
    }
    static void invoice(const Invoice& i) {
        vlmtest::OpenedFiles files{&API};
        API.CLEAR();
        API.InvoiceID = i.id;
        API.VendorID = i.vendor;
        API.Type = i.type;
        API.ApprovedAmount = rt::Decimal::fromText(i.approved);
        API.Retention = rt::Decimal::fromText(i.retention);
        API.Posted = 1;
        API.FPPosted = i.period;
        API.JobID = i.job;
        API.InvoiceNo = *i.number ? i.number : ("INV" + std::to_string(i.id)).c_str();
        API.InvoiceDate = i.date;
        API.APAccount = "2000";
        API.SPAccount = "2100";
        ASSERT_EQ(API.ADD(), 0) << rt::ERROR();
    }
    static void pay(const Payment& p) {
        vlmtest::OpenedFiles files{&APIP};
        APIP.CLEAR();
        APIP.InvoiceID = p.invoice;
        APIP.AmountPaid = rt::Decimal::fromText(p.paid);
        APIP.Discount = rt::Decimal::fromText(p.discount);
        APIP.RetentionPaid = rt::Decimal::fromText(p.retention);
        APIP.HandCheck = p.hand;
        APIP.Posted = 1;
        APIP.FPPosted = p.period;
        ASSERT_EQ(APIP.ADD(), 0) << rt::ERROR();
    }
    static uint32_t nextLine() {
        static uint32_t id = 0;
        return ++id;
    }
    static void line(uint32_t invoice, const char* job) {
        vlmtest::OpenedFiles files{&APD};
        APD.CLEAR();
        APD.DetailID = nextLine();
        APD.InvoiceID = invoice;
        APD.JobID = job;
        ASSERT_EQ(APD.ADD(), 0) << rt::ERROR();
    }
    static void billing(uint32_t invoice, uint32_t billed, const char* amount) {
        vlmtest::OpenedFiles files{&APD};
        APD.CLEAR();
        APD.DetailID = nextLine();
        APD.InvoiceID = invoice;
        APD.RecInvID = billed;
        APD.AmtRec = rt::Decimal::fromText(amount);
        ASSERT_EQ(APD.ADD(), 0) << rt::ERROR();
    }
    // A row of the list `list` of format `format`.
    static void listRow(const char* list, const std::string& text, uint32_t number = 0, uint32_t format = 1) {
        vlmtest::OpenedFiles files{&LL};
        LL.CLEAR();
        LL.LimitFile = "APLimits";
        LL.LimitID = format;
        LL.LimitType = list;
        LL.StringValue = text;
        LL.NumericValue = number;
        ASSERT_EQ(LL.ADD(), 0) << rt::ERROR();
    }

    // The format: cut-off `period`, the rest by `how`.
    static void format(int period, const std::function<void()>& how = {}) {
        APL.CLEAR();
        vlmap::SetAsOfDefaults();
        APL.LimitID = 1;
        APL.RefFrom = rt::Decimal(period);
        if (how) how();
    }

    // The selection, one "invoice open retention" per entry in queue order.
    static std::vector<std::string> selected() {
        vlmtest::OpenedFiles files{&API, &APD, &APIP, &APV, &JCH, &LL};
        vlmap::SelectOpenAsOf();
        std::vector<std::string> rows;
        for (std::size_t i = 1; vlmap::PayablesQueue.get(i); ++i)
            rows.push_back(std::to_string(vlmap::PayablesQueue.PQINVOICEID) + " " +
                           vlmap::PayablesQueue.PQAMOUNTOPEN.value().toText() + " " +
                           vlmap::PayablesQueue.PQRETENTIONOPEN.value().toText());
        return rows;
    }
    using Rows = std::vector<std::string>;
};

}  // namespace asoftest
