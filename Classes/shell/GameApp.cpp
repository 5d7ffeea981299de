// Launch: display configuration, music, launch settings, first scene.
#include "shell/GameApp.h"

#include "engine/audio.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/notification_center.h"
#include "engine/scene.h"
#include "engine/settings.h"
#include "engine/view.h"
#include "screens/SplashActivity.h"
#include "shell/AppLaunch.h"
#include "shell/Globals.h"

using engine::Director;
using engine::Size;

// The height test is strict: a 320 x 480 frame gives false, 320 x 481 gives true.
bool GameApp::takesMediumResourceSize(Size frame) {
    const bool retinaPhone = (frame.height == 960 || frame.height == 1136) && frame.width == 640;
    return retinaPhone || frame.height > kSmallResourceSize.height;
}

Size GameApp::resourceSizeForFrame(Size frame) {
    return takesMediumResourceSize(frame) ? kMediumResourceSize : kSmallResourceSize;
}

bool GameApp::onLaunch() {
    Director& director = Director::shared();
    director.setProjection(engine::Projection::TwoD);

    engine::View* view = AppLaunch::sharedGlView();
    // AppLaunch::onRendererInit() takes a set view as the sign that the game has started, so later
    // calls only restore drawing state. It also sets the frame size before run(), which the
    // frameSize() read below depends on.
    director.setView(view);
    view->setDesignResolutionSize(kDesignSize, engine::ResolutionPolicy::ExactFit);

    const Size frame = view->frameSize();
    engine::log("designResolutionSize: (%lf, %lf)", static_cast<double>(kDesignSize.width),
                static_cast<double>(kDesignSize.height));
    engine::log("frameSize: (%lf, %lf)", static_cast<double>(frame.width), static_cast<double>(frame.height));

    const Size resource = resourceSizeForFrame(frame);
    // Both resource sizes are 480 high, so the factor is 480 / 480 = 1 for any frame until those
    // constants differ.
    director.setContentScaleFactor(resource.height / kDesignSize.height);
    director.setAnimationInterval(kFrameInterval);

    engine::Audio& audio = engine::Audio::shared();
    audio.playMusic(kMusic, true);
    audio.setMusicVolume(kMusicVolume);

    all_sound = 3;

    engine::SettingsStore& settings = engine::SettingsStore::shared();
    // Both settings are written at each launch, so values stored by an earlier run do not carry
    // over.
    settings.setFloat("Scale_Ratio", 1.0f);
    settings.flush();
    settings.setBool("Ad_Gravity_Bottom", false);
    settings.flush();

    // The splash is built here and scales itself to the window, so the view and design size must
    // be in place first.
    director.runWithScene(SplashActivity::scene());
    return true;
}

void GameApp::onEnterBackground() {
    engine::NotificationCenter::shared().post(kBackgroundEvent, nullptr);
    Director::shared().stopAnimation();
    engine::Audio::shared().pauseMusic();
    engine::Audio::shared().pauseAllEffects();
}

// No event is posted here; "event_come_to_foreground" comes from AppLaunch::onRendererInit() when
// the surface is re-created.
void GameApp::onEnterForeground() {
    Director::shared().startAnimation();
    engine::Audio::shared().resumeMusic();
    engine::Audio::shared().resumeAllEffects();
}
