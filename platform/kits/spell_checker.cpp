#include "kits/spell_checker.h"

#include <cctype>
#include <filesystem>
#include <map>
#include <mutex>

#include <hunspell.hxx>

#include "runtime/files.h"
#include "runtime/text.h"
#include "runtime/window/user_port.h"
#include "runtime/utf8.h"

namespace kits {

// One language's Hunspell, shared by every checker of that language;
// Hunspell itself is not safe to call from two threads at once.
class Dictionary {
public:
    Dictionary(const std::string& aff, const std::string& dic) : hunspell_(aff.c_str(), dic.c_str()) {}

    bool spell(const std::string& word) {
        std::lock_guard lock(mutex_);
        return hunspell_.spell(word);
    }
    std::vector<std::string> suggest(const std::string& word) {
        std::lock_guard lock(mutex_);
        return hunspell_.suggest(word);
    }

private:
    std::mutex mutex_;
    Hunspell hunspell_;
};

namespace {

constexpr const char* kDictionaryFolder = "/usr/share/hunspell/";

std::mutex exePathMutex;
std::string exePath;  // empty: the thread's current folder

// "en_US", "de_DE", "pt-BR": letters, digits, "_" and "-" only, so that the
// name cannot lead out of the dictionary folder.
bool isLanguageName(std::string_view name) {
    if (name.empty()) return false;
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') return false;
    return true;
}

std::shared_ptr<Dictionary> loadDictionary(std::string_view languageText) {
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<Dictionary>> loaded;

    const std::string language = rt::CLIP(languageText);
    if (!isLanguageName(language)) throw SpellError("\"" + language + "\" is not a language name");
    std::lock_guard lock(mutex);
    if (auto it = loaded.find(language); it != loaded.end()) return it->second;
    const std::string aff = kDictionaryFolder + language + ".aff";
    const std::string dic = kDictionaryFolder + language + ".dic";
    // Hunspell itself would start with an empty dictionary and call every word wrong.
    if (!std::filesystem::is_regular_file(aff) || !std::filesystem::is_regular_file(dic))
        throw SpellError("No dictionary for " + language + " is installed (" + dic + ")");
    auto dictionary = std::make_shared<Dictionary>(aff, dic);
    loaded.emplace(language, dictionary);
    return dictionary;
}

bool isApostrophe(char32_t c) { return c == '\'' || c == 0x2019; }

bool isWordChar(char32_t c) {
    return (c < 0x80 && std::isalnum(static_cast<int>(c))) || isApostrophe(c) ||
           (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7);
}

struct Word {
    std::size_t offset;
    std::string_view text;
};

// The words of a text: runs of word characters without their leading and
// trailing apostrophes, leaving out runs that hold a digit.
std::vector<Word> words(std::string_view text) {
    struct Char {
        std::size_t offset;
        char32_t c;
    };
    std::vector<Char> chars;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t at = pos;
        chars.push_back({at, rt::nextCodePoint(text, pos)});
    }
    chars.push_back({text.size(), 0});  // ends every run

    std::vector<Word> found;
    for (std::size_t i = 0; i < chars.size();) {
        if (!isWordChar(chars[i].c)) {
            ++i;
            continue;
        }
        std::size_t first = i, last = i;  // the run is [first, last)
        bool digit = false;
        for (; isWordChar(chars[last].c); ++last) digit = digit || (chars[last].c >= '0' && chars[last].c <= '9');
        i = last;
        while (first < last && isApostrophe(chars[first].c)) ++first;
        while (last > first && isApostrophe(chars[last - 1].c)) --last;
        const std::size_t begin = chars[first].offset, end = chars[last].offset;
        if (!digit && first < last) found.push_back({begin, text.substr(begin, end - begin)});
    }
    return found;
}

}  // namespace

void JSpell_SetExePath(std::string_view folder) {
    std::lock_guard lock(exePathMutex);
    exePath = folder;
}

std::string JSpell_GetIniFileName(std::string_view name) {
    std::string folder;
    {
        std::lock_guard lock(exePathMutex);
        folder = exePath;
    }
    return rt::safeJoin(folder.empty() ? rt::currentFolder() : folder, name);
}

std::optional<std::string> chooseFromPopup(const Misspelling& misspelling) {
    std::string items;
    for (const std::string& s : misspelling.suggestions) items += (items.empty() ? "" : "|") + s;
    if (items.empty()) items = "~(no suggestions)";
    const int chosen = rt::userPort().popup({items});
    if (chosen < 1 || static_cast<std::size_t>(chosen) > misspelling.suggestions.size()) return std::nullopt;
    return misspelling.suggestions[static_cast<std::size_t>(chosen) - 1];
}

SpellChecker::SpellChecker(std::string_view language) : dictionary_(loadDictionary(language)) {}

bool SpellChecker::isCorrect(std::string_view word) const { return dictionary_->spell(std::string(word)); }

std::vector<std::string> SpellChecker::suggestions(std::string_view word) const {
    return dictionary_->suggest(std::string(word));
}

std::vector<Misspelling> SpellChecker::misspellings(std::string_view text) const {
    std::vector<Misspelling> found;
    for (const Word& w : words(text))
        if (!isCorrect(w.text)) found.push_back({w.offset, std::string(w.text), suggestions(w.text)});
    return found;
}

std::string SpellChecker::check(std::string_view text, const CorrectionChooser& choose) const {
    std::string out;
    std::size_t copied = 0;
    for (const Misspelling& m : misspellings(text)) {
        std::optional<std::string> replacement = choose(m);
        if (!replacement) continue;
        out.append(text.substr(copied, m.offset - copied));
        out += *replacement;
        copied = m.offset + m.word.size();
    }
    out.append(text.substr(copied));
    return out;
}

}  // namespace kits
