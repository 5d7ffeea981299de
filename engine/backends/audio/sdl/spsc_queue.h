// A fixed-capacity, lock-free queue for one producer thread and one consumer
// thread (the game thread and the audio callback, or a decoder worker and the
// mixer). Items are copied in and out; nothing allocates after construction.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <type_traits>

namespace engine::audio {

template <typename T, std::size_t Capacity>
class SpscQueue {
    static_assert((Capacity & (Capacity - 1)) == 0, "capacity must be a power of two");
    static_assert(std::is_trivially_copyable_v<T>, "items cross threads by copy");

public:
    // Producer: false when full (the item is not taken).
    bool push(const T& item) {
        std::size_t tail = tail_.load(std::memory_order_relaxed);
        if (tail - head_.load(std::memory_order_acquire) == Capacity) return false;
        items_[tail & (Capacity - 1)] = item;
        tail_.store(tail + 1, std::memory_order_release);
        return true;
    }

    // Consumer: the index-th waiting item, or null when fewer are waiting.
    // Stays valid until the consumer pops it.
    T* peek(std::size_t index = 0) {
        std::size_t head = head_.load(std::memory_order_relaxed);
        if (tail_.load(std::memory_order_acquire) - head <= index) return nullptr;
        return &items_[(head + index) & (Capacity - 1)];
    }

    // Consumer: drops the front item (there must be one).
    void popFront() { head_.store(head_.load(std::memory_order_relaxed) + 1, std::memory_order_release); }

    // Consumer: moves the front item out; false when empty.
    bool pop(T& out) {
        T* front = peek();
        if (!front) return false;
        out = *front;
        popFront();
        return true;
    }

    // Either side; exact only when the other side is idle.
    std::size_t size() const { return tail_.load(std::memory_order_acquire) - head_.load(std::memory_order_acquire); }
    static constexpr std::size_t capacity() { return Capacity; }

private:
    std::array<T, Capacity> items_{};
    alignas(64) std::atomic<std::size_t> head_{0};  // next to read, written by the consumer
    alignas(64) std::atomic<std::size_t> tail_{0};  // next to write, written by the producer
};

}  // namespace engine::audio
