/*
 * Exercises rt::View end to end on a small set of vendors and invoices. A view is described with
 * join, order, filter and range, checked by OPEN, placed by SET and read with NEXT or PREVIOUS.
 * Reading returns no row object: it fills the shared buffers INV and VEN, and the tests take their
 * values from there, so a row must be copied out before the next read. An optional start is set
 * between OPEN and SET. The last test needs no view and reads the same buffers through field names
 * and a compiled filter.
 */
#include <gtest/gtest.h>

#include "runtime/store/bind.h"
#include "runtime/store/field_names.h"
#include "runtime/store/view.h"
#include "store_fixture.h"

namespace storetest {
namespace {

// The expected lists below depend on the exact rows added here, so a changed name, date, amount or
// adding order shifts most of them. The invoices are spread so that ID order (B-2, A-1, B-1, Z-1),
// date order and number order all differ, which lets a list show which order was really used.
class StoreView : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        // Vendors 1 bravo (balance 10), 2 Alpha (0), 3 charlie (20, no invoices).
        ASSERT_EQ(addVendor("bravo", "10"), 0);
        ASSERT_EQ(addVendor("Alpha", "0"), 0);
        ASSERT_EQ(addVendor("charlie", "20"), 0);
        // Invoice IDs follow the order of these calls: B-2 is 1, A-1 is 2, B-1 is 3 and Z-1 is 4.
        // Later tests fetch records by those numbers.
        ASSERT_EQ(addInvoice(1, "B-2", 120, "5"), 0);
        ASSERT_EQ(addInvoice(2, "A-1", 100, "7"), 0);
        ASSERT_EQ(addInvoice(1, "B-1", 110, "9"), 0);
        ASSERT_EQ(addInvoice(9, "Z-1", 130, "3"), 0);  // its vendor is not on file
    }

    // Each row of the view as "invoice/vendor name".
    static std::vector<std::string> rows(rt::View& view, bool backwards = false) {
        std::vector<std::string> out;
        // One SET serves both directions: NEXT then begins at the first row and PREVIOUS at the
        // last. The loop ends at the first nonzero code.
        view.SET();
        while ((backwards ? view.PREVIOUS() : view.NEXT()) == 0)
            out.push_back(INV.InvoiceNo.str() + "/" + VEN.VendorName.str());
        return out;
    }
};

TEST_F(StoreView, AnOuterJoinWithoutAMatchLeavesTheBufferBlank) {
    rt::View view(INV);
    // Z-1 names vendor 9, so VendorName is blank for it and sorts ahead of the real names.
    // InvoiceNo then settles the tie between bravo's two invoices.
    view.join(VEN, VEN.KEYVENDORID, {"INV:VendorID"}).order("+VEN:VendorName,+INV:InvoiceNo");
    ASSERT_EQ(view.OPEN(), 0);
    // Case-sensitive: "" < "Alpha" < "bravo".
    EXPECT_EQ(rows(view), (std::vector<std::string>{"Z-1/", "A-1/Alpha", "B-1/bravo", "B-2/bravo"}));
    EXPECT_EQ(rows(view, true), (std::vector<std::string>{"B-2/bravo", "B-1/bravo", "A-1/Alpha", "Z-1/"}));
}

TEST_F(StoreView, AnInnerJoinDropsTheRow) {
    rt::View view(INV);
    // Ordered by invoice ID, the rows would be B-2, A-1, B-1, Z-1; the inner join takes away the
    // last, which has no vendor.
    view.join(VEN, VEN.KEYVENDORID, {"INV:VendorID"}, rt::View::Join::Inner).order(INV.KEYINVOICEID);
    ASSERT_EQ(view.OPEN(), 0);
    EXPECT_EQ(rows(view), (std::vector<std::string>{"B-2/bravo", "A-1/Alpha", "B-1/bravo"}));
}

