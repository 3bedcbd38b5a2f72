#include "vlmap/frame/pdf/file_name_class.h"

#include "runtime/text.h"

namespace vlmap {

namespace {

constexpr std::size_t kDriveWidth = 2;
constexpr std::size_t kPartWidth = 255;
constexpr std::size_t kPathWidth = 260;
constexpr std::size_t kJoinedWidth = 259;

std::string cut(std::string_view text, std::size_t width) { return std::string(rt::cutChars(text, width)); }

bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
// "\" as the module writes it, or "/" as this system does.
bool isSeparator(char c) { return c == '\\' || c == '/'; }

}  // namespace

std::string TrimBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

void FileNameClass::UpdateFlags(std::uint16_t& flags, std::uint16_t bit, bool on) {
    if (on)
        flags |= bit;
    else
        flags &= static_cast<std::uint16_t>(~bit);
}

void FileNameClass::Clear() {
    FLAGS = 0;
    DRIVE.clear();
    DIRECTORY.clear();
    NAME.clear();
    EXTENSION.clear();
}

std::uint16_t FileNameClass::SetPath(std::string_view pathText, bool asDirectory) {
    std::string path = cut(TrimBlanks(pathText), kPathWidth);
    if (asDirectory && !path.empty() && !isSeparator(path.back())) path += '\\';

    Clear();
    std::string_view rest = path;
    if (rest.size() >= 2 && isLetter(rest[0]) && rest[1] == ':') {
        DRIVE = std::string(rt::cutChars(rest, 2));
        rest.remove_prefix(2);
    }
    const auto lastSeparator = rest.find_last_of("\\/");
    if (lastSeparator != std::string_view::npos) {
        DIRECTORY = cut(rest.substr(0, lastSeparator + 1), kPartWidth);
        rest.remove_prefix(lastSeparator + 1);
    }
    const auto dot = rest.rfind('.');
    if (dot != std::string_view::npos) {
        EXTENSION = cut(rest.substr(dot), kPartWidth);
        rest = rest.substr(0, dot);
    }
    NAME = cut(rest, kPartWidth);

    UpdateFlags(FLAGS, kWildcards, path.find_first_of("*?") != std::string::npos);
    UpdateFlags(FLAGS, kDrive, HasDrive());
    UpdateFlags(FLAGS, kDirectory, HasDirectory());
    UpdateFlags(FLAGS, kName, !NAME.empty());
    UpdateFlags(FLAGS, kExtension, HasExtension());
    if (HasDirectory() && !isSeparator(DIRECTORY.back())) DIRECTORY = cut(DIRECTORY, kPartWidth - 1) + '\\';
    return FLAGS;
}

std::string FileNameClass::GetPath() const { return cut(DRIVE + DIRECTORY + NAME + EXTENSION, kJoinedWidth); }

int FileNameClass::SetDrive(std::string_view drive) {
    if (!drive.empty() && !(drive.size() >= 2 && isLetter(drive[0]) && drive[1] == ':')) return 255;
    DRIVE = std::string(rt::cutChars(drive, kDriveWidth));
    UpdateFlags(FLAGS, kDrive, HasDrive());
    return 0;
}

int FileNameClass::SetDirectory(std::string_view directoryText) {
    const std::string directory = TrimBlanks(directoryText);
    if (!directory.empty() && !((directory.front() == '.' || isSeparator(directory.front())) && isSeparator(directory.back())))
        return -1;
    DIRECTORY = cut(directory, kPartWidth);
    UpdateFlags(FLAGS, kDirectory, HasDirectory());
    return 0;
}

void FileNameClass::SetName(std::string_view name) {
    NAME = cut(TrimBlanks(name), kPartWidth);
    UpdateFlags(FLAGS, kName, !NAME.empty());
}

int FileNameClass::SetExtension(std::string_view extensionText) {
    const std::string extension = TrimBlanks(extensionText);
    if (!extension.empty() && extension.front() != '.') return -1;
    EXTENSION = cut(extension, kPartWidth);
    UpdateFlags(FLAGS, kExtension, HasExtension());
    return 0;
}

}  // namespace vlmap
