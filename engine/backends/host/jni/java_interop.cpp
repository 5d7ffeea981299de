// JNI lookups and calls that never leave an exception pending.
#include "java_interop.h"

#include <pthread.h>

#include <atomic>
#include <mutex>
#include <vector>

#include "engine/log.h"

namespace engine {
namespace {

// Bridges C++ to Java through JNI: attaches threads on demand, looks up methods, calls them and
// converts strings. The VM must be set first; until then env() returns null and lookups fail. A
// lookup fills a JavaMethod with the environment, class, id and return type letter, and the call
// functions use that letter to choose the JNI call. After lookups, calls and string conversions,
// pending Java exceptions are logged and cleared, and the caller sees a false or empty result.
std::atomic<JavaVM*> gVm{nullptr};
pthread_key_t gDetachKey;
std::once_flag gKeyOnce;

// Runs when a thread we attached ends: the JVM must not keep a dead thread.
void detachThread(void* vm) {
    if (vm) static_cast<JavaVM*>(vm)->DetachCurrentThread();
}

// Takes the first character after the closing parenthesis: "(I)Z" gives 'Z',
// "(I)Ljava/lang/String;" gives 'L' and "()[B" gives '['. A signature without a return part counts
// as void.
char returnTypeOf(const std::string& signature) {
    const auto close = signature.find(')');
    return close != std::string::npos && close + 1 < signature.size() ? signature[close + 1] : 'V';
}

// Text of a throwable: its toString(), or a placeholder when that throws too.
std::string describe(JNIEnv* env, jthrowable thrown) {
    // The caller must have cleared the exception already, since JNI forbids most calls while one
    // is pending.
    LocalRef<jclass> cls(env, env->GetObjectClass(thrown));
    jmethodID toString = env->GetMethodID(cls.get(), "toString", "()Ljava/lang/String;");
    if (!toString || env->ExceptionCheck()) {
        env->ExceptionClear();
        return "(no description)";
    }
    LocalRef<jstring> text(env, static_cast<jstring>(env->CallObjectMethod(thrown, toString)));
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return "(no description)";
    }
    return JavaInterop::toStdString(env, text.get());
}

// The lead byte tells the sequence length and each later byte carries six bits. For example U+20AC
// takes three bytes: 0xE0|0x2, 0x80|0x02, 0x80|0x2C, that is E2 82 AC.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

void appendUtf16(std::u16string& out, char32_t c) {
    if (c < 0x10000) {
        out += static_cast<char16_t>(c);
    } else {
        // Above U+FFFF a surrogate pair carries the 20 bits left after the subtraction. U+1F600
        // becomes 0xF600, whose upper part 0x3D gives D83D and whose lower part 0x200 gives DE00.
        c -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (c >> 10));
        out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    }
}

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one UTF-8 sequence at text[i]; malformed input gives U+FFFD and
// consumes one byte.
char32_t decodeUtf8(const std::string& text, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    int length = 0;
    char32_t c = 0;
    if (lead < 0x80) {
        ++i;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        c = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        c = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        c = lead & 0x07;
    } else {
        ++i;
        return kReplacement;
    }
    // The sequence is cut off by the end of the text; this check also keeps the loop below from
    // reading past it.
    if (i + length > text.size()) {
        ++i;
        return kReplacement;
    }
    for (int k = 1; k < length; ++k) {
        const unsigned char b = byte(i + k);
        if ((b & 0xC0) != 0x80) {
            // Skips only the lead byte, so a valid character that follows a broken lead is still
            // decoded by the next call.
            ++i;
            return kReplacement;
        }
        c = (c << 6) | (b & 0x3F);
    }
    // Smallest code point that needs each length, indexed by length. It rejects overlong forms: C0
    // 80 decodes to 0, below 0x80, and ends as two replacement characters. Surrogate values and
    // those above U+10FFFF are refused too.
    static constexpr char32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < kMinimum[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++i;
        return kReplacement;
    }
    i += length;
    return c;
}

}  // namespace

void JavaInterop::setVm(JavaVM* vm) {
    // The key exists before the VM is published, so a thread that sees a VM in env() can rely on
    // the key.
    std::call_once(gKeyOnce, [] { pthread_key_create(&gDetachKey, detachThread); });
    gVm = vm;
}

