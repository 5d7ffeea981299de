// The engine's way into a Java virtual machine: method lookup by class path,
// name and signature, static and instance calls, string conversion.
//
// Every lookup and every call checks for a pending Java exception afterwards,
// logs it and clears it, so a missing class or method (or a Java method that
// throws) makes the operation do nothing and report false, and the JVM is left
// clean for the caller. Local references made here are released here, or handed
// out in a LocalRef that releases them.
//
// The VM is handed over once by JNI_OnLoad. The environment is per thread:
// a thread the JVM did not start is attached on first use and detached when it
// ends. Game thread only (the host's renderer thread); depends on the JDK's jni.h.
#pragma once

#include <jni.h>

#include <string>
#include <utility>

namespace engine {

// Owns one JNI local reference.
template <class T>
class LocalRef {
public:
    LocalRef() = default;
    LocalRef(JNIEnv* env, T object) : env_(env), object_(object) {}
    LocalRef(const LocalRef&) = delete;
    LocalRef& operator=(const LocalRef&) = delete;
    LocalRef(LocalRef&& o) noexcept : env_(o.env_), object_(std::exchange(o.object_, nullptr)) {}
    LocalRef& operator=(LocalRef&& o) noexcept {
        if (this != &o) {
            reset();
            env_ = o.env_;
            object_ = std::exchange(o.object_, nullptr);
        }
        return *this;
    }
    ~LocalRef() { reset(); }

    T get() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }
    void reset() {
        if (object_ && env_) env_->DeleteLocalRef(object_);
        object_ = nullptr;
    }

private:
    JNIEnv* env_ = nullptr;
    T object_ = nullptr;
};

// A method found by JavaInterop: valid on the thread that looked it up.
struct JavaMethod {
    JNIEnv* env = nullptr;
    LocalRef<jclass> owner;  // the class the method was looked up on
    jmethodID id = nullptr;
    std::string name;        // for logs
    char returnType = 'V';   // first character of the return type in the signature
};

class JavaInterop {
public:
    // From JNI_OnLoad; null forgets the VM (every operation then does nothing).
    static void setVm(JavaVM* vm);
    static JavaVM* vm();
    // The calling thread's environment (attaching the thread if needed); null without a VM.
    static JNIEnv* env();
    // Java name of the threads env() attached.
    static constexpr const char* kAttachedThreadName = "engine-native";

    // False, with nothing pending, when the class or the method is missing.
    static bool findStaticMethod(JavaMethod& out, const std::string& classPath, const std::string& name,
                                 const std::string& signature);
    static bool findMethod(JavaMethod& out, const std::string& classPath, const std::string& name,
                           const std::string& signature);

    // Calls with arguments as jvalues (null for none). The result is dropped
    // (an object result is released). False when the method threw.
    static bool callStatic(const JavaMethod& method, const jvalue* args = nullptr);
    static bool callInstance(const JavaMethod& method, jobject target, const jvalue* args = nullptr);
    // A static method returning an object; an empty LocalRef when it returned
    // null or threw.
    static LocalRef<jobject> callStaticObject(const JavaMethod& method, const jvalue* args = nullptr);

    // Java string to UTF-8 and back (real UTF-8: characters outside the basic
    // plane become four bytes, not the JVM's modified form). A null jstring is "".
    static std::string toStdString(JNIEnv* env, jstring text);
    static LocalRef<jstring> toJavaString(JNIEnv* env, const std::string& text);

    // Logs ("java exception after WHAT: ...") and clears a pending exception;
    // true when there was one.
    static bool clearPendingException(JNIEnv* env, const std::string& what);
};

}  // namespace engine
