#pragma once
// One file path split into drive, directory, name and extension, with flags
// that say which parts are present. The PDF writer completes output names
// and makes work names with it.
//
// Parts are kept as the module writes them ("C:", "\Reports\", "Aging",
// ".pdf"); "/" separates parts as "\" does. On this system a path rarely has
// a drive, and a long and a short form of a name are the same name.

#include <cstdint>
#include <string>
#include <string_view>

namespace vlmap {

class FileNameClass {
public:
    // FLAGS bits.
    static constexpr std::uint16_t kWildcards = 1;
    static constexpr std::uint16_t kExtension = 2;
    static constexpr std::uint16_t kName = 4;
    static constexpr std::uint16_t kDirectory = 8;
    static constexpr std::uint16_t kDrive = 16;

    std::uint16_t FLAGS = 0;
    std::string DRIVE;      // "C:"
    std::string DIRECTORY;  // ends in "\" when not empty
    std::string NAME;       // without extension
    std::string EXTENSION;  // with its leading "."

    void Clear();
    // Splits the path (blanks around removed, at most 260 characters); with
    // asDirectory the whole path is a directory. Returns FLAGS.
    std::uint16_t SetPath(std::string_view path, bool asDirectory);
    std::string GetPath() const;  // the parts joined, at most 259 characters

    int SetDrive(std::string_view drive);          // 0, or 255 when refused
    int SetDirectory(std::string_view directory);  // 0, or -1 when refused
    void SetName(std::string_view name);
    int SetExtension(std::string_view extension);  // 0, or -1 when refused

    const std::string& GetDrive() const { return DRIVE; }
    const std::string& GetDirectory() const { return DIRECTORY; }
    const std::string& GetName() const { return NAME; }
    bool HasDrive() const { return !DRIVE.empty(); }
    bool HasDirectory() const { return !DIRECTORY.empty(); }
    bool HasExtension() const { return !EXTENSION.empty(); }

    static void UpdateFlags(std::uint16_t& flags, std::uint16_t bit, bool on);
};

// Text without blanks at either end.
std::string TrimBlanks(std::string_view text);

}  // namespace vlmap
