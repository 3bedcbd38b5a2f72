#pragma once
// The fuzzy matcher: how well a query matches a text, from 0 to 100.
//
// 100: the query (trailing blanks removed) occurs in the text as it stands,
// or the query is blank. Otherwise the query is taken word by word, each
// word scored by its closest match in the text (1 less the share of its
// characters that must be changed, inserted or dropped), and the words'
// scores, weighted by their lengths, give at most 99: ignoring case, the
// words of "supply smith" all found in "Smith Supply" score 99; one typing
// error in a five-letter word costs a fifth of that word.
//
// Options: 1 ignores case when set to 1; 2, when 1, matches whole words only
// (the query must stand between word boundaries, each query word is compared
// with whole words of the text). Both are 0 after Init.

#include <string_view>

namespace cl {

class FuzzyClass {
public:
    enum Option : int { IgnoreCase = 1, WordOnly = 2 };

    void Init();
    void Kill();
    // std::invalid_argument for another option number.
    void SetOption(int option, int value);
    int Match(std::string_view query, std::string_view text) const;

private:
    bool ignoreCase_ = false;
    bool wordOnly_ = false;
};

}  // namespace cl
