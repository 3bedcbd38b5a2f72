#pragma once
// The settings manager: keys in sections of one settings file.

#include <string>
#include <string_view>

namespace cl {

class INIClass {
public:
    // Works on `fileName` (as ".\vlmap.INI"), a relative name taken in the
    // thread's current folder now. The two options are reserved and must be 0
    // (std::invalid_argument otherwise).
    void Init(std::string_view fileName, int option1 = 0, int option2 = 0);
    void Kill();
    // The file as the file system names it; empty before Init and after Kill.
    const std::string& FileName() const { return fileName_; }

    // The value of `key` in `section`; `fallback` when the file, the section
    // or the key is missing, or the manager has no file.
    std::string Fetch(std::string_view section, std::string_view key, std::string_view fallback = {}) const;
    // Sets `key` in `section`, creating the file and the section as needed;
    // std::logic_error when the manager has no file, rt::FileError when the
    // file cannot be written.
    void Update(std::string_view section, std::string_view key, std::string_view value);

private:
    std::string fileName_;
};

}  // namespace cl
