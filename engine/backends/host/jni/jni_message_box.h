// The message box inside a Java VM: the engine's host activity shows it with
// its static showMessageBox(String title, String text). When the host lacks
// that method the message is logged as "message box: TITLE: TEXT", as without
// a host.
//
// Game thread only (the host's renderer thread).
#pragma once

#include <string>

namespace engine {

class JniMessageBox {
public:
    static constexpr const char* kClassPath = "com/brevona/engine/EngineActivity";
    static constexpr const char* kMethod = "showMessageBox";
    static constexpr const char* kSignature = "(Ljava/lang/String;Ljava/lang/String;)V";

    // Makes show() the engine's message-box handler.
    static void install();
    // Traces "host showMessageBox"; true when the host showed it.
    static bool show(const std::string& title, const std::string& text);
};

}  // namespace engine
