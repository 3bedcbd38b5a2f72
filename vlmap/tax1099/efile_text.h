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

// Every digit of the text, in order ("12-345 6789" → "123456789").
std::string DigitsOf(std::string_view text);

}  // namespace vlmap::tax1099
