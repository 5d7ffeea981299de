// Reference counting and the per-frame autorelease pool.
#include "engine/ref.h"

#include <atomic>
#include <cassert>

#include "engine/log.h"

namespace engine {
namespace {
std::atomic<std::size_t> gLiveRefs{0};
}

Ref::Ref() { ++gLiveRefs; }

Ref::~Ref() { --gLiveRefs; }

void Ref::retain() {
    assert(refCount_ > 0);
    ++refCount_;
}

void Ref::release() {
    assert(refCount_ > 0);
    if (--refCount_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::shared().add(this);
    return this;
}

std::size_t Ref::liveCount() { return gLiveRefs.load(); }

AutoreleasePool& AutoreleasePool::shared() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::add(Ref* object) { objects_.push_back(object); }

void AutoreleasePool::drain() {
    // Releasing may destroy objects whose destructors autorelease others; those
    // land in a fresh list and wait for the next drain.
    std::vector<Ref*> batch;
    batch.swap(objects_);
    for (Ref* object : batch) object->release();
}

}  // namespace engine
