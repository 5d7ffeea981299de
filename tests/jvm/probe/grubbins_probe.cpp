// The JVM test's window into libgrubbins.so. Linked against that library (and
// nothing of the engine itself), so every engine object seen here is the
// library's own: the same director, settings, audio and HTTP client.
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>
#include <jni.h>

#include <algorithm>
#include <map>
#include <thread>
#include <string>

#include "engine/application.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/host_bridge.h"
#include "engine/http_client.h"
#include "engine/layer.h"
#include "engine/notification_center.h"
#include "engine/render_device.h"
#include "engine/scene.h"
#include "engine/settings.h"
#include "engine/sprite.h"
#include "engine/image.h"
#include "engine/texture.h"
#include "java_interop.h"
#include "kit/KivImage.h"
#include "scenes/design/Design.h"
#include "shell/GoogleAnalytics.h"
#include "shell/Globals.h"
#include "shell/demoClass.h"

namespace {

using engine::JavaInterop;

// Counts by notification name. An entry exists only once watchNotification has run for that name,
// which is how notificationCount tells a name never watched from one that has not fired. The map's
// address also identifies the observer.
std::map<std::string, int> gNotifications;
int gBackKeys = 0;
// Indexed by phase: 0 began, 1 moved, 2 ended, 3 cancelled. touchCounts hands the array out in
// this order. The handlers add the size of the touch set, so two fingers landing in one event add
// 2. Nothing resets the totals, so a test compares a reading from before with one from after.
int gTouches[4] = {0, 0, 0, 0};

// Counts the back key and every touch phase it sees (never swallows).
class WatchLayer : public engine::Layer {
public:
    // Both kinds of input are switched on here because watchBackKey and watchTouches share this
    // one layer.
    WatchLayer() {
        setKeypadEnabled(true);
        setTouchEnabled(true);
    }
    const char* className() const override { return "WatchLayer"; }
    void keyBackClicked() override { ++gBackKeys; }
    void touchesBegan(const engine::TouchSet& touches) override { gTouches[0] += static_cast<int>(touches.size()); }
    void touchesMoved(const engine::TouchSet& touches) override { gTouches[1] += static_cast<int>(touches.size()); }
    void touchesEnded(const engine::TouchSet& touches) override { gTouches[2] += static_cast<int>(touches.size()); }
    void touchesCancelled(const engine::TouchSet& touches) override {
        gTouches[3] += static_cast<int>(touches.size());
    }
};

// Set once by addWatchLayer and from then on only compared with null. It holds no reference of its
// own: the scene owns the layer.
WatchLayer* gWatch = nullptr;

void addWatchLayer() {
    // One layer serves both watch calls. A second one in the scene would count the same key press
    // or touch twice.
    if (gWatch) return;
    engine::Scene* scene = engine::Director::shared().runningScene();
    // With no scene running, gWatch stays null, so a later call can still add the layer.
    if (!scene) return;
    gWatch = new WatchLayer();
    // Added after the scene's own layer and with a high order, so that children().front(), which
    // runningLayer and the design probes read, is still the scene's own layer.
    scene->addChild(gWatch, 100);
    // Gives up the reference that came with new. This must follow addChild, when the scene already
    // holds the layer; before it, the layer would be destroyed.
    gWatch->release();
}

// Makes a two-element Java array for the probes that answer with x and y. Those probes return (-1,
// -1) when the object asked about is not there.
jfloatArray pair(JNIEnv* env, float a, float b) {
    jfloatArray out = env->NewFloatArray(2);
    const jfloat values[2] = {a, b};
    // Copies the values into the Java array, so the local buffer may go away on return.
    env->SetFloatArrayRegion(out, 0, 2, values);
    return out;
}

// The result is a plain C++ copy, free of the JNIEnv and the jstring, so it can be kept or used on
// another thread.
std::string str(JNIEnv* env, jstring s) { return JavaInterop::toStdString(env, s); }

}  // namespace

