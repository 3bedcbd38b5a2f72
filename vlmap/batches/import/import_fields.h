#pragma once
// The field lists of an import source while its form is open: one entry per
// layout item with its number (1 to n in list order), the field's name as the
// pickers show it, its length and its start position (1, then the previous
// start plus the previous length). They live per thread beyond the windows;
// the import window empties them before it opens the form.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/text.h"

namespace vlmap::batchio {

struct FieldItem {
    uint8_t FQNUMBER = 0;
    rt::Text<20> FQFIELD;
    uint8_t FQLENGTH = 0;
    uint8_t FQPOSITION = 0;
};

extern thread_local std::vector<FieldItem> HeaderFieldQueue;
extern thread_local std::vector<FieldItem> DetailFieldQueue;
// What the form asks of a picker: "I" a new item, "C" the item at ItemIndex.
extern thread_local std::string ItemRequest;
extern thread_local std::size_t ItemIndex;
extern thread_local uint8_t NextHeaderItemNumber;
extern thread_local uint8_t NextDetailItemNumber;

// The name of a code in the header or detail part ("Unused" for a code not
// in the table), and the code of a name ('0' for "Unused" and unknown names).
std::string fieldName(bool detail, char code);
char fieldCode(bool detail, std::string_view name);

// Both lists from a layout string, and the layout string from both lists.
void layoutToQueues(std::string_view layout);
std::string queuesToLayout();
// Numbers 1 to n in list order and the start positions.
void renumber(std::vector<FieldItem>& queue);

// The names a picker offers, by the source's file type and the mode.
std::vector<std::string> headerChoices(int fileType, bool generic);
std::vector<std::string> detailChoices(int fileType, bool generic);

}  // namespace vlmap::batchio