JavaVM* JavaInterop::vm() { return gVm; }

JNIEnv* JavaInterop::env() {
    JavaVM* vm = gVm;
    if (!vm) return nullptr;
    void* env = nullptr;
    const jint state = vm->GetEnv(&env, JNI_VERSION_1_4);
    // Threads already known to the VM stop here and never set the key, so they are not detached by
    // this code when they end.
    if (state == JNI_OK) return static_cast<JNIEnv*>(env);
    if (state != JNI_EDETACHED) {
        logError("jni: no environment for this thread (%d)", static_cast<int>(state));
        return nullptr;
    }
    JavaVMAttachArgs args{JNI_VERSION_1_4, const_cast<char*>(kAttachedThreadName), nullptr};
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), &args) != JNI_OK) {
        logError("jni: this thread could not be attached to the Java VM");
        return nullptr;
    }
    // pthread runs a key's destructor only for a non-null value, so storing the VM is what
    // arranges the detach at thread end.
    pthread_setspecific(gDetachKey, vm);
    return static_cast<JNIEnv*>(env);
}

// Returns true when there was an exception, so callers treat true as failure. The text names the
// step for the log.
bool JavaInterop::clearPendingException(JNIEnv* env, const std::string& what) {
    if (!env || !env->ExceptionCheck()) return false;
    LocalRef<jthrowable> thrown(env, env->ExceptionOccurred());
    // Cleared before describe() runs, because that makes further JNI calls; the local reference
    // keeps the throwable usable.
    env->ExceptionClear();
    logWarning("jni: java exception after %s: %s", what.c_str(),
               thrown ? describe(env, thrown.get()).c_str() : "(unknown)");
    return true;
}

namespace {

bool findMethodOf(JavaMethod& out, const std::string& classPath, const std::string& name,
                  const std::string& signature, bool isStatic) {
    // Emptied first, so after a failed lookup the call functions refuse the method instead of
    // using an older one.
    out = JavaMethod{};
    JNIEnv* env = JavaInterop::env();
    if (!env) return false;
    LocalRef<jclass> cls(env, env->FindClass(classPath.c_str()));
    // The exception check comes first in the condition, so a failed FindClass is cleared even
    // though the reference is null as well.
    if (JavaInterop::clearPendingException(env, "looking up class " + classPath) || !cls) {
        logWarning("jni: class %s not found", classPath.c_str());
        return false;
    }
    jmethodID id = isStatic ? env->GetStaticMethodID(cls.get(), name.c_str(), signature.c_str())
                            : env->GetMethodID(cls.get(), name.c_str(), signature.c_str());
    if (JavaInterop::clearPendingException(env, "looking up " + classPath + "." + name) || !id) {
        logWarning("jni: method %s.%s %s not found", classPath.c_str(), name.c_str(), signature.c_str());
        return false;
    }
    // A JNIEnv belongs to one thread, so the filled JavaMethod must be used on the thread that
    // looked it up.
    out.env = env;
    // Keeps the class referenced alongside its method id; static calls also pass it as their
    // target.
    out.owner = std::move(cls);
    out.id = id;
    out.name = name;
    out.returnType = returnTypeOf(signature);
    return true;
}

}  // namespace

bool JavaInterop::findStaticMethod(JavaMethod& out, const std::string& classPath, const std::string& name,
                                   const std::string& signature) {
    return findMethodOf(out, classPath, name, signature, true);
}

bool JavaInterop::findMethod(JavaMethod& out, const std::string& classPath, const std::string& name,
                             const std::string& signature) {
    return findMethodOf(out, classPath, name, signature, false);
}

