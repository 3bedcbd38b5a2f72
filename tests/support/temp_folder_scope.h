#pragma once
// The runtime's temporary folder ($TMPDIR) pointed at a test's folder.

#include <cstdlib>
#include <optional>
#include <string>

namespace vlmtest {

// Points $TMPDIR at `folder` while it lives.
class TempFolderScope {
public:
    explicit TempFolderScope(const std::string& folder) {
        if (const char* old = std::getenv("TMPDIR")) old_ = old;
        ::setenv("TMPDIR", folder.c_str(), 1);
    }
    ~TempFolderScope() {
        if (old_)
            ::setenv("TMPDIR", old_->c_str(), 1);
        else
            ::unsetenv("TMPDIR");
    }
    TempFolderScope(const TempFolderScope&) = delete;
    TempFolderScope& operator=(const TempFolderScope&) = delete;

private:
    std::optional<std::string> old_;
};

}  // namespace vlmtest