TEST_F(StoreView, OrderTextsWithDirectionAndCase) {
    struct Case {
        const char* order;
        std::vector<std::string> expected;
    };
    // The dates run 130, 120, 110, 100 for the first case. In the second, the descending number
    // puts B-2 before B-1 inside the same vendor. In the third, INV:Amount has no sign and sorts
    // ascending, so B-2 (5) precedes B-1 (9).
    const Case cases[] = {
        {"-INV:InvoiceDate", {"Z-1/", "B-2/bravo", "B-1/bravo", "A-1/Alpha"}},
        {"+UPPER(VEN:VendorName), -INV:InvoiceNo", {"Z-1/", "A-1/Alpha", "B-2/bravo", "B-1/bravo"}},
        {"-VEN:VendorName,INV:Amount", {"B-2/bravo", "B-1/bravo", "A-1/Alpha", "Z-1/"}},
    };
    for (const Case& c : cases) {
        rt::View view(INV);
        view.join(VEN, VEN.KEYVENDORID, {"INV:VendorID"}).order(c.order);
        ASSERT_EQ(view.OPEN(), 0) << c.order << ": " << rt::ERROR();
        EXPECT_EQ(rows(view), c.expected) << c.order;
    }
}

TEST_F(StoreView, AFilterOverTwoFilesWithBoundValues) {
    rt::BindScope scope;
    int32_t minimum = 6;
    rt::BIND("Minimum", minimum);
    struct Case {
        const char* filter;
        std::vector<std::string> expected;
    };
    // With Minimum at 6, the amounts 7 (A-1) and 9 (B-1) pass the first filter, and Alpha's
    // balance of 0 then rules out A-1. In the last case A-1 has a matching tax rate but is missing
    // from the list.
    const Case cases[] = {
        // Both files' fields, a bound variable: SQL can select these rows.
        {"INV:Amount >= Minimum AND VEN:Balance > 5", {"B-1/bravo"}},
        // An outer-joined file's field, read from its (blank) buffer.
        {"VEN:VendorName = '' OR UPPER(VEN:VendorName) = 'ALPHA'", {"Z-1/", "A-1/Alpha"}},
        // A REAL field and INLIST: evaluated on each row read.
        {"VEN:TaxRate = 0 AND INLIST(INV:InvoiceNo, 'B-2', 'Z-1')", {"Z-1/", "B-2/bravo"}},
    };
    for (const Case& c : cases) {
        rt::View view(INV);
        view.join(VEN, VEN.KEYVENDORID, {"INV:VendorID"}).order("+UPPER(VEN:VendorName),+INV:InvoiceNo").filter(c.filter);
        ASSERT_EQ(view.OPEN(), 0) << c.filter << ": " << rt::ERROR();
        EXPECT_EQ(rows(view), c.expected) << c.filter;
    }
    // The bound value is read when the rows are read.
    rt::View view(INV);
    view.join(VEN, VEN.KEYVENDORID, {"INV:VendorID"}).order(INV.KEYINVOICEID).filter("INV:Amount >= Minimum");
    ASSERT_EQ(view.OPEN(), 0);
    // Changed after OPEN on purpose. The old value 6 would let A-1 (7) through as well; with 8
    // just B-1 (9) is left, so the binding must follow the variable and not a copy taken at OPEN.
    minimum = 8;
    EXPECT_EQ(rows(view), (std::vector<std::string>{"B-1/bravo"}));
}

TEST_F(StoreView, ARangeAndAJoinByFieldsWithSeveralMatches) {
    rt::View view(VEN);
    // Here the vendor is the main file and the invoices are joined by a pair of fields: the joined
    // file's field first, then the field it must equal. The range 5 to 100 keeps bravo (10) and
    // charlie (20) and drops Alpha (0).
    view.join(INV, {{"INV:VendorID", "VEN:VendorID"}})
        .order("+VEN:VendorID,+INV:InvoiceNo")
        .range("VEN:Balance", rt::FilterValue(rt::Decimal(5)), rt::FilterValue(rt::Decimal(100)));
    ASSERT_EQ(view.OPEN(), 0) << rt::ERROR();
    // A vendor with two invoices gives two rows; one without any, one blank row.
    EXPECT_EQ(rows(view), (std::vector<std::string>{"B-1/bravo", "B-2/bravo", "/charlie"}));

    rt::View one(INV);
    // A range given a single value keeps the rows equal to it, here vendor 1's two invoices, still
    // in ID order.
    one.order(INV.KEYINVOICEID).range("INV:VendorID", rt::FilterValue(rt::Decimal(1)));
    ASSERT_EQ(one.OPEN(), 0);
    one.SET();
    std::vector<std::string> numbers;
    while (one.NEXT() == 0) numbers.push_back(INV.InvoiceNo.str());
    EXPECT_EQ(numbers, (std::vector<std::string>{"B-2", "B-1"}));
}

