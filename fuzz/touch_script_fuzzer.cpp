// Fuzz target: the touch-script parser. Any text either parses into commands
// whose numbers the runner can use (finite, times not negative) or fails with
// a line number inside the text and a message.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "touch_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const TouchScript::Parsed parsed = TouchScript::parse(text);
    if (!parsed.ok()) {
        if (parsed.error->line < 1 || parsed.error->message.empty()) __builtin_trap();
        return 0;
    }
    for (const ScriptCommand& c : parsed.commands) {
        for (double n : c.numbers) {
            if (!std::isfinite(n)) __builtin_trap();
        }
        if (c.op == ScriptOp::Wait && !(c.numbers.at(0) >= 0)) __builtin_trap();
        if (c.op == ScriptOp::Drag && !(c.numbers.at(4) >= 0)) __builtin_trap();
        if (c.line < 1) __builtin_trap();
    }
    return 0;
}
