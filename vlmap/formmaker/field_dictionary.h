#pragma once
// The field dictionary a form-maker report hands to the layout designer: the
// names a layout may use, grouped by file, each with the caption the designer
// shows and the picture it prints with.
//
// The text is a row of entries of five fields, each ended by "|": label,
// kind, level, name, picture. Kind 1 a top group ("@ProcessedFiles" with the
// report type, "@Others"), 2 the primary file or the "@Data" group, 3 a file
// joined beneath the primary, 4 one joined further down (unless the file
// says otherwise), 5 a field. A file's
// level is minus its depth; a field's level is its file's depth plus one.

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace rt {
struct FieldType;
}

namespace vlmap::formmaker {

struct DictionaryField {
    std::string name;  // the bound name: "APCP:CheckNumber", "CompanyName"
    std::string caption;
    std::string picture;
};

struct DictionaryFile {
    std::string name;  // as the designer shows it: "APCPrint"
    int depth = 1;     // 1 the primary file, 2 joined to it, 3 one further down
    std::vector<DictionaryField> fields;
    int kind = 0;      // the node kind the designer shows; 0: by depth
};

struct FieldDictionary {
    std::string reportType;
    std::vector<DictionaryFile> files;   // the primary first, then the joins in view order
    std::vector<DictionaryField> values;  // the values bound besides the files ("@Data")

    std::string text() const;
    // Every bound name, in dictionary order.
    std::vector<std::string> names() const;
};

// A field's caption: its name after the prefix, split into words: a blank
// before an upper-case letter after a lower-case one or a digit, before a
// digit after a letter, and before a lower-case letter after two upper-case
// ones ("DiscBkchg5" "Disc Bkchg 5", "ABARouting" "ABAR outing").
std::string captionOf(std::string_view boundName);

// The caption of the aging and lien-release dictionaries: the name after the
// prefix split into words, a blank before a capital after a lower-case letter
// or a digit, before a digit after a letter, and before the last capital of a
// run that a lower-case letter follows ("DBAName" "DBA Name", "FPPosted" "FP
// Posted", "ApprovalUserID1" "Approval User ID 1"); "UD1" to "UD10" read
// "User Defined Field 1" to "User Defined Field 10".
std::string wordCaptionOf(std::string_view boundName);

// The display picture of a field by its type: "@s" and the width for a text,
// "@d17" for a date, "@n3" a byte, "@n6" a short, "@n13" an unsigned long,
// and by digits and places for a decimal (3.0 "@n2", 5.2 "@n5.2", 9.2
// "@n12.2", 9.4 "@n-11.4", 15.2 "@n14.2"). Other types have none.
std::string pictureOf(const rt::FieldType& type);

}  // namespace vlmap::formmaker
