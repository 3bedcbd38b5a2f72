#pragma once
// The candidate list of the payment selection window: one row per open
// posted invoice that the shared "Payment Selection" limits admit, its
// figures, state and icons, its colours, its order, and the totals under it.
//
// BuildPaySelectList empties and refills the list from APINV (and writes the
// activity entries of rows whose selected amount changed); the caller then
// sorts it (SortPaySelectList), which shades the rows and highlights one.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/date.h"
#include "runtime/decimal.h"
#include "runtime/text.h"
#include "runtime/window/appearance.h"

struct APINVRecord;

namespace vlmap {

// The list's columns, numbered as the window numbers them.
enum PaySelectColumn : uint8_t {
    ColFlag = 1,
    ColInvoiceID,
    ColVendorID,
    ColVendorName,
    ColVendorEft,
    ColInvoiceNo,
    ColInvoiceDate,
    ColDueDate,
    ColDiscountDate,
    ColJob,
    ColOpenAmount,
    ColOpenRetention,
    ColAvailableDiscount,
    ColSelected,
};
inline constexpr int kPaySelectColumns = 14;

// Icons of the first column, by their place in the list's icons.
enum PaySelectIcon : uint16_t { IconNotSelected = 1, IconPartial = 2, IconFull = 3, IconEft = 4 };

struct CellColours {
    rt::Colour fg = rt::kNoColour;  // text
    rt::Colour bg = rt::kNoColour;  // background
    rt::Colour selectedFg = rt::kNoColour;
    rt::Colour selectedBg = rt::kNoColour;
};

// One candidate invoice: what its columns show, their colours, and copies of
// the invoice's figures that the selection routines use.
struct PaySelectRow {
    uint8_t SQFLAG = 0;         // 0 nothing pending, 1 partly selected, 2 selected in full
    uint16_t SQFLAG_ICON = IconNotSelected;
    uint32_t SQINVOICEID = 0;
    uint32_t SQVENDORID = 0;
    rt::Text<30> SQVENDORNAME;
    uint8_t SQVENDOREFT = 0;    // 1: the vendor has a direct-deposit account
    uint16_t SQVENDOREFT_ICON = IconNotSelected;
    rt::Text<30> SQINVOICENO;   // "* " before the number of a partly paid invoice
    rt::Date SQINVOICEDATE = 0;
    rt::Date SQDUEDATE = 0;
    rt::Date SQDISCOUNTDATE = 0;
    rt::Text<10> SQJOBID;
    rt::Dec<15, 2> SQOPENAMOUNT;
    rt::Dec<15, 2> SQOPENRETENTION;
    rt::Dec<15, 2> SQAVAILABLEDISCOUNT;
    rt::Dec<15, 2> SQAMOUNTSELECTED;  // retention included
    std::array<CellColours, kPaySelectColumns> colours{};  // by column, from 1 at [0]

    rt::Dec<15, 2> SQDISCOUNTAMOUNT;  // API:Discount
    rt::Dec<15, 2> SQDISCOUNTTAKEN;
    rt::Dec<15, 2> SQAPPROVEDAMOUNT;
    rt::Dec<15, 2> SQRETENTION;
    rt::Dec<15, 2> SQPAYMENTS;
    rt::Dec<15, 2> SQPENDINGPAYMENTS;
    rt::Dec<15, 2> SQDISCOUNTTOBEPOSTED;
    rt::Text<1> SQTYPE;
    rt::Dec<15, 2> SQRETENTIONTOBEPOSTED;
    rt::Dec<15, 2> SQRETENTIONBILLINGSAPPLIED;
    uint8_t SQHOLDPAYMENT = 0;

    CellColours& colour(int column) { return colours[std::size_t(column - 1)]; }
};

// The list with what the window keeps around it.
struct PaySelectList {
    std::vector<PaySelectRow> rows;
    int highlighted = 0;  // the highlighted row, from 1; 0 none

    rt::Dec<15, 2> TotalSelected;
    rt::Dec<15, 2> TotalOpenAmount;
    rt::Dec<15, 2> TotalOpenRet;
    rt::Dec<15, 2> TotalAvailableDiscount;

    uint8_t ColorCoding = 1;  // "Color code by due date"
    bool jobCost = true;      // the Job and Open Ret. columns have headers

    // Which of the prompts beside the list show.
    bool allRecordsPrompt = false;      // "Browse Includes All Open Invoices"
    bool recordsLimitedPrompt = false;  // "Records Have Been Limited Using Change Limits Button"
    bool partialPrompt = false;         // "*Partially Paid"

    // The sort: the last header click, and whether a rebuild keeps the order.
    uint32_t HighlightedInvoiceID = 0;  // highlighted again after a sort; 0 the first row
    rt::Text<20> HeaderClickKind;       // "MouseLeft", "ShiftMouseLeft"
    uint8_t HeaderClickColumn = 0;
    uint8_t KeepSortOrder = 0;
    std::array<std::string, kPaySelectColumns> headers{};  // as shown, with "[+]" or "[-]"

    PaySelectList();
    PaySelectRow& row(int n) { return rows[std::size_t(n - 1)]; }
    int count() const { return int(rows.size()); }
    // The plain header of a column (blank for the Job and Open Ret. columns
    // without job cost).
    std::string plainHeader(int column) const;
};

// The figures of a row from the invoice (remaining open amount, retention,
// discount available as of today, amount selected, state, and copies).
void FillPaySelectRow(PaySelectRow& row, const APINVRecord& invoice);

void BuildPaySelectList(PaySelectList& list);
void ColorPaySelectRow(PaySelectRow& row, bool colorCoding);
void ShadePaySelectList(PaySelectList& list);
void SortPaySelectList(PaySelectList& list);
// The list sorted again in its present order, after a rebuild.
void SortPaySelectListAgain(PaySelectList& list);
// The list sorted by the first of the sortable columns whose header shows a
// direction, its headers unchanged; shaded, the remembered invoice highlighted.
void SortByShownOrder(PaySelectList& list);

// The activity entry of a row whose selected amount went from `before` to
// `after` (empty when there is nothing to log: a negative amount on either
// side, or no change), and its writing.
std::string SelectionActivityText(const PaySelectRow& row, const rt::Decimal& before, const rt::Decimal& after);
void LogSelectionActivity(const PaySelectRow& row, const rt::Decimal& before, const rt::Decimal& after);

}  // namespace vlmap
