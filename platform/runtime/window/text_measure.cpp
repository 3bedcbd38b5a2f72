#include "runtime/window/text_measure.h"

#include <atomic>

#include "runtime/text.h"

namespace rt {

namespace {

class FixedMeasure final : public TextMeasure {
public:
    int width(std::string_view text, const WindowFont&, const WindowFont&) const override {
        return 4 * static_cast<int>(charCount(text));
    }
    int lineHeight(const WindowFont&, const WindowFont&) const override { return 8; }
};

const FixedMeasure fixedMeasure;
std::atomic<const TextMeasure*> installed{nullptr};

}  // namespace

const TextMeasure& textMeasure() {
    const TextMeasure* m = installed.load();
    return m ? *m : fixedMeasure;
}

void setTextMeasure(const TextMeasure* measure) { installed.store(measure); }

}  // namespace rt
