#include "runtime/report/clipped_texts.h"

#include <atomic>
#include <mutex>
#include <utility>

namespace rt {

namespace {

std::mutex watchLock;
ClippedTextWatch watching;
// Read before the lock, so that a run without a watch never takes it.
std::atomic<bool> watched{false};

}  // namespace

ClippedTextWatch watchClippedTexts(ClippedTextWatch watch) {
    const std::lock_guard lock(watchLock);
    std::swap(watching, watch);
    watched = static_cast<bool>(watching);
    return watch;
}

void tellClippedText(const ClippedText& text) {
    if (!watched) return;
    const std::lock_guard lock(watchLock);
    if (watching) watching(text);
}

}  // namespace rt
