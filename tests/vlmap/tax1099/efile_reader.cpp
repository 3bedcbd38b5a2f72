/*
 * Checks the bytes of a filing file against fixed positions and returns the records with a list of
 * the faults found, so one run can show several breaches. The bytes are first cut into 750-byte
 * lines, then each record is checked alone by the field tables for its type letter, its first
 * character. After that a walk over the payers adds up the B records and compares them with the C
 * records, and the running counts with T and F. The helpers take positions counted from 1. The
 * walk stops early where the record order breaks, because later sums would mean nothing.
 */
#include "efile_reader.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

namespace efiletest {

namespace {

// 748 characters of record plus CR LF.
constexpr std::size_t kLine = 750;
constexpr int kAmounts = 16;
// Indexed by amount field: field 0 has code '1', field 9 has 'A', field 12 has 'D'.
const std::string kCodeOfAmount = "123456789ABCDEFG";

// An empty string is not a number here, so number() never passes one to stoll.
bool digitsOnly(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// The numeric fields of each record type, by positions.
const std::vector<std::pair<int, int>>& numericFields(char type) {
    // Both ends are included. The tables are static because the function returns references to
    // them.
    static const std::vector<std::pair<int, int>> t{{2, 5}, {296, 303}, {500, 507}};
    static const std::vector<std::pair<int, int>> a{{2, 5}, {500, 507}};
    // 55-246 is the sixteen amounts of 12 digits in one span: 16 * 12 = 192 positions.
    static const std::vector<std::pair<int, int>> b{{2, 5}, {55, 246}, {500, 507}, {723, 746}};
    static const std::vector<std::pair<int, int>> c{{2, 9}, {16, 303}, {500, 507}};
    static const std::vector<std::pair<int, int>> f{{2, 9}, {10, 30}, {50, 57}, {500, 507}};
    static const std::vector<std::pair<int, int>> none;
    switch (type) {
        case 'T': return t;
        case 'A': return a;
        case 'B': return b;
        case 'C': return c;
        case 'F': return f;
    }
    return none;
}

// The name lines (letters, digits, blanks, "&" and "-") and the address
// and city lines (letters, digits, blanks, "-" and "/") of each record type.
struct TextField {
    // Positions from 1, both included; marks are the characters allowed besides capitals, digits
    // and blank.
    int from, to;
    std::string_view marks;
};
const std::vector<TextField>& textFields(char type) {
    static const std::vector<TextField> t{{30, 69, "&-"}, {110, 149, "&-"}, {190, 229, "-/"}, {230, 269, "-/"}};
    static const std::vector<TextField> a{{53, 92, "&-"}, {134, 173, "-/"}, {174, 213, "-/"}};
    static const std::vector<TextField> b{{248, 287, "&-"}, {368, 407, "-/"}, {448, 487, "-/"}};
    static const std::vector<TextField> none;
    switch (type) {
        case 'T': return t;
        case 'A': return a;
        case 'B': return b;
    }
    return none;
}

bool takenIn(char c, std::string_view marks) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || marks.find(c) != std::string_view::npos;
}

// Gives -1 for a field that is not all digits, which can match no count or sequence number. The
// widest field read is 18 digits, which fits a long long.
long long number(const std::string& record, int from, int to) {
    const std::string s = at(record, from, to);
    return digitsOnly(s) ? std::stoll(s) : -1;
}

}  // namespace

// The record must reach position `from`, or substr throws: at(r, 2, 5) is substr(1, 4).
std::string at(const std::string& record, int from, int to) {
    return record.substr(static_cast<std::size_t>(from - 1), static_cast<std::size_t>(to - from + 1));
}

FilingFile readFilingFile(const std::string& bytes) {
    FilingFile file;
    auto fault = [&](const std::string& what) { file.faults.push_back(what); };
    if (bytes.size() % kLine != 0) fault("the file is not whole lines of 750 bytes");
    // Inside this loop `at` is a byte offset and hides the function at(). A short tail is left out
    // of the records.
    for (std::size_t at = 0; at + kLine <= bytes.size(); at += kLine) {
        if (bytes.compare(at + 748, 2, "\r\n") != 0) fault("line " + std::to_string(at / kLine + 1) + " lacks CR LF");
        file.records.push_back(bytes.substr(at, 748));
    }
    const auto& r = file.records;
    long long bCount = 0, aCount = 0;
    for (std::size_t i = 0; i < r.size(); ++i) {
        const std::string name = "record " + std::to_string(i + 1) + " (" + r[i].substr(0, 1) + ")";
        for (char c : r[i])
            if (c < 0x20 || c > 0x7E) fault(name + " holds a byte that is not plain ASCII");
        for (auto [from, to] : numericFields(r[i][0]))
            if (!digitsOnly(at(r[i], from, to)))
                fault(name + " positions " + std::to_string(from) + "-" + std::to_string(to) + " are not digits");
        for (const TextField& f : textFields(r[i][0]))
            for (char c : at(r[i], f.from, f.to))
                if (!takenIn(c, f.marks))
                    fault(name + " positions " + std::to_string(f.from) + "-" + std::to_string(f.to) + " hold '" +
                          std::string(1, c) + "'");
        // Sequence numbers run through the whole file from 1, whatever the record type.
        if (number(r[i], 500, 507) != static_cast<long long>(i + 1)) fault(name + " has the wrong sequence number");
    }
    if (r.empty() || r.front()[0] != 'T') fault("the file does not begin with T");
    if (r.empty() || r.back()[0] != 'F') return file;

    // T (A B... C)... F
    std::size_t i = 1;
    // Stops before the last record, the F. With T and F alone, i + 1 is 2 and the loop never runs.
    while (i + 1 < r.size()) {
        if (r[i][0] != 'A') {
            fault("record " + std::to_string(i + 1) + " should begin a payer");
            return file;
        }
        ++aCount;
        const std::string codes = at(r[i], 28, 41);
        std::array<long long, kAmounts> sums{};
        long long payees = 0;
        std::size_t j = i + 1;
        for (; j < r.size() && r[j][0] == 'B'; ++j, ++payees) {
            const std::string tin = at(r[j], 12, 20);
            // Nine blanks are a payee without a TIN and pass.
            if (tin != std::string(9, ' ') && !digitsOnly(tin)) fault("B record " + std::to_string(j + 1) + " TIN");
            for (int k = 0; k < kAmounts; ++k) {
                // Field 12, code D, is positions 199-210.
                const long long cents = number(r[j], 55 + 12 * k, 66 + 12 * k);
                sums[static_cast<std::size_t>(k)] += cents;
                // Only an amount above zero needs its code; a code declared in A that no B uses is
                // no fault.
                if (cents > 0 && codes.find(kCodeOfAmount[static_cast<std::size_t>(k)]) == std::string::npos)
                    fault("B record " + std::to_string(j + 1) + " has amount " + kCodeOfAmount[k] +
                          " without its code in A");
            }
        }
        bCount += payees;
        if (j >= r.size() || r[j][0] != 'C') {
            fault("a payer without its C record");
            return file;
        }
        if (number(r[j], 2, 9) != payees) fault("C record " + std::to_string(j + 1) + " counts the wrong payees");
        // Totals are 18 digits wide against 12 in B, so the field for D starts at 16 + 18 * 12 =
        // 232.
        for (int k = 0; k < kAmounts; ++k)
            if (number(r[j], 16 + 18 * k, 33 + 18 * k) != sums[static_cast<std::size_t>(k)])
                fault("C record " + std::to_string(j + 1) + " total " + kCodeOfAmount[k] + " differs from its B sums");
        i = j + 1;
    }
    const std::string& f = r.back();
    if (number(r[0], 296, 303) != bCount) fault("T counts the wrong payees");
    if (number(f, 50, 57) != bCount) fault("F counts the wrong payees");
    if (number(f, 2, 9) != aCount) fault("F counts the wrong payers");
    return file;
}

}  // namespace efiletest
