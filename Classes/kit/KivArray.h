// The kit's object array: the engine array with the kit's names. Holds
// retained objects in order; adds no fields.
#pragma once

#include <cstdarg>

#include "engine/array.h"
#include "kit/KivNullTerminatedList.h"

class KivArray : public engine::Array {
public:
    KivArray() = default;
    ~KivArray() override;

    // An empty array; autoreleased.
    static KivArray* create();
    // setObjects(a, b, ..., NULL): an array of the objects up to the first null
    // (autoreleased); null when the first object is null.
    template <class... Rest>
    static KivArray* setObjects(engine::Ref* first, Rest... rest) {
        return fromList(kiv_list::collect<engine::Ref>(first, rest...));
    }
    // C argument list of engine::Ref* after first, ending with a null.
    static KivArray* setObjectsWithVariableList(engine::Ref* first, va_list args);

    // Appends and retains (null is ignored, logged).
    void setObject(engine::Ref* object) { addObject(object); }
    unsigned fetchObjectCount() const { return static_cast<unsigned>(count()); }
    // Null (logged) past the end.
    engine::Ref* fetchObject(unsigned index) const { return objectAtIndex(index); }

private:
    static KivArray* fromList(const std::vector<engine::Ref*>& objects);
};
