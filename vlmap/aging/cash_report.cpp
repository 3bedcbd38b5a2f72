/*
 * Prints the last cash projection as a table of eight columns, one line for each of its rows.
 * CashReport's Body copies a row into row_ and calls PrintRow; the column functions given to
 * FormatReport read row_ when they are called, so it must be set first. label and daysUntilDue
 * work from the row number, which must keep the numbering of CashRowOf.
 */
#include "vlmap/aging/cash_report.h"

#include <string>
#include <vector>

#include "runtime/date.h"
#include "runtime/picture.h"
#include "runtime/text.h"
#include "vlmap/aging/cash_projection.h"
#include "vlmap/frame/road/format_report.h"

namespace vlmap {

namespace {

std::string amount(const rt::Decimal& value) { return rt::FORMAT(value, "@n-_15.2"); }

// The row's label and its days until due.
std::string label(const CashRow& row) {
    switch (row.RECORDID) {
        case 1: return "OVER 90";
        case 2: return "OVER 60";
        case 3: return "OVER 30";
        case 4: return "OVERDUE";
        case kCashRows: return "FUTURE";
    }
    if (row.RECORDID <= 34) {
        return std::to_string(rt::MONTH(row.FIELD1)) + "/" + std::to_string(rt::DAY(row.FIELD1)) + "/" +
               std::to_string(rt::YEAR(row.FIELD1) % 100);
    }
    // Weeks count on from the 30 single days: row 35 is "5 WEEKS" and row 81 "51 WEEKS".
    return std::to_string(row.RECORDID - 30) + " WEEKS";
}

std::string daysUntilDue(const CashRow& row) {
    // Rows 5 to 34 stand for 1 to 30 days ahead; the other rows cover a span or the past and stay
    // blank.
    return row.RECORDID >= 5 && row.RECORDID <= 34 ? std::to_string(row.RECORDID - 4) : std::string();
}

class CashReport : public FormatReport {
public:
    // The column functions capture `this` before row_ is constructed, as the base comes first;
    // they may be called only once the object is complete.
    CashReport()
        : FormatReport(
              {.road = {.procedure = "PrintCashReq", .variant = RoadVariant::CashRequirements},
               .format = APLimitsFormat(),
               .title = "Payables Projection",
               .parameters = ParameterLines::None},
              // The days column is as wide as its heading, "Days Unitl".
              {{.heading = "Due", .above = "Days Unitl", .x = 0, .width = 450, .right = true,
                .text = [this] { return daysUntilDue(row_); }},
               {.heading = "Date", .x = 500, .width = 700, .text = [this] { return label(row_); }},
               {.heading = "By Due Date", .above = "Amount to Pay", .x = 1250, .width = 1000, .right = true,
                .text = [this] { return placed(row_.FIELD2); }},
               {.heading = "Running", .x = 2300, .width = 1000, .right = true,
                .text = [this] { return amount(row_.FIELD3); }},
               {.heading = "On Discount Date", .above = "Amount if Payed", .x = 3350, .width = 1000, .right = true,
                .text = [this] { return placed(row_.FIELD4); }},
               {.heading = "Running", .x = 4400, .width = 1000, .right = true,
                .text = [this] { return amount(row_.FIELD5); }},
               {.heading = "Float Period", .above = "Due based on", .x = 5450, .width = 1000, .right = true,
                .text = [this] { return placed(row_.FIELD6); }},
               {.heading = "Running", .x = 6500, .width = 1000, .right = true,
                .text = [this] { return amount(row_.FIELD7); }}}) {}

protected:
    void Body() override {
        // The loop runs over a copy, so a projection put in place meanwhile does not mix into the
        // printout.
        for (const CashRow& row : CashProjectionQueue()) {
            row_ = row;
            PrintRow();
        }
    }

private:
    static std::string placed(const rt::Decimal& value) { return value.isZero() ? std::string() : amount(value); }

    CashRow row_;
};

}  // namespace

}  // namespace vlmap

void PrintCashReq() { vlmap::CashReport().Run(); }