// Runs the method for its effect and drops any return value; true means that it ended without an
// exception. The arguments must match the signature used in the lookup, as JNI does not check
// them.
bool JavaInterop::callStatic(const JavaMethod& m, const jvalue* args) {
    JNIEnv* env = m.env;
    if (!env || !m.id) return false;
    jclass cls = m.owner.get();
    switch (m.returnType) {
        case 'V': env->CallStaticVoidMethodA(cls, m.id, args); break;
        case 'Z': env->CallStaticBooleanMethodA(cls, m.id, args); break;
        case 'B': env->CallStaticByteMethodA(cls, m.id, args); break;
        case 'C': env->CallStaticCharMethodA(cls, m.id, args); break;
        case 'S': env->CallStaticShortMethodA(cls, m.id, args); break;
        case 'I': env->CallStaticIntMethodA(cls, m.id, args); break;
        case 'J': env->CallStaticLongMethodA(cls, m.id, args); break;
        case 'F': env->CallStaticFloatMethodA(cls, m.id, args); break;
        case 'D': env->CallStaticDoubleMethodA(cls, m.id, args); break;
        // Objects and arrays, 'L' and '[', arrive here. The returned local reference gets an owner
        // even though nobody reads it.
        default: {
            LocalRef<jobject> result(env, env->CallStaticObjectMethodA(cls, m.id, args));
            break;
        }
    }
    return !clearPendingException(env, "calling " + m.name);
}

bool JavaInterop::callInstance(const JavaMethod& m, jobject target, const jvalue* args) {
    JNIEnv* env = m.env;
    // A null target is refused here, before it can reach JNI.
    if (!env || !m.id || !target) return false;
    switch (m.returnType) {
        case 'V': env->CallVoidMethodA(target, m.id, args); break;
        case 'Z': env->CallBooleanMethodA(target, m.id, args); break;
        case 'B': env->CallByteMethodA(target, m.id, args); break;
        case 'C': env->CallCharMethodA(target, m.id, args); break;
        case 'S': env->CallShortMethodA(target, m.id, args); break;
        case 'I': env->CallIntMethodA(target, m.id, args); break;
        case 'J': env->CallLongMethodA(target, m.id, args); break;
        case 'F': env->CallFloatMethodA(target, m.id, args); break;
        case 'D': env->CallDoubleMethodA(target, m.id, args); break;
        default: {
            LocalRef<jobject> result(env, env->CallObjectMethodA(target, m.id, args));
            break;
        }
    }
    return !clearPendingException(env, "calling " + m.name);
}

LocalRef<jobject> JavaInterop::callStaticObject(const JavaMethod& m, const jvalue* args) {
    JNIEnv* env = m.env;
    if (!env || !m.id) return {};
    // JNI needs the call variant to match the method's return type, so a method returning a
    // primitive or void is turned away before the call.
    if (m.returnType != 'L' && m.returnType != '[') {
        logError("jni: %s does not return an object", m.name.c_str());
        return {};
    }
    LocalRef<jobject> result(env, env->CallStaticObjectMethodA(m.owner.get(), m.id, args));
    if (clearPendingException(env, "calling " + m.name)) return {};
    return result;
}

// Reads UTF-16 units and encodes them here, which gives standard UTF-8; JNI's own UTF functions
// use a modified form that differs for U+0000 and for characters above U+FFFF. Null text gives an
// empty string.
std::string JavaInterop::toStdString(JNIEnv* env, jstring text) {
    if (!env || !text) return {};
    const jsize length = env->GetStringLength(text);
    std::vector<jchar> units(static_cast<std::size_t>(length));
    if (length > 0) env->GetStringRegion(text, 0, length, units.data());
    if (clearPendingException(env, "reading a string")) return {};
    std::string out;
    out.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        char32_t c = units[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            // Joins a surrogate pair: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600. The
            // extra increment skips the second half.
            c = 0x10000 + ((c - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = kReplacement;  // a lone surrogate
        }
        appendUtf8(out, c);
    }
    return out;
}

LocalRef<jstring> JavaInterop::toJavaString(JNIEnv* env, const std::string& text) {
    if (!env) return {};
    std::u16string units;
    // The byte count is enough room: no UTF-8 sequence yields more units than it has bytes, and
    // four bytes make two.
    units.reserve(text.size());
    // decodeUtf8 moves i forward by at least one byte, even on malformed input, so the loop ends.
    for (std::size_t i = 0; i < text.size();) appendUtf16(units, decodeUtf8(text, i));
    // The length is passed explicitly, so zero characters inside the text are kept.
    LocalRef<jstring> out(env, env->NewString(reinterpret_cast<const jchar*>(units.data()),
                                              static_cast<jsize>(units.size())));
    if (clearPendingException(env, "making a string")) return {};
    return out;
}

}  // namespace engine
