// Reference-counted string.
#include "engine/string_object.h"

#include <cstdio>

namespace engine {

// Makes autoreleased strings from ready text or a printf-style format; both format variants go
// through formatList and then create.
StringObject* StringObject::create(std::string text) {
    return makeAutoreleased<StringObject>(std::move(text));
}

StringObject* StringObject::createWithFormat(const char* format, ...) {
    va_list args;
    va_start(args, format);
    StringObject* result = createWithFormatList(format, args);
    va_end(args);
    return result;
}

StringObject* StringObject::createWithFormatList(const char* format, va_list args) {
    return create(formatList(format, args));
}

std::string StringObject::formatList(const char* format, va_list args) {
    if (!format) return {};
    // Reading a va_list uses it up, so the measuring pass runs on a copy and args is still fresh
    // for the writing pass.
    va_list probe;
    va_copy(probe, args);
    const int needed = std::vsnprintf(nullptr, 0, format, probe);
    va_end(probe);
    // Zero means empty text and a negative count a formatting error; both give an empty string.
    if (needed <= 0) return {};
    std::string out(static_cast<std::size_t>(needed), '\0');
    std::vsnprintf(out.data(), out.size() + 1, format, args);
    return out;
}

}  // namespace engine