TEST_F(StoreView, RowsAreReadAsTheyAreWhenReached) {
    rt::View view(INV);
    view.join(VEN, VEN.KEYVENDORID, {"INV:VendorID"}).order(INV.KEYINVOICEID).filter("INV:Posted = 0");
    ASSERT_EQ(view.OPEN(), 0);
    ASSERT_EQ(view.SET(), 0);
    // The view now stands on its first row. The changes below go through the same INV buffer the
    // view reads into, so its place in the rows cannot depend on what the buffer holds.
    ASSERT_EQ(view.NEXT(), 0);  // B-2
    // Meanwhile: A-1 is deleted, B-1 is posted, bravo is renamed.
    INV.InvoiceID = 2;
    // GET looks the record up by the key field set just before and loads the whole record, which
    // the DELETE or PUT that follows acts on.
    ASSERT_EQ(INV.GET(INV.KEYINVOICEID), 0);
    ASSERT_EQ(INV.DELETE(), 0);
    INV.InvoiceID = 3;
    ASSERT_EQ(INV.GET(INV.KEYINVOICEID), 0);
    INV.Posted = 1;
    ASSERT_EQ(INV.PUT(), 0);
    // The rename goes through VENA, a second buffer on the vendor records, so VEN still holds the
    // old name until the view reads that vendor again.
    VENA.VendorID = 1;
    ASSERT_EQ(VENA.GET(VENA.KEYVENDORID), 0);
    VENA.VendorName = "Bravo Inc";
    ASSERT_EQ(VENA.PUT(), 0);

    // Two rows are passed over in one call: A-1 is gone, and B-1 no longer meets INV:Posted = 0.
    // The filter is thus applied to the record as it stands now, not as it stood at OPEN.
    ASSERT_EQ(view.NEXT(), 0);
    EXPECT_EQ(INV.InvoiceNo, "Z-1");
    EXPECT_EQ(view.NEXT(), rt::kRecordNotAvailable);
    // From past the end, the first PREVIOUS returns to Z-1 and the second skips the same two rows
    // to reach B-2, now joined to the renamed vendor.
    ASSERT_EQ(view.PREVIOUS(), 0);
    ASSERT_EQ(view.PREVIOUS(), 0);
    EXPECT_EQ(INV.InvoiceNo, "B-2");
    EXPECT_EQ(VEN.VendorName, "Bravo Inc");
    // The row's records can be written back.
    INV.Amount = 6;
    EXPECT_EQ(INV.PUT(), 0);
}

