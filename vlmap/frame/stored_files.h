#pragma once
// The files the company stores, which no output a user names may replace
// (rt::protectStoredFiles): every name in its form folders (its layouts and
// the images they show) and in its attachment store, and every file one of
// its records names: an attached file, the check layouts of the company and
// of its bank accounts, the designed lien releases. The module declares
// them when it loads.

#include <string>

namespace vlmap {

// Is the full path `path` one of them?
bool IsStoredFile(const std::string& path);

// Does one of the company's records name the full path `path` (an attached
// file, a check layout, a designed lien release)?
bool IsNamedByRecord(const std::string& path);

}  // namespace vlmap
