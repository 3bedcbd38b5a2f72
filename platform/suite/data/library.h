#pragma once
// The initialisation and kill entries every library of the suite has, called
// by the host or a module as VLMDATA.INIT(errors, settings) and
// VLMDATA.KILL(). The class library's error and settings managers are passed
// through as they are, null included; a library keeps them for its own
// messages and uses nothing else of them.

#include <atomic>
#include <string>

namespace cl {
class ErrorClass;
class INIClass;
}  // namespace cl

namespace suite {

class Library {
public:
    explicit Library(const char* name) : name_(name) {}
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    void INIT(cl::ErrorClass* errors, cl::INIClass* settings);
    void KILL();

    const char* name() const { return name_; }
    // The managers the last INIT handed over, until KILL.
    cl::ErrorClass* errors() const { return errors_.load(); }
    cl::INIClass* settings() const { return settings_.load(); }
    bool initialised() const { return initialised_.load(); }

private:
    const char* name_;
    std::atomic<cl::ErrorClass*> errors_{nullptr};
    std::atomic<cl::INIClass*> settings_{nullptr};
    std::atomic<bool> initialised_{false};
};

}  // namespace suite

// The data library's own entries.
extern suite::Library VLMDATA;