// Filters SQLite cannot take as one clause (too many terms, too deep) are
// answered by the evaluator alone.
TEST_F(StoreView, FiltersTooLongForSqlStillAnswer) {
    // Joins count comparisons with OR, for IDs from up to from + count - 1. ored(3, 90) asks for 3
    // to 92, of which just vendor 3, charlie, exists.
    auto ored = [](int from, int count) {
        std::string text;
        for (int id = from; id < from + count; ++id)
            text += (text.empty() ? "" : " OR ") + std::string("VEN:VendorID = ") + std::to_string(id);
        return text;
    };
    std::string nots;
    // An odd number of NOTs amounts to one, so the filter below means every vendor but 1. An even
    // number would select bravo instead.
    for (int i = 0; i < 45; ++i) nots += "NOT ";
    struct Case {
        std::string what, filter;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"90 ids", ored(3, 90), {"charlie"}},
        {"2,000 ids", ored(2, 2000), {"Alpha", "charlie"}},
        {"45 NOTs", nots + "VEN:VendorID = 1", {"Alpha", "charlie"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rt::View view(VEN);
        view.order(VEN.KEYVENDORID).filter(c.filter);
        ASSERT_EQ(view.OPEN(), 0) << rt::ERROR();
        ASSERT_EQ(view.SET(), 0) << rt::ERROR();
        std::vector<std::string> names;
        // The last code is kept so that a read that fails part way is not taken for the normal end
        // of the rows.
        int rc;
        while ((rc = view.NEXT()) == 0) names.push_back(VEN.VendorName.str());
        EXPECT_EQ(rc, rt::kRecordNotAvailable) << rt::ERROR();
        EXPECT_EQ(names, c.expected);
    }
}

// A filter nested past the bound is refused as a bad expression.
TEST_F(StoreView, AFilterNestedTooDeeplyIsABadExpression) {
    rt::View view(VEN);
    // The expression is well formed apart from its depth, so the refusal can come from the nesting
    // alone. It is reported by OPEN, not by filter, which just takes the text.
    view.order(VEN.KEYVENDORID).filter(std::string(2000, '(') + "1" + std::string(2000, ')'));
    EXPECT_EQ(view.OPEN(), rt::kBadExpression);
    EXPECT_NE(rt::ERROR().find("nested"), std::string::npos) << rt::ERROR();
}

TEST_F(StoreView, TextsThatDoNotHoldAreErrors) {
    struct Case {
        const char* order;
        const char* filter;
    };
    // Two order texts, with an unknown field and an unknown prefix, and two filters, one cut short
    // and one with an unknown field. Each case leaves the other text empty so that the error has a
    // single source.
    const Case cases[] = {
        {"+VEN:Nothing", ""},
        {"+XYZ:VendorName", ""},
        {"", "INV:Amount >"},
        {"", "INV:Nothing = 1"},
    };
    for (const Case& c : cases) {
        rt::View view(INV);
        view.join(VEN, VEN.KEYVENDORID, {"INV:VendorID"}).order(c.order).filter(c.filter);
        EXPECT_EQ(view.OPEN(), rt::kBadExpression) << c.order << c.filter;
        // ERROR must say more than the general text for the code, so that a caller learns which
        // part was wrong. A view whose OPEN failed also stays closed, which the NEXT below shows.
        EXPECT_NE(rt::ERROR(), rt::errorText(rt::kBadExpression)) << "the reason is given";
        EXPECT_EQ(view.NEXT(), rt::kFileNotOpen);
    }
    rt::View badJoin(INV);
    // Both sides name VEN, the file being joined, so nothing ties it to the invoice row already
    // read.
    badJoin.join(VEN, {{"VEN:VendorID", "VEN:VendorID"}});
    EXPECT_EQ(badJoin.OPEN(), rt::kBadExpression);
    // A link that takes part of a field: characters of a text field only.
    for (const char* link : {"INV:Amount[1:2]", "INV:InvoiceNo[0:2]", "INV:InvoiceNo[3:2]", "INV:InvoiceNo[1:x]"}) {
        rt::View part(INV);
        part.join(VEN, VEN.KEYVENDORID, {link});
        EXPECT_EQ(part.OPEN(), rt::kBadExpression) << link;
    }

    rt::View later(INV);
    later.join(VEN, VEN.KEYVENDORID, {"INV:VendorID"});
    ASSERT_EQ(later.OPEN(), 0);
    // Closing a joined file stops a view that is already open, and also keeps a new one from
    // opening. The second check relies on this CLOSE, and ERRORFILE then names the file at fault.
    VEN.CLOSE();
    EXPECT_EQ(later.NEXT(), rt::kFileNotOpen);
    rt::View closed(INV);
    closed.join(VEN, VEN.KEYVENDORID, {"INV:VendorID"});
    EXPECT_EQ(closed.OPEN(), rt::kFileNotOpen);
    EXPECT_EQ(rt::ERRORFILE(), "VENDOR");
}

// The rows of a view started at `values`, read forward (or backward).
std::vector<std::string> startedRows(rt::View& view, std::vector<rt::FilterValue> values, bool forward, bool inclusive,
                                     bool backwards = false) {
    // The two directions are separate. `forward` picks the side of the starting point to keep, the
    // rows from it on or the rows up to it, while `backwards` is merely the way they are read.
    // `inclusive` says whether rows equal to the given values belong to them.
    std::vector<std::string> out;
    view.start(std::move(values), forward, inclusive);
    EXPECT_EQ(view.SET(), 0) << rt::ERROR();
    while ((backwards ? view.PREVIOUS() : view.NEXT()) == 0) out.push_back(INV.InvoiceNo.str() + "/" + VEN.VendorName.str());
    return out;
}

rt::FilterValue number(int n) { return rt::FilterValue(rt::Decimal(n)); }
rt::FilterValue text(const char* t) { return rt::FilterValue(std::string(t)); }

using Rows = std::vector<std::string>;

TEST_F(StoreView, AStartOnAKeyWithAscendingAndDescendingComponents) {
    rt::View view(INV);
    view.join(VEN, VEN.KEYVENDORID, {"INV:VendorID"}).order(INV.KEYVENDORDATE);  // +VendorID, -InvoiceDate
    ASSERT_EQ(view.OPEN(), 0);
    // The key has two components, so up to two starting values can be placed on it and a third has
    // nothing to match.
    EXPECT_TRUE(view.canStart(2));
    EXPECT_FALSE(view.canStart(3));
    // Vendor 1 has two invoices: the first component alone leaves them together.
    EXPECT_EQ(startedRows(view, {number(1)}, true, true), (Rows{"B-2/bravo", "B-1/bravo", "A-1/Alpha", "Z-1/"}));
    // Leaving out the point leaves out all rows that share the given values: with vendor 1 alone,
    // both of bravo's invoices go.
    EXPECT_EQ(startedRows(view, {number(1)}, true, false), (Rows{"A-1/Alpha", "Z-1/"}));
    EXPECT_EQ(startedRows(view, {number(1)}, false, true), (Rows{"B-2/bravo", "B-1/bravo"}));
    EXPECT_TRUE(startedRows(view, {number(1)}, false, false).empty());
    // The dates descend: 115 comes after 120 and before 110.
    EXPECT_EQ(startedRows(view, {number(1), number(115)}, true, true), (Rows{"B-1/bravo", "A-1/Alpha", "Z-1/"}));
    EXPECT_EQ(startedRows(view, {number(1), number(110)}, true, false), (Rows{"A-1/Alpha", "Z-1/"}));
    // With both components given, the point is the single row B-1 of 110. Included, it ends the
    // list; excluded, in the next check, B-2 alone remains.
    EXPECT_EQ(startedRows(view, {number(1), number(110)}, false, true), (Rows{"B-2/bravo", "B-1/bravo"}));
    EXPECT_EQ(startedRows(view, {number(1), number(110)}, false, false), (Rows{"B-2/bravo"}));
    // Read backward from the point.
    EXPECT_EQ(startedRows(view, {number(2)}, false, true, true), (Rows{"A-1/Alpha", "B-1/bravo", "B-2/bravo"}));
    // No values: every row again.
    EXPECT_EQ(startedRows(view, {}, true, true), (Rows{"B-2/bravo", "B-1/bravo", "A-1/Alpha", "Z-1/"}));
}

TEST_F(StoreView, AStartFollowsTheKeysCollation) {
    rt::View view(VEN);
    view.order(VEN.KEYVENDORNAME);  // without case: Alpha, bravo, charlie
    ASSERT_EQ(view.OPEN(), 0);
    auto names = [&](std::vector<rt::FilterValue> values, bool forward, bool inclusive) {
        std::vector<std::string> out;
        view.start(std::move(values), forward, inclusive);
        EXPECT_EQ(view.SET(), 0) << rt::ERROR();
        while (view.NEXT() == 0) out.push_back(VEN.VendorName.str());
        return out;
    };
    // "B" equals no name but sorts before bravo when case is ignored, so the rows begin there. In
    // a case-sensitive order, bravo would follow "BRAVO" and "Bravo" too, but the exclusive start
    // on "Bravo" below skips it, which shows that the two count as equal.
    EXPECT_EQ(names({text("B")}, true, true), (Rows{"bravo", "charlie"}));
    EXPECT_EQ(names({text("BRAVO")}, true, true), (Rows{"bravo", "charlie"}));
    EXPECT_EQ(names({text("Bravo")}, true, false), (Rows{"charlie"}));
    EXPECT_EQ(names({text("b")}, false, false), (Rows{"Alpha"}));
}

TEST_F(StoreView, AStartWithinARangeAndOnAnOrderText) {
    rt::View ranged(INV);
    ranged.join(VEN, VEN.KEYVENDORID, {"INV:VendorID"}).order(INV.KEYVENDORINVOICENO).range("INV:VendorID", number(1));
    ASSERT_EQ(ranged.OPEN(), 0);
    // The range already limits the rows to vendor 1, and the start narrows them further. "b-1"
    // matches B-1 without regard to case, so the exclusive start leaves B-2.
    EXPECT_EQ(startedRows(ranged, {number(1), text("b-1")}, true, false), (Rows{"B-2/bravo"}));
    EXPECT_EQ(startedRows(ranged, {number(1), text("B-2")}, false, true, true), (Rows{"B-2/bravo", "B-1/bravo"}));

    // An order text over an inner-joined file, without case on its first term.
    rt::View inner(INV);
    inner.join(VEN, VEN.KEYVENDORID, {"INV:VendorID"}, rt::View::Join::Inner).order("+UPPER(VEN:VendorName),-INV:InvoiceNo");
    ASSERT_EQ(inner.OPEN(), 0);
    ASSERT_TRUE(inner.canStart(2));
    // The invoice number descends, so B-2 comes first within bravo and what lies after it is B-1.
    EXPECT_EQ(startedRows(inner, {text("BRAVO"), text("B-2")}, true, false), (Rows{"B-1/bravo"}));
    EXPECT_EQ(startedRows(inner, {text("BRAVO")}, false, false), (Rows{"A-1/Alpha"}));
}

TEST_F(StoreView, AStartOverAnOuterJoin) {
    rt::View view(INV);
    view.join(VEN, VEN.KEYVENDORID, {"INV:VendorID"}).order(INV.KEYINVOICEID);
    ASSERT_EQ(view.OPEN(), 0);
    // Z-1's vendor is not on file: its row stays, with the buffer blank.
    EXPECT_EQ(startedRows(view, {number(2)}, true, true), (Rows{"A-1/Alpha", "B-1/bravo", "Z-1/"}));
    EXPECT_EQ(startedRows(view, {number(3)}, false, false), (Rows{"B-2/bravo", "A-1/Alpha"}));

    // A term of the outer-joined file cannot start the rows: its columns may be NULL.
    rt::View byName(INV);
    byName.join(VEN, VEN.KEYVENDORID, {"INV:VendorID"}).order("+VEN:VendorName,+INV:InvoiceNo");
    EXPECT_FALSE(byName.canStart(1));  // not open yet
    ASSERT_EQ(byName.OPEN(), 0);
    // Starting with no values needs no term to compare, so it is allowed even where one value is
    // not.
    EXPECT_TRUE(byName.canStart(0));
    EXPECT_FALSE(byName.canStart(1));
    byName.start({text("Alpha")});
    // start itself returns no error here; the refusal comes from SET, although OPEN accepted the
    // same order.
    EXPECT_EQ(byName.SET(), rt::kBadExpression);
}

}  // namespace
}  // namespace storetest

