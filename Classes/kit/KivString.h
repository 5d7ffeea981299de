// The kit's string object: the engine's reference-counted string with the
// kit's names; adds no fields. Used for file names in arrays (frame lists).
#pragma once

#include "engine/string_object.h"

class KivString : public engine::StringObject {
public:
    using engine::StringObject::StringObject;

    // printf-style text; autoreleased.
    static KivString* stringWithFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
    // A new object holding text with a count of one: the caller owns it and
    // releases it (not autoreleased).
    static KivString* string(const char* text);

    // Valid until the text changes or the object dies.
    const char* fetchstring() const { return cString(); }
    void applystring(const char* text) { setText(text ? text : ""); }
};
