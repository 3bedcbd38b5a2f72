#pragma once
// What every document of the PDF kit has in common: the creator's documents
// (pages drawn from page files) and the editor's documents (existing PDFs
// read, changed and written) are both held through this base.

namespace kits::pdf {

class Handle {
public:
    virtual ~Handle() = default;

protected:
    Handle() = default;
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
};

// Answers of the kit's operations: 0 for success, a negative code otherwise.
enum Code : int {
    kOk = 0,
    kFailed = -1,
    kPasswordNeeded = -2,    // the document is encrypted and no password opened it yet
    kPasswordRefused = -3,   // the password given opens neither as user nor as owner
    kNotFound = -4,          // a file that does not exist or cannot be read
    kBadArgument = -5,       // a page, range or value outside what the document holds
};

}  // namespace kits::pdf
