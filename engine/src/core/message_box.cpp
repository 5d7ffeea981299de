// Message boxes go to the platform's handler, or to the log.
#include "engine/message_box.h"

#include "engine/log.h"

namespace engine {
namespace {

MessageBoxHandler& handler() {
    static MessageBoxHandler h;
    return h;
}

}  // namespace

void showMessageBox(const std::string& title, const std::string& text) {
    // A copy: the handler may replace itself while it runs.
    MessageBoxHandler h = handler();
    if (h) {
        h(title, text);
    } else {
        log("message box: %s: %s", title.c_str(), text.c_str());
    }
}

void setMessageBoxHandler(MessageBoxHandler h) { handler() = std::move(h); }

}  // namespace engine
