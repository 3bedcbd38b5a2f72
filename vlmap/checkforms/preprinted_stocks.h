#pragma once
// The six preprinted check stocks as data: where each stock prints what.
// Measures are thousandths of an inch from the top-left corner of the band;
// a missing control has x -1.

#include <array>

namespace vlmap::checkforms {

struct At {
    int x = -1, y = 0;
};
struct Rule {
    int x = -1, y = 0, width = 0;
};
struct Amount {
    int x = -1;
    const char* picture = "";
};

// The check-number controls the company's setting hides on a stock.
enum class HiddenNumbers { CheckAndVoucher, BothStubs, FullStubAndVoid };

struct CheckFace {
    At number;
    bool numberLeft;  // left-aligned, else right
    At date;
    const char* datePicture;
    At amount;
    const char* amountPicture;
    At words;
    const char* wordsPicture;
    At payee;
    int payeeWidth;
    const char* payeePicture;
    int addressX;
    std::array<int, 4> addressY;
    const char* addressPicture;
    At account;
    int accountWidth;
    const char* accountPicture;
};

struct VoidFace {
    At voidText;
    At number;
    At date;
    const char* datePicture;
    At amount;
    const char* amountPicture;
    int payeeWidth;
    const char* payeePicture;
    At account;  // the check face's when x is -1
};

struct VoucherFace {
    At number;
    At date;
    At caption;
    At amount;
    const char* amountPicture;
    At payee;
    const char* payeePicture;
    int addressX;
    std::array<int, 4> addressY;
    std::array<const char*, 4> addressPictures;
    At account;
    int accountWidth;
    const char* accountPicture;
};

// A stub's totals row: y, then gross, disc/bkchg, retained and net.
struct Totals {
    int y;
    std::array<Amount, 4> columns;
    int grossY = 0;  // when the gross stands apart from the row
};

struct StubColumns {
    int invoice, date, description;
    const char* descriptionPicture;
    std::array<int, 4> amounts;  // gross, disc/bkchg, retained, net
    int amountPaid = -1;         // a blank amount-paid column with its total
};

struct StubLines {
    int count, first, last;
    const char* firstPicture;  // the amounts of line 1
    const char* otherPicture;  // of the other lines
};

// The head of both stubs: account line, check date, check number.
struct StubHead {
    At account;
    bool accountUnderlined;  // on the full stub
    At date;
    bool runDate;  // the run's check date rather than the row's
    At number;
};

struct StubFoot {
    Totals totals;
    Rule rule;
    At vendorName;
};

// The payment summary block of the summary stub.
struct SummaryBlock {
    At heading;  // "PAYMENT SUMMARY FOR:"
    int costCodeX;
    const char* costCodePicture;
    int jobLabelX, jobX;
    int expirationX;
    std::array<int, 2> expirationY;
    // PAYMENTS:, DISC. TAKEN:, RETAINED:, BACKCHARGED:, TOTAL:
    std::array<At, 5> rightLabels;
    int rightValueX;
    int rightLabelBox;  // > 0: labels right-aligned in a box this wide
    At remainder;
    At remainderAmount;
    // ORIGINAL CONTRACT:, CHANGE ORDERS:, CURRENT CONTRACT:
    std::array<At, 3> leftLabels;
    int leftValueX;
    std::array<int, 3> leftValueY;  // 0: on the label's row
    int leftLabelBox;
    Rule changeOrdersRule, totalRule;
    const char* amountPicture;
    const char* contractPicture;      // original and current contract
    const char* changeOrdersPicture;
    const char* remainderPicture;
};

// Column headings: y on the full and the summary stub, then the x of each.
struct Headings {
    bool present;
    int fullY, summaryY;
    At invoiceFull, invoiceSummary;  // y 0: the stub's own
    const char* invoiceFullText;
    At dateFull;
    int dateSummaryX;
    int description, gross;
    std::array<int, 2> notPaid, discRet, net;  // full / summary
    const char* summaryNetText;
};

// The base picture of each amount role when the company prints currency
// pictures; "" where the stock gives the role none.
struct CurrencyRoles {
    const char* firstLine;
    const char* otherLines;
    const char* totalsGrossNet;
    const char* fullTotalNet;  // "" when as totalsGrossNet
    const char* totalsDiscRetained;
    const char* summaryBlock;
    const char* remainderAmount;  // "" when as summaryBlock
    const char* contracts;
    const char* checkAmount;
    const char* voidAmount;
    const char* voucherAmount;
};

struct PreprintedStock {
    const char* code;
    const char* procedure;
    bool stubFirst;
    int areaWidth;
    int stubHeight, checkHeight, voucherHeight, voidHeight;
    HiddenNumbers hides;
    CheckFace check;
    VoidFace voidFace;
    VoucherFace voucher;
    StubHead head;
    StubColumns fullColumns, summaryColumns;
    StubLines fullLines, summaryLines;
    StubFoot fullFoot, summaryFoot;
    SummaryBlock block;
    Headings headings;
    CurrencyRoles currency;
    bool xRow = false;        // a row of 99 "X" at the top of both stubs
    int referenceX = -1;      // a blank reference-number column
    int totalsCaptionX = -1;  // "Totals this Check:" on the summary stub
};

// 9020, 9021, 9022, 9022W, 9024, 9025.
const std::array<PreprintedStock, 6>& preprintedStocks();
const PreprintedStock& preprintedStock(const char* code);

}  // namespace vlmap::checkforms
