// Host calls and the ad scaling.
#include "shell/demoClass.h"

#include "engine/director.h"
#include "engine/host_bridge.h"
#include "engine/log.h"
#include "engine/scale.h"
#include "engine/scene.h"
#include "engine/settings.h"
#include "shell/Globals.h"

using engine::hostCallStatic;

// Forwards game requests to static Java methods of the host, found by class path, name and JNI
// signature, so these strings must match the Java side exactly. The rewarded-video state is not
// asked of the host but read from the settings, where AndroidJNI stores it. ScaleMyView_Global()
// works on the game's own scene, using the ScalePixels value that AndroidJNI::ScaleMyView() sets
// just before calling it.
void demoClass::KivPromotion_ShowMoreButton() { hostCallStatic(kActivityClass, "showMore", kReturnsActivity); }

void demoClass::KivPromotion_HideMoreButton() { hostCallStatic(kActivityClass, "hideMore", kReturnsActivity); }

void demoClass::KivPromotion_ShowHomeScreenPopup(bool flag) {
    hostCallStatic(kActivityClass, flag ? "mainScreenTrue" : "mainScreenFalse", kReturnsActivity);
}

void demoClass::ShowFullScreenAd() { hostCallStatic(kEngineActivityClass, "showInterstitialAd", "()V"); }

void demoClass::Show_Banner() {
    // Two steps: the static getAd returns an object, and adshow is then called on that object.
    engine::hostCallStaticThenInstance(kActivityClass, "getAd", kReturnsActivity, "adshow", "()V");
}

void demoClass::Hide_Banner() {
    engine::hostCallStaticThenInstance(kActivityClass, "getAd", kReturnsActivity, "adhide", "()V");
}

void demoClass::setMultiTouchOn(bool flag) {
    hostCallStatic(kSurfaceViewClass, flag ? "multitouchon" : "multitouchoff", "()V");
}

void demoClass::My_LanguageCodeIs(int code) {
    engine::hostCallStaticWithString(kActivityClass, "call_multilang", "(Ljava/lang/String;)V",
                                     engine::formatString("%d", code));
}

void demoClass::ShowAdColonyAd() { hostCallStatic(kRewardedVideoClass, "showAdColonyVideoAd", "()V"); }

bool demoClass::isAdcolonyAdAvailable() {
    return engine::SettingsStore::shared().getBool("isAdColonyAdAvailable");
}

void demoClass::ScaleMyView_Global() {
    auto& settings = engine::SettingsStore::shared();
    engine::Scene* scene = engine::Director::shared().runningScene();
    if (!scene) {
        // The host may report the banner before the first frame put a scene on stage.
        engine::logWarning("ScaleMyView: no running scene to scale");
        // Leaves before anything is stored, so "Scale_Ratio" keeps its old value.
        return;
    }
    double ratio = 0;
    if (settings.getBool("Ad_Gravity_Bottom")) {
        // Banner at the bottom: the scene hangs from the top edge.
        scene->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
        ratio = ScalePixels / 100.0 + 0.01;
    } else {
        // Banner at the top: the scene stands on the bottom edge.
        engine::log("Scale :e %f", ScalePixels);
        scene->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
        // The sign is dropped again below, so 85 percent gives -0.86 and then 0.86, the same ratio
        // as in the bottom case.
        ratio = -(ScalePixels / 100.0) - 0.01;
        if (ratio < 0) ratio = -ratio;
    }
    const float scaleY = static_cast<float>(ratio);
    engine::log("Scale : %f", scaleY);
    // The ratio is narrowed to float before this test, so a repeated report of the same percentage
    // matches exactly once the scene has reached it, and starts no new action.
    if (scaleY == scene->scaleY()) return;
    scene->runAction(engine::Scale::createTo(0.5f, 1.0f, scaleY));
    // Stores the target at once, while the half-second action is still on its way there.
    settings.setFloat("Scale_Ratio", scaleY);
    settings.flush();
    engine::log("Scale : %f", settings.getFloat("Scale_Ratio"));
}
