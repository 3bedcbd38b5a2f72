// Files that share runs of fields: the runs match field for field, and the
// fields in which the files differ stay different.

#include <gtest/gtest.h>

#include <string>

#include "suite/data/check_files.h"
#include "suite/data/invoice_files.h"
#include "suite/data/payment_files.h"

namespace {

std::string describe(const rt::FieldDecl& f) {
    return f.name + " " + rt::kindName(f.type->kind) + "(" + std::to_string(f.type->width) + "," +
           std::to_string(f.type->places) + ") at " + std::to_string(f.offset);
}

// Fields [from, to) of a and b, described one by one.
void expectSameFields(const rt::Declaration& a, const rt::Declaration& b, std::size_t from, std::size_t to) {
    ASSERT_LE(to, a.fields().size()) << a.name();
    ASSERT_LE(to, b.fields().size()) << b.name();
    for (std::size_t i = from; i < to; ++i)
        EXPECT_EQ(describe(a.fields()[i]), describe(b.fields()[i])) << a.name() << " / " << b.name() << " field " << i;
}

std::size_t indexOf(const rt::Declaration& d, const char* field) {
    int i = d.findField(field);
    EXPECT_GE(i, 0) << d.name() << " " << field;
    return std::size_t(i);
}

TEST(TwinLayouts, BatchAndPostedInvoicesDifferOnlyInDiscountExpiresUpToTerms) {
    const rt::Declaration& batch = APINVBDeclaration();
    const rt::Declaration& posted = APINVDeclaration();
    std::size_t expires = indexOf(posted, "DiscountExpires");
    std::size_t terms = indexOf(posted, "Terms");
    EXPECT_EQ(indexOf(batch, "DiscountExpires"), expires);
    EXPECT_EQ(indexOf(batch, "Terms"), terms);
    expectSameFields(batch, posted, 0, expires);
    expectSameFields(batch, posted, expires + 1, terms + 1);
    EXPECT_STREQ(rt::kindName(batch.fields()[expires].type->kind), "LONG");
    EXPECT_STREQ(rt::kindName(posted.fields()[expires].type->kind), "DATE");
    EXPECT_EQ(batch.fields()[terms + 1].name, "CheckPrintCount");
    EXPECT_EQ(posted.fields()[terms + 1].name, "RemitToID");
}

TEST(TwinLayouts, BatchInvoiceLinesArePostedLinesWithAMeter) {
    const rt::Declaration& batch = APDETBDeclaration();
    const rt::Declaration& posted = APDETAILDeclaration();
    ASSERT_EQ(batch.fields().size(), posted.fields().size() + 1);
    expectSameFields(batch, posted, 0, posted.fields().size());
    EXPECT_EQ(batch.fields().back().name, "Meter");
}

TEST(TwinLayouts, BatchAndPostedPaymentsShareTheirFieldsUpToJobID) {
    const rt::Declaration& batch = APINVPMBDeclaration();
    const rt::Declaration& posted = APINVPMTDeclaration();
    std::size_t job = indexOf(posted, "JobID");
    EXPECT_EQ(indexOf(batch, "JobID"), job);
    expectSameFields(batch, posted, 0, job + 1);
    EXPECT_EQ(batch.fields()[job + 1].name, "APAccount");
    EXPECT_EQ(posted.fields()[job + 1].name, "GLTID");
}

TEST(TwinLayouts, CheckPrintAndHistoryDifferOnlyWhereSpare2Sits) {
    const rt::Declaration& print = APCPRINTDeclaration();
    const rt::Declaration& history = APCHISTDeclaration();
    ASSERT_EQ(print.fields().size(), history.fields().size());
    std::size_t bank1 = indexOf(print, "BankLine1");
    EXPECT_EQ(indexOf(print, "Spare2"), bank1 + 1);
    EXPECT_EQ(indexOf(history, "Spare2"), bank1);
    EXPECT_EQ(indexOf(history, "BankLine1"), bank1 + 1);
    EXPECT_EQ(print.field("BankLine1").offset, history.field("Spare2").offset);
    EXPECT_EQ(history.field("BankLine1").offset, history.field("Spare2").offset + 4);
    expectSameFields(print, history, 0, bank1);
    expectSameFields(print, history, bank1 + 2, print.fields().size());
    EXPECT_EQ(print.recordSize(), history.recordSize());
}

}  // namespace
