// The invoice import's reader: any layout, line, format and date format
// reads without a crash, a line's fields match its layout and a finding
// fits the error list; and what the export writes reads back: a text
// exactly (a line break as a blank), a number at its value, a date as
// itself. Input: layout 0x1F format 0x1F date format 0x1F line 0x1F text
// 0x1F number 0x1F date (a day number as text).

#include <algorithm>
#include <charconv>
#include <string>

#include "fuzz_input.h"
#include "runtime/date.h"
#include "runtime/decimal.h"
#include "vlmap/batches/import/export_line.h"
#include "vlmap/batches/import/import_layout.h"
#include "vlmap/batches/import/import_line.h"

namespace {

using namespace vlmap::batchio;

// The text as the export writes it, read back from a comma line.
void textReadsBack(std::string_view text) {
    const std::string line = "H," + exportText(text) + ",1";
    LineFields fields = splitLine(line, std::vector<LayoutItem>(3, LayoutItem{'N', 0}), 'C');
    if (line.size() > kLongestLine) {
        fuzz::require(!fields.problem.empty(), "an over-long line is refused", line);
        return;
    }
    std::string expected(text);
    std::replace_if(expected.begin(), expected.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    expected.erase(expected.find_last_not_of(' ') + 1);
    fuzz::require(fields.problem.empty() && fields.note.empty(), "an exported line reads whole", line);
    fuzz::require(fields.values[1] == expected, "an exported text reads back", line);
    fuzz::require(fields.values[2] == "1", "the field after a text is its own", line);
    fuzz::require(line.find_first_of("\r\n") == std::string::npos, "an exported line holds no line break", line);
}

void numberReadsBack(std::string_view typed) {
    rt::Decimal value;
    if (!rt::Decimal::tryFromText(typed, value)) return;
    const std::string written = exportNumber(value);
    rt::Decimal back;
    fuzz::require(readNumber(written, back), "an exported number reads", written);
    fuzz::require(back == value, "an exported number reads back as its value", written);
    uint32_t id = 0;
    if (value.sign() >= 0 && value == value.rounded(0) && value <= rt::Decimal(4294967295LL)) {
        fuzz::require(readId(written, id) && rt::Decimal(static_cast<long long>(id)) == value,
                      "an exported id reads back", written);
    } else if (value.rounded(0).sign() < 0 || value.rounded(0) > rt::Decimal(4294967295LL)) {
        fuzz::require(!readId(written, id), "an id out of 32 bits is refused", written);
    }
}

void dateReadsBack(std::string_view typed) {
    long day = 0;
    if (std::from_chars(typed.data(), typed.data() + typed.size(), day).ec != std::errc()) return;
    if (day < rt::kFirstDate || day > rt::kLastDate) return;
    const rt::Date date = static_cast<rt::Date>(day);
    const std::string written = exportDate(date);
    rt::Date back = -1;
    fuzz::require(readDate(written, "MM/DD/YYYY", back) && back == date, "an exported date reads back", written);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto in = fuzz::fields(data, size, 7);
    const Layout layout = parseLayout(in[0]);
    const char format = in[1].empty() ? 'C' : in[1][0];
    for (const std::vector<LayoutItem>* items : {&layout.header, &layout.detail}) {
        LineFields fields = splitLine(in[3], *items, format);
        fuzz::require(fields.values.size() == items->size(), "one value per item", in[3]);
        fuzz::require(fields.problem.size() <= 50 && fields.note.size() <= 50, "a finding fits the list", in[3]);
        for (const std::string& value : fields.values) {
            rt::Date date = 0;
            readDate(value, in[2], date);
            fuzz::require(date == 0 || (date >= rt::kFirstDate && date <= rt::kLastDate), "a date is a day", value);
            rt::Decimal number;
            readNumber(value, number);
            uint32_t id = 0;
            readId(value, id);
        }
    }
    fuzz::require(parseLayout(layoutString(layout)).header.size() == layout.header.size(), "a layout writes back",
                  in[0]);
    textReadsBack(in[4]);
    numberReadsBack(in[5]);
    dateReadsBack(in[6]);
    return 0;
}
