// The game's side of the boundary with its host activity: class-level calls
// into the host's Java classes (more-games button, promotion popup, banner and
// full-screen ads, multi-touch switch, language), the rewarded-video state and
// the ad scaling of the running scene.
//
// Each host call goes through the engine's host bridge (engine/host_bridge.h),
// which traces "host METHOD" and does nothing when the host lacks the method.
// The empty operations are kept so that every screen can call the whole set.
// Game thread only.
#pragma once

class demoClass {
public:
    // Host classes, by class path.
    static constexpr const char* kActivityClass = "com/brevona/grubbins/grubbins";
    static constexpr const char* kEngineActivityClass = "com/brevona/engine/EngineActivity";
    static constexpr const char* kSurfaceViewClass = "com/brevona/engine/EngineGLSurfaceView";
    static constexpr const char* kRewardedVideoClass = "com/brevona/grubbins/RewardedVideoActivity";
    // Most activity methods take nothing and return the activity, which is ignored.
    static constexpr const char* kReturnsActivity = "()Lcom/brevona/grubbins/grubbins;";

    // More-games button.
    static void KivPromotion_ShowMoreButton();
    static void KivPromotion_HideMoreButton();
    // Cross-promotion popup: true on the home screen, false elsewhere.
    static void KivPromotion_ShowHomeScreenPopup(bool flag);
    // Interstitial advertisement, through the engine's host activity.
    static void ShowFullScreenAd();
    // Banner advertisement: the activity's ad object shows or hides it.
    static void Show_Banner();
    static void Hide_Banner();
    static void setMultiTouchOn(bool flag);
    // Hands the language code to the host as a decimal string.
    static void My_LanguageCodeIs(int code);
    static void ShowAdColonyAd();
    // The rewarded-video state the host last reported (stored setting).
    static bool isAdcolonyAdAvailable();
    // Shrinks the running scene vertically to ScalePixels percent (plus 0.01)
    // over 0.5 s, keeping it flush with the screen edge away from the banner,
    // and stores the ratio as "Scale_Ratio".
    static void ScaleMyView_Global();

    // Nothing to do on this host.
    static void LoadKivPromotion() {}
    static void Initialize_AdmobBanner() {}
    static void ShowAdmobBanner(bool) {}
    static void Open_Share_Sheet() {}
    static void StartAnimation() {}
    static void StopAnimation() {}
    static void ConfigureAdColony() {}
    static bool isValidForAdColonyAd() { return false; }
};
