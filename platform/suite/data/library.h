#pragma once
// The initialisation and kill entries every library of the suite has, called
// by the host or a module as VLMDATA.INIT(errors, settings) and
// VLMDATA.KILL(). The class library's error and settings managers are passed
// through as they are, null included; a library keeps them for its own
// messages and uses nothing else of them.
//
// A library also names the procedures it exports, in a table the host reads
// to list and run them.

#include <atomic>
#include <span>
#include <string>
#include <string_view>

namespace cl {
class ErrorClass;
class INIClass;
}  // namespace cl

namespace suite {

// A procedure a library exports by name.
struct ExportedProcedure {
    std::string_view name;  // as callers write it: "BROWSEJCHEADER", "BrowseAPVendor"
    void (*run)();
    int request;            // the GLOBALREQUEST it is run with on its own: 0, or 4 for a lookup
    std::string_view what;  // one line for the host's list
    std::string_view title{};  // the title of the first window it opens on its own; empty for none
};

using ProcedureTable = std::span<const ExportedProcedure>;

class Library {
public:
    explicit Library(const char* name, ProcedureTable exports = {}) : name_(name), exports_(exports) {}
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    void INIT(cl::ErrorClass* errors, cl::INIClass* settings);
    void KILL();

    const char* name() const { return name_; }
    ProcedureTable exports() const { return exports_; }
    // The managers the last INIT handed over, until KILL.
    cl::ErrorClass* errors() const { return errors_.load(); }
    cl::INIClass* settings() const { return settings_.load(); }
    bool initialised() const { return initialised_.load(); }

private:
    const char* name_;
    ProcedureTable exports_;
    std::atomic<cl::ErrorClass*> errors_{nullptr};
    std::atomic<cl::INIClass*> settings_{nullptr};
    std::atomic<bool> initialised_{false};
};

}  // namespace suite

// The data library's own entries.
extern suite::Library VLMDATA;
