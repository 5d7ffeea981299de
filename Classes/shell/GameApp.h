// The game's application object: launch, background and foreground.
//
// Exactly one is created, on the first renderer initialisation, and it lives for
// the whole process (see AppLaunch.h).
#pragma once

#include "engine/application.h"
#include "engine/geometry.h"

class GameApp : public engine::Application {
public:
    // The design resolution every scene lays out in (points).
    static constexpr engine::Size kDesignSize{320, 480};
    static constexpr engine::Size kSmallResourceSize{320, 480};
    static constexpr engine::Size kMediumResourceSize{320, 480};
    static constexpr double kFrameInterval = 1.0 / 60;
    static constexpr const char* kMusic = "BG Low.mp3";
    static constexpr float kMusicVolume = 0.4f;
    // Posted (no object) as the game goes to the background, before anything
    // stops: the last sure moment on a phone to keep what the child made.
    static constexpr const char* kBackgroundEvent = "event_come_to_background";

    // Whether a frame (device pixels) takes the medium resource size: a 640-wide
    // retina phone frame, or any frame taller than the small size.
    static bool takesMediumResourceSize(engine::Size frame);
    // The resource size for a frame (device pixels).
    static engine::Size resourceSizeForFrame(engine::Size frame);

    bool onLaunch() override;
    void onEnterBackground() override;
    void onEnterForeground() override;
};
