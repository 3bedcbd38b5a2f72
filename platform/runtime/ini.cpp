// Settings files: reading and rewriting one key at a time.

#include "runtime/ini.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "runtime/files.h"
#include "runtime/new_file.h"
#include "runtime/text.h"

namespace rt {

namespace {

std::string_view trim(std::string_view s) {
    std::size_t begin = s.find_first_not_of(" \t");
    if (begin == std::string_view::npos) return {};
    return s.substr(begin, s.find_last_not_of(" \t") - begin + 1);
}

bool sameName(std::string_view a, std::string_view b) { return UPPER(a) == UPPER(b); }

// Where a section and a key stand in the file's text (byte offsets).
struct Place {
    bool section = false;
    std::size_t newKeyAt = 0;  // after the section's last non-blank line
    bool key = false;
    std::size_t valueBegin = 0, valueEnd = 0;
};

// The end of the line starting at `pos` (before its line break) and where
// the next line starts. LF, CR LF and a bare CR each end one line.
std::size_t lineEnd(std::string_view text, std::size_t pos, std::size_t& next) {
    std::size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) {
        next = text.size();
        return text.size();
    }
    next = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    return end;
}

Place locate(std::string_view text, std::string_view section, std::string_view key) {
    Place place;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t next;
        std::size_t end = lineEnd(text, pos, next);
        std::string_view line = trim(text.substr(pos, end - pos));

        if (!line.empty() && line[0] == '[') {
            if (place.section) break;  // the next section begins
            std::string_view name = line.substr(1, line.find(']') - 1);
            if (sameName(trim(name), section)) {
                place.section = true;
                place.newKeyAt = next;
            }
        } else if (place.section && !line.empty()) {
            place.newKeyAt = next;
            std::size_t equals = line.find('=');
            if (line[0] != ';' && equals != std::string_view::npos && sameName(trim(line.substr(0, equals)), key)) {
                place.key = true;
                std::size_t value = text.find('=', pos) + 1;
                while (value < end && (text[value] == ' ' || text[value] == '\t')) ++value;
                place.valueBegin = value;
                place.valueEnd = end;
                while (place.valueEnd > value && (text[place.valueEnd - 1] == ' ' || text[place.valueEnd - 1] == '\t'))
                    --place.valueEnd;
                return place;
            }
        }
        pos = next;
    }
    return place;
}

// The text with every line break written as `eol`.
std::string withLineBreaks(std::string_view text, const std::string& eol) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0, next; pos < text.size(); pos = next) {
        std::size_t end = lineEnd(text, pos, next);
        out.append(text, pos, end - pos);
        if (end < text.size()) out += eol;
    }
    return out;
}

// The whole file; false when there is none.
bool readFile(const std::string& path, std::string& text) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return false;
        throw FileError("Cannot read the settings file '" + path + "'", errno);
    }
    text.clear();
    char buf[65536];
    for (;;) {
        ssize_t got = ::read(fd, buf, sizeof buf);
        if (got == 0) break;
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            int err = errno;
            ::close(fd);
            throw FileError("Cannot read the settings file '" + path + "'", err);
        }
        text.append(buf, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return true;
}

// An exclusive lock on a lock file beside the settings file, held until
// destruction. Open-file-description locks exclude threads of this process
// as well as other processes.
class WriteLock {
public:
    explicit WriteLock(const std::string& path) {
        fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (fd_ < 0) throw FileError("Cannot open the lock file '" + path + "'", errno);
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        while (::fcntl(fd_, F_OFD_SETLKW, &lock) != 0) {
            if (errno == EINTR) continue;
            int err = errno;
            ::close(fd_);
            throw FileError("Cannot lock '" + path + "'", err);
        }
    }
    ~WriteLock() { ::close(fd_); }
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;

private:
    int fd_;
};

}  // namespace

std::string getIni(std::string_view section, std::string_view key, std::string_view fallback,
                   std::string_view file) {
    std::string text;
    if (!readFile(mapPath(file), text)) return std::string(fallback);
    Place place = locate(text, trim(section), trim(key));
    if (!place.key) return std::string(fallback);
    return text.substr(place.valueBegin, place.valueEnd - place.valueBegin);
}

void putIni(std::string_view section, std::string_view key, std::string_view value, std::string_view file) {
    const std::string path = mapPath(file);
    section = trim(section);
    key = trim(key);
    auto breaks = [](std::string_view s) { return s.find_first_of(std::string_view("\r\n\0", 3)) != s.npos; };
    if (section.empty() || key.empty() || breaks(section) || breaks(key) || breaks(value) ||
        section.find(']') != section.npos || key.find('=') != key.npos || key[0] == '[' || key[0] == ';')
        throw FileError("Cannot write the key '" + std::string(key) + "' of the section '" + std::string(section) +
                            "' to '" + path + "'",
                        EINVAL);

    const std::size_t cut = path.rfind('/');
    const std::string folder = cut == 0 ? "/" : path.substr(0, cut);
    const std::string base = path.substr(cut + 1);
    WriteLock lock(joinPath(folder, "." + base + ".lock"));

    std::string text;
    readFile(path, text);
    const std::string eol = text.find("\r\n") != std::string::npos ? "\r\n" : "\n";
    text = withLineBreaks(text, eol);
    const std::string entry = std::string(key) + "=" + std::string(value) + eol;
    Place place = locate(text, section, key);
    if (place.key) {
        if (std::string_view(text).substr(place.valueBegin, place.valueEnd - place.valueBegin) == value) return;
        text.replace(place.valueBegin, place.valueEnd - place.valueBegin, value);
    } else {
        std::size_t at = place.section ? place.newKeyAt : text.size();
        std::string added = at > 0 && text[at - 1] != '\n' ? eol : "";
        if (!place.section) added += "[" + std::string(section) + "]" + eol;
        text.insert(at, added + entry);
    }
    NewFile out(path, std::nullopt, true);
    out.write(text);
    out.commit();
}

}  // namespace rt
