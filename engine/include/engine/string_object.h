// A reference-counted object holding one string, so text can travel where
// objects do (arrays, call-backs with an object). Game thread only.
#pragma once

#include <cstdarg>
#include <string>

#include "engine/ref.h"

namespace engine {

class StringObject : public Ref {
public:
    static StringObject* create(std::string text);  // autoreleased
    // printf-style; autoreleased.
    static StringObject* createWithFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static StringObject* createWithFormatList(const char* format, va_list args)
        __attribute__((format(printf, 1, 0)));
    explicit StringObject(std::string text = {}) : text_(std::move(text)) {}

    const std::string& text() const { return text_; }
    // Valid until the text changes or the object dies.
    const char* cString() const { return text_.c_str(); }
    void setText(std::string text) { text_ = std::move(text); }
    std::size_t length() const { return text_.size(); }

    // printf-style formatting into a std::string (an empty string when the
    // format is null or malformed).
    static std::string formatList(const char* format, va_list args) __attribute__((format(printf, 1, 0)));

private:
    std::string text_;
};

}  // namespace engine