namespace storetest {
namespace {

TEST(StoreFieldNames, FiltersReadBuffersByPrefixAndFieldName) {
    // Names are resolved against this list of buffers, so a prefix outside it, such as APV below,
    // is not found.
    rt::FieldNames names({&VEN, &INV});
    VEN.CLEAR();
    // The array index counts from 0 and the field name from 1, so Address[1] is read as
    // ADDRESS[2].
    VEN.Address[1] = "Second line";
    VEN.Liability.Expire = 77;
    VEN.Balance = rt::Decimal::fromText("1.50");
    VEN.TaxRate = 8.25;
    INV.CLEAR();
    INV.UnitCost = rt::Decimal::fromText("0.000000000000001");

    // find gives back a function that reads the buffer when called, and an empty one for an
    // unknown name. Test the result before calling it if the name may not exist.
    EXPECT_EQ(names.find("VEN:ADDRESS[2]")().text(), "Second line");
    EXPECT_EQ(names.find("VEN:LIABEXPIRE")().number(), rt::Decimal(77));
    EXPECT_EQ(names.find("VEN:BALANCE")().number(), rt::Decimal::fromText("1.5"));
    EXPECT_EQ(names.find("INV:UNITCOST")().number(), rt::Decimal::fromText("0.000000000000001"));
    EXPECT_FALSE(names.find("VEN:NOTHING"));
    EXPECT_FALSE(names.find("APV:VENDORID"));

    // The names are in mixed case here, while find above was given capitals. Compiling ties each
    // name to its buffer once; matches then reads the current values, so the change to 7.5 below
    // takes effect without compiling again.
    rt::Filter filter = rt::Filter::compile("VEN:LiabExpire = 77 AND VEN:TaxRate > 8 AND INV:UnitCost > 0", &names);
    EXPECT_TRUE(filter.matches());
    VEN.TaxRate = 7.5;  // read at each evaluation
    EXPECT_FALSE(filter.matches());
}

}  // namespace
}  // namespace storetest
