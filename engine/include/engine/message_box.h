// The host's message box: a titled text shown to the player.
//
// The platform sets a handler (the Android library shows a native dialog);
// without one the message is logged as "message box: TITLE: TEXT".
// Game thread only.
#pragma once

#include <functional>
#include <string>

namespace engine {

using MessageBoxHandler = std::function<void(const std::string& title, const std::string& text)>;

void showMessageBox(const std::string& title, const std::string& text);
// An empty handler restores the logging default.
void setMessageBoxHandler(MessageBoxHandler handler);

}  // namespace engine
