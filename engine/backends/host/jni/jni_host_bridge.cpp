// Host calls through JNI.
#include "jni_host_bridge.h"

#include "java_interop.h"

namespace engine {

// Each method looks its target up, then calls it, and stops with false at the first step that
// fails; nothing is cached, so every call repeats its lookup.
bool JniHostBridge::callStatic(const std::string& classPath, const std::string& method,
                               const std::string& signature) {
    JavaMethod m;
    if (!JavaInterop::findStaticMethod(m, classPath, method, signature)) return false;
    return JavaInterop::callStatic(m);
}

bool JniHostBridge::callStaticThenInstance(const std::string& classPath, const std::string& staticMethod,
                                           const std::string& staticSignature, const std::string& instanceMethod,
                                           const std::string& instanceSignature) {
    JavaMethod getter;
    if (!JavaInterop::findStaticMethod(getter, classPath, staticMethod, staticSignature)) return false;
    LocalRef<jobject> instance = JavaInterop::callStaticObject(getter);
    if (!instance) return false;
    JavaMethod m;
    // The method is looked up on classPath, not on the returned object's own class, so the static
    // method has to return an instance of classPath or of a subclass.
    if (!JavaInterop::findMethod(m, classPath, instanceMethod, instanceSignature)) return false;
    return JavaInterop::callInstance(m, instance.get());
}

bool JniHostBridge::callStaticWithString(const std::string& classPath, const std::string& method,
                                         const std::string& signature, const std::string& argument) {
    JavaMethod m;
    if (!JavaInterop::findStaticMethod(m, classPath, method, signature)) return false;
    LocalRef<jstring> text = JavaInterop::toJavaString(m.env, argument);
    if (!text) return false;
    jvalue args[1];
    // The jvalue holds a bare reference, so text must stay alive until the call has returned.
    args[0].l = text.get();
    return JavaInterop::callStatic(m, args);
}

}  // namespace engine
