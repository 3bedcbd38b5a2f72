#pragma once
// A reader of the electronic-filing file written apart from the writer,
// from the record layout alone: every record 748 characters and CR LF, T
// first, then for each payer A, its B records and C, and F last; the checks
// the tax authority makes on counts, sequence numbers, numeric fields,
// control totals and amount codes, and the characters its name, address and
// city lines may hold (upper-case letters, digits, blanks, "&" and "-" in a
// name; "-" and "/" in an address or city).

#include <string>
#include <vector>

namespace efiletest {

struct FilingFile {
    std::vector<std::string> records;  // without their line ends
    std::vector<std::string> faults;   // each breach of the layout found
};

FilingFile readFilingFile(const std::string& bytes);

// Characters `from` to `to` of a record (positions from 1, both included).
std::string at(const std::string& record, int from, int to);

}  // namespace efiletest
