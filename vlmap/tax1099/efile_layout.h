#pragma once
// The electronic-filing file's records: a transmitter record T, for each
// payer group an A record, its B records and a C record, and an F record;
// 748 characters each, positions as the tax authority's layout of tax years
// before 2020 places them. The texts handed in are plain ASCII already
// (efile_text.h) and upper-cased where the file wants capitals; a text
// longer than its field is cut, and amounts are in cents.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vlmap::tax1099 {

inline constexpr std::size_t kFilingRecordLength = 748;

struct Transmitter {
    int year = 0;
    std::string tin;  // nine digits
    std::string code; // the transmitter control code, five letters or digits
    std::string name, address, city, state, zip, phone;
    std::string contactName, contactEmail;
};

// Payment amounts 1 to 9 and A to G.
inline constexpr std::size_t kPaymentAmounts = 16;
using PaymentAmounts = std::array<long long, kPaymentAmounts>;  // cents, never negative

struct Payee {
    std::string tin;  // nine digits or empty
    std::string name, address, city, state, zip;
    PaymentAmounts cents{};
};

struct PayerGroup {
    char typeOfReturn = 'A';  // 'A' 1099-MISC, '6' 1099-INT
    std::string codes{};      // the amount codes, in ascending order
    std::vector<Payee> payees{};
};

// The records of the file in writing order, each without its line end.
std::vector<std::string> FilingRecords(const Transmitter& transmitter, const std::vector<PayerGroup>& groups);

}  // namespace vlmap::tax1099
