#pragma once
// What the electronic-filing file says of each tagged vendor, and every
// reason the tax authority would refuse the file, found before anything is
// written.
//
// A vendor's boxes go into the payment-amount fields their amount codes
// name. 1099-MISC: boxes 1-8 codes "1"-"8", 10 "A", 13 "B", 14 "C", 15 "D",
// 16 "E"; box 9 is the direct-sales check, never an amount. 1099-INT: boxes
// 1-6, 8 and 9 their digits, 10 "A", 11 "B", 12 "E", 13 "D"; box 7 is a
// text. A box outside these has no place in the file.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "suite/data/vendor_files.h"
#include "vlmap/tax1099/efile_layout.h"

namespace vlmap::tax1099 {

// The vendor's form (APV:Print1099).
enum class Form1099 : std::uint8_t { Misc = 1, Int = 2 };

// The payment-amount field (0 for amount 1 ... 15 for amount G) of a box
// of the form, or -1 when the box has none.
int PaymentAmountOf(Form1099 form, int box);
// The amount code of a payment-amount field ('1'...'9', 'A'...'G').
char AmountCode(int field);

// One vendor's amounts for the file: the box it reports in takes the whole
// year's amount (`APV:Print1099Box`; 99 spreads it over the stored boxes),
// each box is placed in its field, and the codes collected (box 9 of the
// 1099-INT only above 1.00, unless it is the vendor's box). Problems name
// the box.
struct PayeeAmounts {
    PaymentAmounts cents{};
    std::string codeFields;  // one character per field used: the field's code
    std::vector<std::string> problems;
};
PayeeAmounts AmountsOf(Form1099 form, int box, const APHISTRecord& history);

// The dialog's values a run writes into the transmitter record.
struct FilingContact {
    std::string transmitterCode, contactName, contactEmail;
};

// The file for the tagged vendors (TAGQUE, in its order) and the year: a
// vendor is a payee of its form's group when it has history for the year
// whose amount is not zero and not under the company's 1099 minimum.
// SYSTEMS, APVENDOR and APHIST are open; `step` is called after each tagged
// vendor read. When `refusals` is not empty the file must not be written.
struct FilingContent {
    Transmitter transmitter;
    std::vector<PayerGroup> groups;  // 1099-MISC, then 1099-INT
    std::vector<std::string> refusals;
};
FilingContent GatherFiling(int year, const FilingContact& contact, const std::function<void()>& step = {});

}  // namespace vlmap::tax1099
