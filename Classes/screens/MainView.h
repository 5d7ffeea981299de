// The title screen: the title drops in and bounces, a kid slides in and waves
// every three seconds, the buttons pop up with a jelly wobble, bubbles rise,
// and 2.5 s in a shower and a spray start. The sound button toggles all game
// sound, the title shakes and plays its jingle, and a touch that began on the
// play button opens the character select when it ends, wherever that is.
//
// Layout on the 768 x 1024 reference canvas; "scaled" is (W / 768, H / 1024).
// Game thread only.
#pragma once

#include "engine/geometry.h"
#include "engine/layer.h"

namespace engine {
class Scene;
}
class KivImage;
class KivParticle;

class MainView : public engine::Layer {
public:
    // Seconds.
    static constexpr float kEntryDelay = 0.3f;
    static constexpr float kWaveInterval = 3.0f;
    static constexpr float kFirstRound = 1.0f;  // before the first wave and the first wobbles
    static constexpr float kShowerStart = 2.5f;
    static constexpr float kTitleRest = 1.5f;

    static engine::Scene* scene();
    static MainView* create();

    const char* className() const override { return "MainView"; }
    bool init();

    // --- Scheduled call-backs (seconds since the last call) ----------------
    // The title drops to its place, the more-games picture and the kid come in.
    void entry_action(float dt);
    // Every frame until the falling title first overlaps the play button,
    // which it then squashes once.
    void hit_button(float dt);
    // The kid waves (frames 1-6, then 1 again, 0.1 s each).
    void char_animation(float dt);
    // More-games picture (2) and sound button (3) rock to +30 then -30 degrees.
    void button_effect2(float dt);
    void button_effect3(float dt);
    // The play button starts pulsing, the spray and the shower start.
    void button_effect4(float dt);
    // The title may be touched again.
    void title_check(float dt);
    // The shower's three frames at 0.1 s, without end.
    void water_anim();

    void touchesBegan(const engine::TouchSet& touches) override;
    void touchesMoved(const engine::TouchSet& touches) override;
    void touchesEnded(const engine::TouchSet& touches) override;
    // A cancelled touch never ends: a press on the play button it began is dropped.
    void touchesCancelled(const engine::TouchSet& touches) override;
    // Asks the host for its web view; the menu stays.
    void keyBackClicked() override;

    void ScaleMyViewTopAds();
    void ScaleMyViewBottomAds();

    // --- What the screen shows and its flags (for tests and tools) ---------
    KivImage* title() const { return title_; }
    KivImage* kid() const { return kid_; }
    KivImage* moreButton() const { return more_; }
    KivImage* soundButton() const { return sound_; }
    KivImage* playButton() const { return play_; }
    KivImage* spray() const { return spray_; }
    KivImage* shower() const { return shower_; }
    KivParticle* sprayParticles() const { return sprayParticles_; }
    KivParticle* bubbles() const { return bubbles_; }
    bool titleHitPlay() const { return hitFlag_; }
    bool playPressed() const { return playPressed_; }
    bool titleBusy() const { return titleBusy_; }
    // Seconds between the wobbles of the more-games picture and the sound button.
    float moreWobbleInterval() const { return r2_; }
    float soundWobbleInterval() const { return r3_; }
    engine::Vec2 touchPoint() const { return touchPoint_; }

private:
    // A reference-canvas point in window points.
    engine::Vec2 at(float x, float y) const;
    // A picture at a reference point, scaled (W / 768, H / 1024).
    KivImage* scaledImage(const char* file, float x, float y);
    // A particle system at a reference point, scaled the same way.
    KivParticle* scaledParticles(const char* file, float x, float y);
    void recordTouch(const engine::TouchSet& touches);
    void logTouch() const;
    // The sound switch, from the button.
    void toggleSound();

    engine::Size winSize_;
    float sx_ = 0, sy_ = 0;  // W / 768, H / 1024
    float s_ = 0;            // (sx + sy) / 2

    // Owned by the layer's tree.
    KivParticle* sprayParticles_ = nullptr;
    KivImage* background_ = nullptr;
    KivImage* title_ = nullptr;
    KivImage* kid_ = nullptr;
    KivImage* more_ = nullptr;
    KivImage* sound_ = nullptr;
    KivImage* play_ = nullptr;
    KivImage* spray_ = nullptr;
    KivImage* shower_ = nullptr;
    KivParticle* bubbles_ = nullptr;

    engine::Vec2 touchPoint_;
    bool hitFlag_ = false;      // the title has squashed the play button
    bool playPressed_ = false;  // the current touch began on the play button
    bool titleBusy_ = false;    // the title shakes and will not react yet
    float r2_ = 0, r3_ = 0;
};
