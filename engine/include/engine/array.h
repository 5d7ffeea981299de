// An ordered list of reference-counted objects.
//
// The array retains what it holds and releases it when the object leaves the
// array or the array dies. Null is never stored. Reading past the end gives
// null (logged) instead of undefined memory, so a wrong index in game code
// shows up in the log. Game thread only.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/ref.h"

namespace engine {

class Array : public Ref {
public:
    static constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);

    static Array* create();  // empty, autoreleased
    Array() = default;
    ~Array() override;

    std::size_t count() const { return objects_.size(); }
    bool empty() const { return objects_.empty(); }
    // Null (logged) when index >= count().
    Ref* objectAtIndex(std::size_t index) const;
    Ref* lastObject() const { return objects_.empty() ? nullptr : objects_.back(); }
    bool containsObject(const Ref* object) const { return indexOfObject(object) != kNotFound; }
    // First position of the object, or kNotFound.
    std::size_t indexOfObject(const Ref* object) const;

    // Appends and retains; null is ignored (logged).
    void addObject(Ref* object);
    // Inserts before index (index == count() appends); out of range is ignored (logged).
    void insertObject(Ref* object, std::size_t index);
    // Removes the first occurrence, if any.
    void removeObject(Ref* object);
    void removeObjectAtIndex(std::size_t index);
    void removeAllObjects();

    // Read-only walk in order (the array keeps the references).
    std::vector<Ref*>::const_iterator begin() const { return objects_.begin(); }
    std::vector<Ref*>::const_iterator end() const { return objects_.end(); }

private:
    std::vector<Ref*> objects_;  // retained
};

}  // namespace engine
