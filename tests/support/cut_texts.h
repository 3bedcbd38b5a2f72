#pragma once
// The texts every cut of a stored text is tried with: accented Latin (two
// bytes a character), CJK (three) and letters outside the basic plane (four),
// each long enough to be cut at any field's width, and one mixing them so
// that no width falls on a character's edge by luck.

#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/text.h"

namespace vlmtest {

inline const std::vector<std::string>& cutTexts() {
    static const std::vector<std::string> texts{
        "\u00c9CHAFAUDAGES-\u00c9T\u00c9-2022-N\u00ba-0001-\u00c9\u00c9\u00c9\u00c9\u00c9\u00c9\u00c9\u00c9\u00c9",
        "\u5efa\u8a2d\u5de5\u4e8b\u8acb\u6c42\u66f8\u756a\u53f7\u4e8c\u3007\u4e8c\u4e8c\u5e74\u7b2c\u4e00\u53f7"
        "\u5efa\u8a2d\u5de5\u4e8b\u8acb\u6c42\u66f8\u756a\u53f7\u4e8c\u3007\u4e8c\u4e8c\u5e74\u7b2c\u4e00\u53f7"
        "\u5efa\u8a2d\u5de5\u4e8b",
        "\U0001d49c\U0001d49e\U0001d49f\U0001d4a2\U0001d4a5\U0001d4a6\U0001d4a9\U0001d4aa\U0001d4ab\U0001d4ac"
        "\U0001d49c\U0001d49e\U0001d49f\U0001d4a2\U0001d4a5\U0001d4a6\U0001d4a9\U0001d4aa\U0001d4ab\U0001d4ac"
        "\U0001d49c\U0001d49e\U0001d49f\U0001d4a2\U0001d4a5\U0001d4a6\U0001d4a9\U0001d4aa\U0001d4ab\U0001d4ac",
        "A\u00e9\u5efa\U0001d49cB\u00e9\u5efa\U0001d49cC\u00e9\u5efa\U0001d49cD\u00e9\u5efa\U0001d49cE\u00e9\u5efa"
        "\U0001d49cF\u00e9\u5efa\U0001d49cG\u00e9\u5efa\U0001d49cH\u00e9\u5efa\U0001d49cI\u00e9\u5efa\U0001d49c",
    };
    return texts;
}

// Whether every byte of the text belongs to a whole UTF-8 character.
inline bool wholeUtf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[at]);
        const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3
                                                 : (lead >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || at + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[at + k]) & 0xC0) != 0x80) return false;
        at += length;
    }
    return true;
}

// `cut` is the first `width` characters of `text`, whole.
inline void expectCharacterCut(const std::string& text, const std::string& cut, std::size_t width) {
    EXPECT_TRUE(wholeUtf8(cut)) << cut;
    EXPECT_EQ(cut, std::string(rt::cutChars(text, width))) << text << " at " << width;
}

}  // namespace vlmtest
