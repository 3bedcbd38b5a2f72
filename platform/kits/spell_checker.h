#pragma once
// The spell checker every window has: Hunspell with the dictionary of the
// window's language ("en_US"), and the settings-file names the checker keeps
// in the program folder.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kits {

// A language without an installed dictionary, or a name that is not one.
struct SpellError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The program folder the checker keeps its settings files in (by default
// the thread's current folder), and the full name of one of them there
// ("sol.ini"). A name that climbs out of the folder is refused (rt::FileError).
void JSpell_SetExePath(std::string_view folder);
std::string JSpell_GetIniFileName(std::string_view name);

struct Misspelling {
    std::size_t offset;  // byte offset of the word in the text checked
    std::string word;
    std::vector<std::string> suggestions;  // best first; may be empty
};

// Chooses the correction of one misspelled word: the replacement, or nothing
// to leave the word as it is.
using CorrectionChooser = std::function<std::optional<std::string>(const Misspelling&)>;

// Offers the suggestions in a popup menu through the user-interface port;
// dismissing the menu leaves the word.
std::optional<std::string> chooseFromPopup(const Misspelling& misspelling);

class Dictionary;

// A window's spell-check object. Words are runs of letters (ASCII and
// accented Latin) with apostrophes inside; runs that hold a digit are not
// words ("INV1042"). Dictionaries are loaded once per language and shared by
// every window; an object may be used from any thread.
class SpellChecker {
public:
    // Throws SpellError when the language has no dictionary installed.
    explicit SpellChecker(std::string_view language = "en_US");

    bool isCorrect(std::string_view word) const;
    std::vector<std::string> suggestions(std::string_view word) const;
    // The misspelled words of a text, in order.
    std::vector<Misspelling> misspellings(std::string_view text) const;
    // The text with each misspelled word replaced as `choose` decides.
    std::string check(std::string_view text, const CorrectionChooser& choose) const;

private:
    std::shared_ptr<Dictionary> dictionary_;
};

}  // namespace kits
