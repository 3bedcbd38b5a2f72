/*
 * Turns one transmitter and its payer groups into fixed-width filing records held in memory.
 * FilingRecords first counts payers and payees, because the opening record already states the
 * payee total, then calls one builder per record in writing order. Each builder fills a blank
 * Record at fixed positions and hands back its text. One sequence counter passes by reference
 * through the builders, so the order of the calls decides the numbers in the file.
 */
#include "vlmap/tax1099/efile_layout.h"

#include <stdexcept>

namespace vlmap::tax1099 {

namespace {

// The software maker's block of the transmitter record (positions 519-704).
constexpr const char* kMakerName = "VELMORA SOFTWARE";
constexpr const char* kMakerAddress = "100 LEDGER WAY";
constexpr const char* kMakerCity = "SPRINGFIELD";
constexpr const char* kMakerState = "IL";
constexpr const char* kMakerZip = "62701";
constexpr const char* kMakerContact = "VELMORA SUPPORT";
constexpr const char* kMakerPhone = "2175550100";

// A record being filled: blanks, with fields placed by their positions.
class Record {
public:
    explicit Record(char type) : text_(kFilingRecordLength, ' ') { text_[0] = type; }

    // Text at `from` (1-based) over `width` positions, left-justified, cut.
    void text(std::size_t from, std::size_t width, const std::string& value) {
        const std::string cut = value.substr(0, width);  // ASCII: the file's texts are made plain first
        text_.replace(from - 1, width, cut + std::string(width - std::min(width, value.size()), ' '));
    }
    // A count or an amount in cents: right-justified, filled with zeros.
    void number(std::size_t from, std::size_t width, long long value) {
        std::string digits = std::to_string(value);
        // A number is refused rather than cut as a text is, since losing digits would change its
        // value. AmountsOf turns away negative amounts and those over twelve digits, so payee
        // amounts from there do not reach this throw.
        if (value < 0 || digits.size() > width) throw std::logic_error("a filing number outside its field");
        text_.replace(from - 1, width, std::string(width - digits.size(), '0') + digits);
    }
    // Counts up before writing, so a counter starting at 0 numbers the first record 00000001. Call
    // it once per record.
    void sequence(long long& last) { number(500, 8, ++last); }
    // Moves the text out, so nothing may be placed in the Record afterwards.
    std::string done() { return std::move(text_); }

private:
    std::string text_;
};

std::string transmitterRecord(const Transmitter& t, long long payees, long long& sequence) {
    Record r('T');
    r.number(2, 4, t.year);
    r.text(7, 9, t.tin);
    r.text(16, 5, t.code);
    r.text(30, 40, t.name);
    r.text(110, 40, t.name);
    r.text(190, 40, t.address);
    r.text(230, 40, t.city);
    r.text(270, 2, t.state);
    r.text(272, 9, t.zip);
    r.number(296, 8, payees);
    r.text(304, 40, t.contactName);
    r.text(344, 15, t.phone);
    r.text(359, 50, t.contactEmail);
    r.sequence(sequence);
    r.text(518, 1, "V");
    r.text(519, 40, kMakerName);
    r.text(559, 40, kMakerAddress);
    r.text(599, 40, kMakerCity);
    r.text(639, 2, kMakerState);
    r.text(641, 9, kMakerZip);
    r.text(650, 40, kMakerContact);
    r.text(690, 15, kMakerPhone);
    return r.done();
}

// The payer is the transmitting company itself: name, address and tax number come from the
// Transmitter, and the group adds only its type of return and codes.
std::string payerRecord(const Transmitter& t, const PayerGroup& g, long long& sequence) {
    Record r('A');
    r.number(2, 4, t.year);
    r.text(12, 9, t.tin);
    r.text(26, 2, std::string(1, g.typeOfReturn));
    // PaymentAmountOf yields at most 13 different fields for a 1099-MISC and 12 for a 1099-INT, so
    // codes gathered through it fit these 14 positions uncut.
    r.text(28, 14, g.codes);
    r.text(53, 40, t.name);
    r.text(133, 1, "0");
    r.text(134, 40, t.address);
    r.text(174, 40, t.city);
    r.text(214, 2, t.state);
    r.text(216, 9, t.zip);
    r.text(225, 15, t.phone);
    r.sequence(sequence);
    return r.done();
}

std::string payeeRecord(int year, const Payee& p, long long& sequence) {
    Record r('B');
    r.number(2, 4, year);
    r.text(12, 9, p.tin);
    // Amount 1 (i = 0) fills 55-66 and amount G (i = 15) fills 235-246, just short of the name at
    // 248. An amount of 600.00 goes out as 000000060000, and unused fields hold zeros, not blanks.
    for (std::size_t i = 0; i < kPaymentAmounts; ++i) r.number(55 + 12 * i, 12, p.cents[i]);
    r.text(248, 40, p.name);
    r.text(368, 40, p.address);
    r.text(448, 40, p.city);
    r.text(488, 2, p.state);
    r.text(490, 9, p.zip);
    r.sequence(sequence);
    r.number(723, 12, 0);  // state income tax withheld
    r.number(735, 12, 0);  // local income tax withheld
    return r.done();
}

std::string endOfPayerRecord(const PayerGroup& g, long long& sequence) {
    Record r('C');
    r.number(2, 8, static_cast<long long>(g.payees.size()));
    for (std::size_t i = 0; i < kPaymentAmounts; ++i) {
        // Summed from the same payees as the B records, so both agree. With 60000 and 75050 cents
        // in amount 7 (i = 6), positions 124-141 hold 000000000000135050.
        long long total = 0;
        for (const Payee& p : g.payees) total += p.cents[i];
        r.number(16 + 18 * i, 18, total);
    }
    r.sequence(sequence);
    return r.done();
}

std::string endOfTransmissionRecord(long long payers, long long payees, long long& sequence) {
    Record r('F');
    r.number(2, 8, payers);
    r.number(10, 21, 0);
    r.number(50, 8, payees);
    r.sequence(sequence);
    return r.done();
}

}  // namespace

std::vector<std::string> FilingRecords(const Transmitter& transmitter, const std::vector<PayerGroup>& groups) {
    long long payers = 0, payees = 0, sequence = 0;
    for (const PayerGroup& g : groups) {
        // The writing loop below skips empty groups by the same test; the two must stay alike, or
        // the counts in T and F would not match the records.
        if (g.payees.empty()) continue;
        ++payers;
        payees += static_cast<long long>(g.payees.size());
    }
    std::vector<std::string> records{transmitterRecord(transmitter, payees, sequence)};
    for (const PayerGroup& g : groups) {
        if (g.payees.empty()) continue;
        // A single group with two payees is numbered T 1, A 2, B 3 and 4, C 5, F 6.
        records.push_back(payerRecord(transmitter, g, sequence));
        for (const Payee& p : g.payees) records.push_back(payeeRecord(transmitter.year, p, sequence));
        records.push_back(endOfPayerRecord(g, sequence));
    }
    records.push_back(endOfTransmissionRecord(payers, payees, sequence));
    return records;
}

}  // namespace vlmap::tax1099
