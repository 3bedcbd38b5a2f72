#pragma once
// The instructions to the recipient printed with the blank-paper 1099s, in
// the tax authority's sense, compacted to the space the forms leave. Each
// paragraph opens with its head in bold. The source of each text (form and
// revision) is named in docs/tax1099.md.

#include <span>
#include <string_view>

namespace vlmap::tax1099 {

struct InstructionParagraph {
    std::string_view head;  // "Box 3."
    std::string_view text;  // the rest of the paragraph; empty head: no bold opening
};

struct RecipientInstructions {
    std::span<const InstructionParagraph> left;
    std::span<const InstructionParagraph> right;
};

// 1099-MISC with boxes 11 and 12 reserved and boxes 15a and 15b.
RecipientInstructions MiscInstructions();
// 1099-INT with boxes 10 to 15 (the bond boxes, the CUSIP box and the state boxes).
RecipientInstructions IntInstructions();

}  // namespace vlmap::tax1099
