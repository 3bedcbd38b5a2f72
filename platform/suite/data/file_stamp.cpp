#include "suite/data/file_stamp.h"

#include <string>

#include "runtime/files.h"
#include "suite/data/call_log.h"

namespace {

rt::FileStamp stampOf(const char* procedure, std::string_view path, int flag) {
    suite::logCall(procedure, {{"path", std::string(path)}, {"flag", std::to_string(flag)}});
    try {
        return rt::fileModified(path);
    } catch (const rt::FileError&) {
        return {0, 0};
    }
}

}  // namespace

rt::Date GETFILEDATE(std::string_view path, int flag) { return stampOf("GETFILEDATE", path, flag).date; }

rt::Time GETFILETIME(std::string_view path, int flag) { return stampOf("GETFILETIME", path, flag).time; }
