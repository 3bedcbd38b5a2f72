#include "kits/html_help.h"

namespace kits {

void HelpLog::add(HelpRequest request) {
    std::lock_guard lock(mutex_);
    requests_.push_back(std::move(request));
}

std::vector<HelpRequest> HelpLog::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

HelpLog& helpLog() {
    static HelpLog log;
    return log;
}

}  // namespace kits
