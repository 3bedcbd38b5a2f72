#pragma once
// What every document of the PDF kit has in common: the creator's documents
// (pages drawn from page files) and the editor's documents (existing PDFs
// read, changed and written) are both held through this base.

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

namespace kits::pdf {

class Handle {
public:
    virtual ~Handle() = default;

    // Why the last write of the document failed, for the user ("No space
    // left on device"); empty after a write that went through.
    const std::string& writeError() const { return writeError_; }

protected:
    Handle() = default;
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    // Writes the finished bytes under `path` whole: beside it and renamed
    // over it once flushed (rt::NewFile), the name refused as any output's
    // is. kOk, or kFailed with writeError() telling why.
    int writeWhole(const std::string& path, std::string_view bytes);
    // The same for a document written as it goes: `write` puts it into the
    // stream it is given and throws (std::exception) when it cannot.
    int writeWhole(const std::string& path, const std::function<void(std::FILE*)>& write);

    std::string writeError_;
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
