#pragma once
// HTML help: a window names its help file when it opens and asks for a topic
// when the user wants help. There is no viewer; every request is kept in the
// process's help log, which the host lists.

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace kits {

struct HelpRequest {
    std::string helpFile;
    std::string topic;  // "html/AP_Invoices.htm#section"; empty for the file's contents page

    bool operator==(const HelpRequest&) const = default;
};

// The help requests of a process, in the order made; safe from any thread.
class HelpLog {
public:
    void add(HelpRequest request);
    std::vector<HelpRequest> requests() const;

private:
    mutable std::mutex mutex_;
    std::vector<HelpRequest> requests_;
};

// The process's help log.
HelpLog& helpLog();

// A window's help object.
class HtmlHelp {
public:
    explicit HtmlHelp(HelpLog& log = helpLog()) : log_(log) {}

    void init(std::string_view helpFile) { helpFile_ = helpFile; }
    void showTopic(std::string_view topic) { log_.add({helpFile_, std::string(topic)}); }

private:
    HelpLog& log_;
    std::string helpFile_;
};

}  // namespace kits
