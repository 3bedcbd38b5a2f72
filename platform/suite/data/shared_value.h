#pragma once
// A value kept once for the whole suite and shared by every thread. Each
// read takes a copy and each write replaces the value under a lock, so no
// thread ever sees a value half written:
//
//     DATAPATH = "/srv/velmora/co1";
//     std::string folder = CLIP(DATAPATH());

#include <concepts>
#include <mutex>

namespace suite {

template <class T>
class Shared {
public:
    Shared() = default;
    Shared(const Shared&) = delete;
    Shared& operator=(const Shared&) = delete;

    T get() const {
        std::lock_guard lock(mutex_);
        return value_;
    }
    T operator()() const { return get(); }
    operator T() const { return get(); }

    template <class U>
        requires std::assignable_from<T&, const U&>
    Shared& operator=(const U& value) {
        std::lock_guard lock(mutex_);
        value_ = value;
        return *this;
    }

private:
    mutable std::mutex mutex_;
    T value_{};
};

}  // namespace suite