extern "C" {

JNIEXPORT jstring JNICALL Java_com_brevona_jvmtest_Probe_runningLayer(JNIEnv* env, jclass) {
    engine::Scene* scene = engine::Director::shared().runningScene();
    std::string name;
    // The first child stands for the scene's main layer. With no scene, or one without children,
    // the name stays empty, so Java gets an empty string and not null.
    if (scene && !scene->children().empty()) name = scene->children().front()->className();
    return env->NewStringUTF(name.c_str());
}

JNIEXPORT jfloatArray JNICALL Java_com_brevona_jvmtest_Probe_runningSceneAnchor(JNIEnv* env, jclass) {
    engine::Scene* scene = engine::Director::shared().runningScene();
    return scene ? pair(env, scene->anchorPoint().x, scene->anchorPoint().y) : pair(env, -1, -1);
}

JNIEXPORT jfloatArray JNICALL Java_com_brevona_jvmtest_Probe_runningSceneScale(JNIEnv* env, jclass) {
    engine::Scene* scene = engine::Director::shared().runningScene();
    return scene ? pair(env, scene->scaleX(), scene->scaleY()) : pair(env, -1, -1);
}

JNIEXPORT jint JNICALL Java_com_brevona_jvmtest_Probe_runningSceneActions(JNIEnv*, jclass) {
    engine::Scene* scene = engine::Director::shared().runningScene();
    // -1 means no running scene, which keeps it apart from a scene that has 0 actions running.
    return scene ? static_cast<jint>(scene->numberOfRunningActions()) : -1;
}

JNIEXPORT void JNICALL Java_com_brevona_jvmtest_Probe_openDesign(JNIEnv*, jclass) {
    engine::Director::shared().replaceScene(Design::scene());
}

JNIEXPORT jint JNICALL Java_com_brevona_jvmtest_Probe_designStamps(JNIEnv*, jclass) {
    engine::Scene* scene = engine::Director::shared().runningScene();
    // The && binds tighter than the ?:, so front() is reached only when the scene has a child. The
    // cast gives null when that child is some other layer, so -1 also means that the design screen
    // is not the one showing.
    Design* design = scene && !scene->children().empty() ? dynamic_cast<Design*>(scene->children().front()) : nullptr;
    return design ? static_cast<jint>(design->canvas().loggedStamps()) : -1;
}

JNIEXPORT jfloatArray JNICALL Java_com_brevona_jvmtest_Probe_designBrush(JNIEnv* env, jclass) {
    engine::Scene* scene = engine::Director::shared().runningScene();
    Design* design = scene && !scene->children().empty() ? dynamic_cast<Design*>(scene->children().front()) : nullptr;
    // No scene, another screen and a design without a brush all give the same (-1, -1).
    if (!design || !design->brush()) return pair(env, -1, -1);
    return pair(env, design->brush()->position().x, design->brush()->position().y);
}

JNIEXPORT jlong JNICALL Java_com_brevona_jvmtest_Probe_application(JNIEnv*, jclass) {
    // The address serves as an identity: a test can see whether two calls met the same application
    // object, and 0 means there is none.
    return static_cast<jlong>(reinterpret_cast<std::intptr_t>(engine::Application::shared()));
}

JNIEXPORT jint JNICALL Java_com_brevona_jvmtest_Probe_allSound(JNIEnv*, jclass) { return all_sound; }

JNIEXPORT jboolean JNICALL Java_com_brevona_jvmtest_Probe_isAnimating(JNIEnv*, jclass) {
    return engine::Director::shared().isAnimating();
}

JNIEXPORT jboolean JNICALL Java_com_brevona_jvmtest_Probe_isMusicPlaying(JNIEnv*, jclass) {
    return engine::Audio::shared().isMusicPlaying();
}

JNIEXPORT jlong JNICALL Java_com_brevona_jvmtest_Probe_frameCount(JNIEnv*, jclass) {
    return static_cast<jlong>(engine::Director::shared().frameCount());
}

JNIEXPORT jint JNICALL Java_com_brevona_jvmtest_Probe_activeTouches(JNIEnv*, jclass) {
    return static_cast<jint>(engine::Director::shared().activeTouchCount());
}

JNIEXPORT jstring JNICALL Java_com_brevona_jvmtest_Probe_renderDevice(JNIEnv* env, jclass) {
    engine::RenderDevice* device = engine::Director::shared().renderDevice();
    return env->NewStringUTF(device ? device->name() : "");
}

JNIEXPORT jfloat JNICALL Java_com_brevona_jvmtest_Probe_settingFloat(JNIEnv* env, jclass, jstring key, jfloat fallback) {
    return engine::SettingsStore::shared().getFloat(str(env, key), fallback);
}

JNIEXPORT jboolean JNICALL Java_com_brevona_jvmtest_Probe_settingBool(JNIEnv* env, jclass, jstring key,
                                                                      jboolean fallback) {
    return engine::SettingsStore::shared().getBool(str(env, key), fallback);
}

JNIEXPORT void JNICALL Java_com_brevona_jvmtest_Probe_watchNotification(JNIEnv* env, jclass, jstring name) {
    const std::string n = str(env, name);
    // Set before subscribing, so notificationCount answers 0 and no longer -1 from here on.
    // Watching a name again starts its count over.
    gNotifications[n] = 0;
    // The name is captured by value because the callback outlives this call and its local string.
    engine::NotificationCenter::shared().addObserver(&gNotifications, n, [n](engine::Ref*) { ++gNotifications[n]; });
}

JNIEXPORT jint JNICALL Java_com_brevona_jvmtest_Probe_notificationCount(JNIEnv* env, jclass, jstring name) {
    // Uses find and not the index operator, which would insert a 0 for an unknown name and hide
    // the -1 answer.
    auto it = gNotifications.find(str(env, name));
    return it == gNotifications.end() ? -1 : it->second;
}

JNIEXPORT void JNICALL Java_com_brevona_jvmtest_Probe_watchBackKey(JNIEnv*, jclass) { addWatchLayer(); }

JNIEXPORT jint JNICALL Java_com_brevona_jvmtest_Probe_backKeyCount(JNIEnv*, jclass) { return gBackKeys; }

JNIEXPORT void JNICALL Java_com_brevona_jvmtest_Probe_watchTouches(JNIEnv*, jclass) { addWatchLayer(); }

JNIEXPORT jintArray JNICALL Java_com_brevona_jvmtest_Probe_touchCounts(JNIEnv* env, jclass) {
    jintArray out = env->NewIntArray(4);
    env->SetIntArrayRegion(out, 0, 4, gTouches);
    return out;
}

JNIEXPORT void JNICALL Java_com_brevona_jvmtest_Probe_sendHit(JNIEnv* env, jclass, jstring screen) {
    engine::Scene* scene = engine::Director::shared().runningScene();
    if (!scene) return;
    auto* layer = new GoogleAnalytics();
    // The layer joins the scene before the call, so it is still alive after this function returns,
    // for as long as the scene keeps it.
    scene->addChild(layer);
    layer->release();
    layer->call_google_analytics(str(env, screen));
}

JNIEXPORT jint JNICALL Java_com_brevona_jvmtest_Probe_pendingHttp(JNIEnv*, jclass) {
    return static_cast<jint>(engine::HttpClient::shared().pendingCount());
}

JNIEXPORT jboolean JNICALL Java_com_brevona_jvmtest_Probe_demo(JNIEnv* env, jclass, jstring operation) {
    const std::string op = str(env, operation);
    // Operations are matched by exact text, with a flag written as a suffix: "setMultiTouchOn:1"
    // passes true. The language operation carries a number after its 18-character prefix, so
    // "My_LanguageCodeIs:7" passes 7; the rest must start with a number, since std::stoi throws
    // otherwise. Unknown text returns false, so a misspelt operation shows up in the test.
    if (op == "Show_Banner") demoClass::Show_Banner();
    else if (op == "Hide_Banner") demoClass::Hide_Banner();
    else if (op == "ShowFullScreenAd") demoClass::ShowFullScreenAd();
    else if (op == "ShowAdColonyAd") demoClass::ShowAdColonyAd();
    else if (op == "ShowMoreButton") demoClass::KivPromotion_ShowMoreButton();
    else if (op == "HideMoreButton") demoClass::KivPromotion_HideMoreButton();
    else if (op == "HomeScreenPopup:1") demoClass::KivPromotion_ShowHomeScreenPopup(true);
    else if (op == "HomeScreenPopup:0") demoClass::KivPromotion_ShowHomeScreenPopup(false);
    else if (op == "setMultiTouchOn:1") demoClass::setMultiTouchOn(true);
    else if (op == "setMultiTouchOn:0") demoClass::setMultiTouchOn(false);
    else if (op.rfind("My_LanguageCodeIs:", 0) == 0) demoClass::My_LanguageCodeIs(std::stoi(op.substr(18)));
    else return JNI_FALSE;
    return JNI_TRUE;
}

JNIEXPORT jboolean JNICALL Java_com_brevona_jvmtest_Probe_callStatic(JNIEnv* env, jclass, jstring classPath,
                                                                     jstring method, jstring signature) {
    return engine::hostCallStatic(str(env, classPath), str(env, method), str(env, signature));
}

JNIEXPORT jboolean JNICALL Java_com_brevona_jvmtest_Probe_callFromNewThread(JNIEnv* env, jclass, jstring classPath,
                                                                            jstring method, jstring signature) {
    // Converted here because a JNIEnv and its local references belong to the calling thread and
    // must not be used on the new one.
    const std::string c = str(env, classPath), m = str(env, method), s = str(env, signature);
    bool called = false;
    // A new std::thread is not attached to the JVM, so the bridge cannot rely on the caller's
    // JNIEnv. Joining at once keeps the captured references valid and makes it sound to read
    // called afterwards.
    std::thread([&] { called = engine::hostBridge().callStatic(c, m, s); }).join();
    return called;
}

// A context as the host's GL surface view would have made current before
// calling nativeInit: OpenGL ES 2 on a pbuffer of the frame's size, on Mesa's
// surfaceless platform (no display, no GPU).
JNIEXPORT jboolean JNICALL Java_com_brevona_jvmtest_Probe_makeGlContextCurrent(JNIEnv*, jclass, jint width,
                                                                               jint height) {
    // An extension entry point has to be looked up by name at run time; a null result ends the
    // setup.
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) return JNI_FALSE;
    EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) return JNI_FALSE;
    // Pairs of name and value closed by EGL_NONE. Eight bits for each channel suit the byte-wise
    // RGBA read in framePixel.
    const EGLint configAttribs[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT,
                                    EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
                                    EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // eglChooseConfig can succeed and still match nothing, so the count is checked too.
    if (!eglChooseConfig(display, configAttribs, &config, 1, &count) || count < 1) return JNI_FALSE;
    const EGLint surfaceAttribs[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    EGLSurface surface = eglCreatePbufferSurface(display, config, surfaceAttribs);
    const EGLint contextAttribs[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    // Must come before eglCreateContext, which makes a context for the API bound at that moment.
    if (!eglBindAPI(EGL_OPENGL_ES_API)) return JNI_FALSE;
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttribs);
    if (surface == EGL_NO_SURFACE || context == EGL_NO_CONTEXT) return JNI_FALSE;
    // The context becomes current for the calling thread only, so GL work and the pixel and error
    // probes have to run on that same thread. Using one surface for drawing and reading lets
    // framePixel see what was drawn.
    return eglMakeCurrent(display, surface, surface, context) ? JNI_TRUE : JNI_FALSE;
}

// A window-sized sprite of one colour (a white picture, tinted) on top of the running scene.
JNIEXPORT void JNICALL Java_com_brevona_jvmtest_Probe_coverScene(JNIEnv*, jclass, jint r, jint g, jint b) {
    engine::Scene* scene = engine::Director::shared().runningScene();
    if (!scene) return;
    const engine::Size win = engine::Director::shared().winSize();
    // Keeps the low 8 bits, so 255 stays 255 but 256 becomes 0; callers pass 0 to 255.
    auto to8 = [](jint v) { return static_cast<std::uint8_t>(v & 0xFF); };
    engine::Image white(4, 4);
    // 4 x 4 pixels of 4 bytes, 64 bytes in all, set to opaque white so that the tint alone decides
    // the colour.
    std::fill(white.data(), white.data() + 4 * 4 * 4, std::uint8_t(255));
    engine::Sprite* cover = engine::Sprite::createWithTexture(engine::Texture2D::createWithImage(white));
    // The picture is 4 wide, so a 320 wide window gives a scale of 80, and 80 x 4 fills it. The
    // height works the same way.
    cover->setScaleX(win.width / 4);
    cover->setScaleY(win.height / 4);
    cover->setPosition(win.width / 2, win.height / 2);
    cover->setColor(engine::Color3B(to8(r), to8(g), to8(b)));
    // The order is above the watch layer's 100, so the cover is drawn over that as well.
    scene->addChild(cover, 1000);
}

JNIEXPORT jint JNICALL Java_com_brevona_jvmtest_Probe_glError(JNIEnv*, jclass) {
    // Reading the error also clears it, so a second call does not report the same one again.
    return static_cast<jint>(glGetError());
}

// RGBA of one pixel of the current framebuffer (bottom-left origin), packed 0xRRGGBBAA.
JNIEXPORT jlong JNICALL Java_com_brevona_jvmtest_Probe_framePixel(JNIEnv*, jclass, jint x, jint y) {
    // glReadPixels leaves the buffer alone when it fails, so the answer is then 0.
    unsigned char rgba[4] = {0, 0, 0, 0};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // Widened before shifting, because a red of 128 or more shifted by 24 does not fit a 32-bit
    // signed int. Opaque red gives 0xFF0000FF, a positive 4278190335.
    return (jlong(rgba[0]) << 24) | (jlong(rgba[1]) << 16) | (jlong(rgba[2]) << 8) | jlong(rgba[3]);
}

JNIEXPORT jstring JNICALL Java_com_brevona_jvmtest_Probe_roundTrip(JNIEnv* env, jclass, jstring text) {
    engine::LocalRef<jstring> out = JavaInterop::toJavaString(env, str(env, text));
    // The wrapper drops its own reference when it goes out of scope, so Java is handed a fresh
    // local one.
    return static_cast<jstring>(env->NewLocalRef(out.get()));
}

JNIEXPORT jint JNICALL Java_com_brevona_jvmtest_Probe_utf8Length(JNIEnv* env, jclass, jstring text) {
    // Counts bytes after conversion, not Java characters: a single "é" gives 2.
    return static_cast<jint>(str(env, text).size());
}

}  // extern "C"
