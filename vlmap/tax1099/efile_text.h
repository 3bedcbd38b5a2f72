#pragma once
// Texts for the electronic-filing file, which holds plain ASCII only.

#include <optional>
#include <string>
#include <string_view>

namespace vlmap::tax1099 {

// The text in plain ASCII, upper-cased when asked: an accented Latin letter
// becomes its base letter ("Müller" → "MULLER"). Nothing when a character
// has no plain form (a control character, "Æ", a letter of another script).
std::optional<std::string> PlainText(std::string_view text, bool upper);

// A plain text as the file's name lines take it: letters, digits, blanks,
// "&" and "-"; any other character becomes a blank, a run of blanks one
// ("SMITH;JOHN" → "SMITH JOHN", "O'BRIEN & SONS" → "O BRIEN & SONS").
std::string NameLine(std::string_view plain);
// The same for an address or city line, which takes "/" besides ("1/2",
// "C/O") but not "&".
std::string AddressLine(std::string_view plain);

// Every digit of the text, in order ("12-345 6789" → "123456789").
std::string DigitsOf(std::string_view text);

}  // namespace vlmap::tax1099
