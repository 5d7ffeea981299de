// Identity of a scheduled handler, so that it can be unscheduled later.
//
// The game schedules member functions of its scenes ("schedule this->blink
// every 5 s", later "unschedule this->blink"); the key is built from the member
// function pointer itself, or from a name for handlers that are lambdas.
#pragma once

#include <cstddef>
#include <cstring>
#include <functional>
#include <string_view>

namespace engine {

class HandlerKey {
public:
    HandlerKey() = default;

    static HandlerKey named(std::string_view name) {
        HandlerKey k;
        k.kind_ = 1;
        k.size_ = name.size() < sizeof(k.bytes_) ? name.size() : sizeof(k.bytes_);
        std::memcpy(k.bytes_, name.data(), k.size_);
        return k;
    }

    // Any pointer to member function.
    template <class M>
    static HandlerKey of(M memberFunction) {
        static_assert(sizeof(M) <= sizeof(bytes_), "member pointer too large");
        HandlerKey k;
        k.kind_ = 2;
        k.size_ = sizeof(M);
        std::memcpy(k.bytes_, &memberFunction, sizeof(M));
        return k;
    }

    bool operator==(const HandlerKey& o) const {
        return kind_ == o.kind_ && size_ == o.size_ && std::memcmp(bytes_, o.bytes_, size_) == 0;
    }
    bool operator!=(const HandlerKey& o) const { return !(*this == o); }
    bool empty() const { return kind_ == 0; }

    std::size_t hash() const {
        std::size_t h = kind_;
        for (std::size_t i = 0; i < size_; ++i) h = h * 131 + bytes_[i];
        return h;
    }

private:
    unsigned char bytes_[32] = {};
    std::size_t size_ = 0;
    int kind_ = 0;
};

}  // namespace engine

template <>
struct std::hash<engine::HandlerKey> {
    std::size_t operator()(const engine::HandlerKey& k) const noexcept { return k.hash(); }
};
