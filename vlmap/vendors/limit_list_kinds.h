#pragma once
// The kinds of LIMLIST rows a format's editors know (limit_list_editor.h):
// the lists of vendors, jobs, payables accounts and customers, and the
// user-defined conditions on vendors and jobs. What a row holds is in the
// LL buffer.

#include <string>

namespace cl {
class BrowseClass;
class FileManager;
}  // namespace cl

namespace vlmap {

// Where a list's values are named: the file, its name joined to the editor's
// rows as their second column, the value in LL on file (its record then in
// the file's buffer), the lookup opened on the value in LL (the value chosen
// put into LL), and the name of the record on file.
struct ListNames {
    cl::FileManager& (*file)();
    void (*join)(cl::BrowseClass& browse);
    bool (*onFile)();
    bool (*choose)();
    std::string (*name)();
};

struct ListKind {
    const char* type;         // LL:LimitType: "VendorID"
    const char* title;        // the editor's window: "Vendor List"
    const char* noun;         // one row, in titles and messages: "Vendor"
    const char* valueHeader;  // the first column and the form's prompt: "Vendor"
    const char* nameHeader;   // the second column: "Name"
    bool numeric;             // the value in LL:NumericValue, else in LL:StringValue
    const char* picture;      // the value's
    const ListNames* names;   // a list's; nullptr: a condition (field number and value)
};

// One row of the kind with its article, as titles and messages name it:
// "a Vendor", "an Account".
std::string OneRow(const ListKind& kind);

// The kind of LIMLIST rows of type `type`: a condition (`condition`) or a
// list; nullptr when there is none of that name.
const ListKind* FindListKind(const std::string& type, bool condition);

}  // namespace vlmap
