// The library's Java boundary: JNI_OnLoad and the natives of the host's
// classes, registered from the tables below. Each native converts its Java
// arguments and forwards at once to HostSession or AndroidJNI; nothing else
// happens here.
//
// Java side (class paths built from the two package prefixes):
//   com/brevona/engine/EngineRenderer   nativeInit(int, int), nativeRender(),
//     nativeOnPause(), nativeOnResume(), nativeTouchesBegin(int, float, float),
//     nativeTouchesMove(int[], float[], float[]), nativeTouchesEnd(int, float, float),
//     nativeTouchesCancel(int[], float[], float[]), boolean nativeKeyDown(int)
//   com/brevona/grubbins/AndroidJNI     ScaleMyView(String), isAdColonyAdAvailable(),
//     AdColonyVideoShown()
// Natives are registered one by one, so a host class that lacks one of them
// still gets the others (the missing one is logged).
#include <jni.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/host_bridge.h"
#include "engine/log.h"
#include "host_session.h"
#include "java_interop.h"
#include "jni_host_bridge.h"
#include "jni_message_box.h"
#include "shell/AndroidJNI.h"

namespace {

constexpr const char* kEnginePackage = "com/brevona/engine/";
constexpr const char* kGamePackage = "com/brevona/grubbins/";

// The shorter of the three arrays decides how many touches there are.
void readTouches(JNIEnv* env, jintArray ids, jfloatArray xs, jfloatArray ys, std::vector<int>& outIds,
                 std::vector<float>& outXs, std::vector<float>& outYs) {
    if (!ids || !xs || !ys) return;
    jsize n = env->GetArrayLength(ids);
    n = std::min(n, env->GetArrayLength(xs));
    n = std::min(n, env->GetArrayLength(ys));
    std::vector<jint> idValues(static_cast<std::size_t>(n));
    outXs.resize(static_cast<std::size_t>(n));
    outYs.resize(static_cast<std::size_t>(n));
    if (n > 0) {
        env->GetIntArrayRegion(ids, 0, n, idValues.data());
        env->GetFloatArrayRegion(xs, 0, n, outXs.data());
        env->GetFloatArrayRegion(ys, 0, n, outYs.data());
    }
    if (engine::JavaInterop::clearPendingException(env, "reading touches")) {
        outXs.clear();
        outYs.clear();
        return;
    }
    outIds.assign(idValues.begin(), idValues.end());
}

// --- com/brevona/engine/EngineRenderer -----------------------------------------

void JNICALL nativeInit(JNIEnv*, jobject, jint width, jint height) {
    HostSession::shared().rendererInit(width, height);
}
void JNICALL nativeRender(JNIEnv*, jobject) { HostSession::shared().render(); }
void JNICALL nativeOnPause(JNIEnv*, jobject) { HostSession::shared().pause(); }
void JNICALL nativeOnResume(JNIEnv*, jobject) { HostSession::shared().resume(); }
void JNICALL nativeTouchesBegin(JNIEnv*, jobject, jint id, jfloat x, jfloat y) {
    HostSession::shared().touchesBegin(id, x, y);
}
void JNICALL nativeTouchesEnd(JNIEnv*, jobject, jint id, jfloat x, jfloat y) {
    HostSession::shared().touchesEnd(id, x, y);
}
void JNICALL nativeTouchesMove(JNIEnv* env, jobject, jintArray ids, jfloatArray xs, jfloatArray ys) {
    std::vector<int> i;
    std::vector<float> x, y;
    readTouches(env, ids, xs, ys, i, x, y);
    HostSession::shared().touchesMove(i, x, y);
}
void JNICALL nativeTouchesCancel(JNIEnv* env, jobject, jintArray ids, jfloatArray xs, jfloatArray ys) {
    std::vector<int> i;
    std::vector<float> x, y;
    readTouches(env, ids, xs, ys, i, x, y);
    HostSession::shared().touchesCancel(i, x, y);
}
jboolean JNICALL nativeKeyDown(JNIEnv*, jobject, jint keyCode) {
    return HostSession::shared().keyDown(keyCode) ? JNI_TRUE : JNI_FALSE;
}

// --- com/brevona/grubbins/AndroidJNI -------------------------------------------

void JNICALL ScaleMyView(JNIEnv* env, jobject, jstring percent) {
    AndroidJNI::ScaleMyView(engine::JavaInterop::toStdString(env, percent));
}
void JNICALL isAdColonyAdAvailable(JNIEnv*, jobject) { AndroidJNI::isAdColonyAdAvailable(); }
void JNICALL AdColonyVideoShown(JNIEnv*, jobject) { AndroidJNI::AdColonyVideoShown(); }

template <class F>
void* fn(F* f) {
    return reinterpret_cast<void*>(f);
}

const JNINativeMethod kRendererNatives[] = {
    {const_cast<char*>("nativeInit"), const_cast<char*>("(II)V"), fn(nativeInit)},
    {const_cast<char*>("nativeRender"), const_cast<char*>("()V"), fn(nativeRender)},
    {const_cast<char*>("nativeOnPause"), const_cast<char*>("()V"), fn(nativeOnPause)},
    {const_cast<char*>("nativeOnResume"), const_cast<char*>("()V"), fn(nativeOnResume)},
    {const_cast<char*>("nativeTouchesBegin"), const_cast<char*>("(IFF)V"), fn(nativeTouchesBegin)},
    {const_cast<char*>("nativeTouchesMove"), const_cast<char*>("([I[F[F)V"), fn(nativeTouchesMove)},
    {const_cast<char*>("nativeTouchesEnd"), const_cast<char*>("(IFF)V"), fn(nativeTouchesEnd)},
    {const_cast<char*>("nativeTouchesCancel"), const_cast<char*>("([I[F[F)V"), fn(nativeTouchesCancel)},
    {const_cast<char*>("nativeKeyDown"), const_cast<char*>("(I)Z"), fn(nativeKeyDown)},
};

const JNINativeMethod kBridgeNatives[] = {
    {const_cast<char*>("ScaleMyView"), const_cast<char*>("(Ljava/lang/String;)V"), fn(ScaleMyView)},
    {const_cast<char*>("isAdColonyAdAvailable"), const_cast<char*>("()V"), fn(isAdColonyAdAvailable)},
    {const_cast<char*>("AdColonyVideoShown"), const_cast<char*>("()V"), fn(AdColonyVideoShown)},
};

// Registers each native on its own; returns how many the class took.
template <std::size_t N>
int registerNatives(JNIEnv* env, const std::string& classPath, const JNINativeMethod (&natives)[N]) {
    engine::LocalRef<jclass> cls(env, env->FindClass(classPath.c_str()));
    if (engine::JavaInterop::clearPendingException(env, "looking up " + classPath) || !cls) {
        engine::logWarning("jni: %s not found; its natives are not registered", classPath.c_str());
        return 0;
    }
    int registered = 0;
    for (const JNINativeMethod& native : natives) {
        const jint result = env->RegisterNatives(cls.get(), &native, 1);
        if (engine::JavaInterop::clearPendingException(env, "registering " + classPath + "." + native.name) ||
            result != JNI_OK) {
            engine::logWarning("jni: %s has no native %s %s", classPath.c_str(), native.name, native.signature);
            continue;
        }
        ++registered;
    }
    return registered;
}

}  // namespace

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    engine::JavaInterop::setVm(vm);
    engine::setHostBridge(std::make_unique<engine::JniHostBridge>());
    engine::JniMessageBox::install();
    if (JNIEnv* env = engine::JavaInterop::env()) {
        registerNatives(env, std::string(kEnginePackage) + "EngineRenderer", kRendererNatives);
        registerNatives(env, std::string(kGamePackage) + "AndroidJNI", kBridgeNatives);
    }
    return JNI_VERSION_1_4;
}
