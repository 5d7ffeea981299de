// Reference-counted base object and the autorelease pool.
//
// Ownership rules of the engine: creators return autoreleased objects (count 1,
// released when the pool drains at the end of the frame unless someone retained
// them); a parent retains its children; a node retains the actions it runs.
// Game thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

class Ref {
public:
    Ref();
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    // Deletes the object when the count reaches zero.
    void release();
    // Hands one reference to the current autorelease pool; returns this.
    Ref* autorelease();

    unsigned referenceCount() const { return refCount_; }

    // Number of Ref objects alive in the process (tests compare against a baseline).
    static std::size_t liveCount();

private:
    unsigned refCount_ = 1;
};

// Collects autoreleased objects and releases them once per frame (Director step).
class AutoreleasePool {
public:
    static AutoreleasePool& shared();
    void add(Ref* object);
    // Releases every object added since the last drain (objects added while
    // draining are kept for the next drain).
    void drain();
    std::size_t pendingCount() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
};

// Strong reference for engine internals and game code that wants RAII.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* p) : p_(p) { if (p_) p_->retain(); }  // NOLINT(google-explicit-constructor)
    RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
    RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    ~RefPtr() { if (p_) p_->release(); }
    RefPtr& operator=(RefPtr o) noexcept { std::swap(p_, o.p_); return *this; }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    void reset() { RefPtr().swap(*this); }
    void swap(RefPtr& o) noexcept { std::swap(p_, o.p_); }

private:
    T* p_ = nullptr;
};

// Allocates T with its count at 1 and hands that reference to the pool.
template <class T, class... Args>
T* makeAutoreleased(Args&&... args) {
    T* p = new T(std::forward<Args>(args)...);
    p->autorelease();
    return p;
}

}  // namespace engine
