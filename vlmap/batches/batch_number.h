#pragma once
// A batch invoice names its batch in APIB:BatchNo as text: always the
// canonical text of APB:BatchID (decimal digits, no sign, no leading zeros or
// blanks), so that the text key orders a batch's invoices together and a
// text comparison and a numeric one agree.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vlmap {

// The canonical text of batch `number`: 7 -> "7".
std::string BatchNoText(uint16_t number);

// The batch number a text names: digits with blanks around them and leading
// zeros allowed (" 007" -> 7); none when it is not a number a batch can
// have.
std::optional<uint16_t> BatchNumberOf(std::string_view text);

// Does `batchNo` (an APIB:BatchNo) name batch `number`? It must be the
// canonical text: "07" names no batch's invoices in the key.
bool NamesBatch(std::string_view batchNo, uint16_t number);

}  // namespace vlmap
