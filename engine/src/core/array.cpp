// Ordered list of retained objects.
#include "engine/array.h"

#include <algorithm>

#include "engine/log.h"

namespace engine {

// Keeps an ordered list of objects and holds one retain for each slot, so an object added twice is
// retained twice. Additions end in insertObject; removeObjectAtIndex and removeAllObjects give the
// retains back. Lookups add no retain, so a caller that keeps a result past its removal must
// retain it.
Array* Array::create() { return makeAutoreleased<Array>(); }

Array::~Array() { removeAllObjects(); }

Ref* Array::objectAtIndex(std::size_t index) const {
    if (index >= objects_.size()) {
        logWarning("Array: index %zu out of range (count %zu)", index, objects_.size());
        return nullptr;
    }
    return objects_[index];
}

std::size_t Array::indexOfObject(const Ref* object) const {
    const auto it = std::find(objects_.begin(), objects_.end(), object);
    return it == objects_.end() ? kNotFound : static_cast<std::size_t>(it - objects_.begin());
}

void Array::addObject(Ref* object) { insertObject(object, objects_.size()); }

void Array::insertObject(Ref* object, std::size_t index) {
    if (!object) {
        logWarning("Array: null object not added");
        return;
    }
    // An index equal to the count is valid and appends: with 3 objects, 3 is accepted and 4 is
    // refused.
    if (index > objects_.size()) {
        logWarning("Array: insert index %zu out of range (count %zu)", index, objects_.size());
        return;
    }
    object->retain();
    objects_.insert(objects_.begin() + static_cast<std::ptrdiff_t>(index), object);
}

void Array::removeObject(Ref* object) {
    const std::size_t index = indexOfObject(object);
    if (index != kNotFound) removeObjectAtIndex(index);
}

void Array::removeObjectAtIndex(std::size_t index) {
    if (index >= objects_.size()) return;
    Ref* object = objects_[index];
    objects_.erase(objects_.begin() + static_cast<std::ptrdiff_t>(index));
    // Released after the list is consistent: the object's destructor may look at us.
    object->release();
}

void Array::removeAllObjects() {
    // The list is emptied before the first release, so a destructor that looks back at this array
    // finds no pointers to objects already released.
    std::vector<Ref*> old;
    old.swap(objects_);
    for (Ref* object : old) object->release();
}

}  // namespace engine
