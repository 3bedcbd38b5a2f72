#pragma once
// The accounts a hand or card payment defaults to: DefaultCheckingAccount
// becomes the company's checking account (the first company record's), and
// DefaultCreditCardAccount the first ledger account, in record order, of
// type "V" (a card); blank where there is none. SYSTEMS and GLMASTER are
// open.

namespace vlmap {

void LoadDefaultAccounts();

}  // namespace vlmap
