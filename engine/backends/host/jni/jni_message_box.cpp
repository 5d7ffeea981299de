// Message boxes through the host activity.
#include "jni_message_box.h"

#include "engine/log.h"
#include "engine/message_box.h"
#include "java_interop.h"

namespace engine {

// Routes the engine's message boxes to a static Java method, and writes title and text to the log
// when the lookup, a string conversion or the call fails.
void JniMessageBox::install() {
    setMessageBoxHandler([](const std::string& title, const std::string& text) {
        if (!show(title, text)) log("message box: %s: %s", title.c_str(), text.c_str());
    });
}

bool JniMessageBox::show(const std::string& title, const std::string& text) {
    traceEvent("host", kMethod);
    JavaMethod m;
    if (!JavaInterop::findStaticMethod(m, kClassPath, kMethod, kSignature)) return false;
    LocalRef<jstring> javaTitle = JavaInterop::toJavaString(m.env, title);
    LocalRef<jstring> javaText = JavaInterop::toJavaString(m.env, text);
    // An empty LocalRef means a conversion failed; the Java method is then not called at all.
    if (!javaTitle || !javaText) return false;
    jvalue args[2];
    args[0].l = javaTitle.get();
    args[1].l = javaText.get();
    return JavaInterop::callStatic(m, args);
}

}  // namespace engine
