#pragma once
// Field editors: what a user typed into a phone, zip code, amount or account
// entry, in the form it is stored and shown in.

#include <string>
#include <string_view>

#include "runtime/decimal.h"

// A phone or fax number: ten digits (or eleven after a leading 1) become
// "(AAA) PPP-NNNN", seven "PPP-NNNN"; anything else stays as typed. At most
// 20 characters.
std::string EDITPHONENUM(std::string_view typed);

// A zip code: five digits stay, nine become "NNNNN-NNNN", a Canadian postal
// code becomes "A9A 9A9" in capitals; anything else stays as typed. At most
// 10 characters.
std::string EDITZIPCODE(std::string_view typed);

// Mode "Amount": the value, rounded to cents, as currency text ("$1,234.56",
// "-$12.00"), at most 32 characters. Mode "Token": the picture an amount entry is to use, the
// given number picture with the currency sign ("@n-21.2" gives "@n$-21.2");
// a picture of another kind or one that does not parse comes back as given.
std::string EDITCURRENCY(const rt::Decimal& value, std::string_view mode, std::string_view picture);

// A general-ledger account as typed, in its stored form: without blanks
// around it, in capitals, and written as the chart of accounts writes it when
// an account of GLMASTER has the same letters and digits ("100000" finds
// "1000-00").
std::string EDITACCOUNTNUM(std::string_view typed);
