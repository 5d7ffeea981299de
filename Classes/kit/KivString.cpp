/*
 * Creates the kit's strings under two ownership rules: formatted ones are autoreleased, plain ones
 * belong to the caller.
 */
#include "kit/KivString.h"

KivString* KivString::stringWithFormat(const char* format, ...) {
    va_list args;
    va_start(args, format);
    // The text must be built before va_end, after which args may no longer be read.
    auto* result = engine::makeAutoreleased<KivString>(formatList(format, args));
    va_end(args);
    return result;
}

KivString* KivString::string(const char* text) { return new KivString(text ? text : ""); }
