// The title screen: layout, the opening timeline, the sound switch and the
// way on to the character select.
#include "screens/MainView.h"

#include "engine/director.h"
#include "engine/host_bridge.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "kit/KivSceneSkeleton.h"
#include "kit/KivActionEffects.h"
#include "kit/KivActions.h"
#include "kit/KivArray.h"
#include "kit/KivEasings.h"
#include "kit/KivFrameAnimation.h"
#include "kit/KivImage.h"
#include "kit/KivNavigation.h"
#include "kit/KivParticle.h"
#include "kit/KivSound.h"
#include "kit/KivString.h"
#include "kit/KivTimer.h"
#include "screens/ScreenAdScaling.h"
#include "screens/SelectView.h"
#include "shell/Globals.h"
#include "shell/GoogleAnalytics.h"
#include "shell/SoundSwitch.h"
#include "shell/demoClass.h"

namespace {

constexpr const char* kButtonSound = "button.m4a";
constexpr const char* kTitleJingle = "Grubbins Title Ballon.m4a";
constexpr const char* kSoundOnPicture = "main_sound-on.png";
constexpr const char* kSoundOffPicture = "main_sound-off.png";

// The more-games picture waits beyond the right edge for its entry move.
constexpr float kMoreStartX = 1430;

// Jelly of the buttons, seconds (the delay is not used by the jelly).
constexpr float kJellyStep = 0.2f;
constexpr float kJellyDelay = 0.1f;
// Pause before the title shakes, seconds.
constexpr float kShakeDelay = 0.1f;
// Scale a touched button restarts its jelly from.
constexpr float kPressedScale = 0.3f;

// Particle life of the spray, seconds: at or below zero no particle lives.
constexpr float kWaitingLife = -1.0f;
constexpr float kSprayLife = 1.0f;

}  // namespace

engine::Scene* MainView::scene() { return KivSceneSkeleton::scene<MainView>(); }

MainView* MainView::create() { return KivSceneSkeleton::create<MainView>(); }

// Places the particles through at() and stretches the two axes separately, so in a 1536 x 1024
// window they come out twice as wide and no taller. sx_ and sy_ must already be set.
KivParticle* MainView::scaledParticles(const char* file, float x, float y) {
    const engine::Vec2 p = at(x, y);
    KivParticle* particles = KivParticle::particleAdd(this, file, p.x, p.y);
    particles->applyScaleX(sx_);
    particles->applyScaleY(sy_);
    return particles;
}

// On a 1536 x 2048 window both factors are 2, so reference point (384, 512) becomes (768, 1024).
engine::Vec2 MainView::at(float x, float y) const { return engine::Vec2(sx_ * x, sy_ * y); }

KivImage* MainView::scaledImage(const char* file, float x, float y) {
    const engine::Vec2 p = at(x, y);
    KivImage* image = KivImage::imageAdd(this, file, p.x, p.y);
    image->applyScaleX(sx_);
    image->applyScaleY(sy_);
    return image;
}

bool MainView::init() {
    demoClass::KivPromotion_ShowMoreButton();
    demoClass::KivPromotion_ShowHomeScreenPopup(true);
    setKeypadEnabled(true);
    setTouchEnabled(true);
    hitFlag_ = false;
    playPressed_ = false;
    titleBusy_ = false;

    winSize_ = engine::Director::shared().winSize();
    // Everything placed below multiplies by these factors. They start at 0, so a picture added
    // before this point would land in the corner with no size.
    sx_ = winSize_.width / 768;
    sy_ = winSize_.height / 1024;
    // The mean of both factors, for a pulse with equal width and height: factors 2 and 1 give 1.5.
    s_ = (sx_ + sy_) / 2;

    // The spray waits under the background with particles that die at birth.
    sprayParticles_ = scaledParticles("1drug_spray_particle.plist", 220, 660);
    sprayParticles_->setLife(kWaitingLife);
    background_ = scaledImage("Grubbins_main_bg.png", 384, 512);
    // y 1650 lies above the 1024-high canvas, so the title is out of sight until entry_action
    // brings it down to 650. The kid likewise waits to the right of the 768-wide canvas.
    title_ = scaledImage("title_english.png", 384, 1650);
    kid_ = scaledImage("main_scr_cha1.png", 1610, 266);
    more_ = scaledImage("main_more.png", kMoreStartX, 236);
    more_->applyScale(0);
    // 1 and 3 are both "on"; the fresh-launch 3 is shown once and becomes 1.
    const bool soundOn = all_sound != 0;
    sound_ = scaledImage(soundOn ? kSoundOnPicture : kSoundOffPicture, 250, 100);
    if (soundOn) all_sound = 1;
    sound_->applyScale(0);
    play_ = scaledImage("main_play.png", 394, 283);
    play_->applyScale(0);

    // The buttons grow from nothing through the five jelly steps: the jelly's
    // first step starts from the scale they have at the first frame.
    for (KivImage* button : {more_, play_, sound_}) {
        // The zero scale is set again after the jelly is started, so it is the value that stands
        // when init returns.
        KivActionEffects::KivEntryAction(button, kJellyStep, kJellyDelay, Jelly);
        button->applyScale(0);
    }

    KivTimer::KivScheduleOnce(this, &MainView::entry_action, kEntryDelay);
    // Runs on every frame and is not unscheduled here; hitFlag_ turns the later calls into an
    // early return.
    KivTimer::KivSchedule(this, &MainView::hit_button);
    KivTimer::KivSchedule(this, &MainView::char_animation, kWaveInterval, KivTimer::kRepeatForever,
                          kFirstRound);
    engine::Random& random = engine::Random::shared();
    // Drawn once per screen, between 3 and 10 seconds: a draw of 0.5 gives 6.5. The sound button
    // below gets 4 to 7 seconds, so the two usually rock out of step.
    r2_ = static_cast<float>(3 + 7 * random.uniform01());
    KivTimer::KivSchedule(this, &MainView::button_effect2, r2_, KivTimer::kRepeatForever, kFirstRound);
    r3_ = static_cast<float>(4 + 3 * random.uniform01());
    KivTimer::KivSchedule(this, &MainView::button_effect3, r3_, KivTimer::kRepeatForever, kFirstRound);
    KivTimer::KivScheduleOnce(this, &MainView::button_effect4, kShowerStart);

    spray_ = scaledImage("1Spray_White.png", 195, 660);
    spray_->applyFlipX(true);
    spray_->applyHidden(true);
    shower_ = scaledImage("shower_anim1.png", 563, 833);
    shower_->applyRotation(30);
    // The loop is started once here, and button_effect4 only has to unhide the shower.
    water_anim();
    shower_->applyHidden(true);
    bubbles_ = scaledParticles("spong_bubble.plist", 384, 0);

    auto* analytics = new GoogleAnalytics();
    addChild(analytics);
    // The new object starts with one reference and addChild takes another. Releasing the first
    // leaves the layer as owner, and the pointer stays valid for the call below.
    analytics->release();
    analytics->call_google_analytics("Main_View");
    return true;
}

// All three moves start together. The title falls 1000 reference units in one second, and
// hit_button watches that fall on each frame.
void MainView::entry_action(float) {
    title_->applyAction(
        KivEaseBounceInOut::applyEaseBounceInOut(KivMoveTo::applyMove(1.0f, sx_ * 384, sy_ * 650)));
    KivSound::playEffect(kTitleJingle);
    more_->applyAction(
        KivEaseBounceOut::applyEaseBounceOut(KivMoveTo::applyMove(1.0f, sx_ * 144, sy_ * 237)));
    kid_->applyAction(KivEaseBackOut::applyAction(KivMoveTo::applyMove(0.7f, sx_ * 610, sy_ * 266)));
}

void MainView::hit_button(float) {
    if (hitFlag_) return;
    // Compares the boxes as they are in this frame, so the moment of contact depends on how far
    // the title has fallen and how large the play button has grown.
    if (!title_->boundingBox().intersectsRect(play_->boundingBox())) return;
    hitFlag_ = true;
    // The button sinks from 283 to 240 in 0.6 s while its height goes to 80 percent, then takes
    // another 0.6 s to regain full height. With sy_ at 2 the vertical scale runs to 1.6 and back
    // to 2.
    play_->applyAction(
        KivSpawn::applySpawn(KivEaseBackOut::applyAction(KivMoveTo::applyMove(0.6f, sx_ * 394, sy_ * 240)),
                             KivSequence::applySequence(KivScaleTo::applyScale(0.6f, sx_, sy_ * 0.8f),
                                                        KivScaleTo::applyScale(0.6f, sx_, sy_), nullptr),
                             nullptr));
}

// Seven frames at 0.1 s make 0.7 s, well inside the 3 s interval, so one wave is over before the
// next starts. The repeated first frame leaves the kid in the picture it began with.
void MainView::char_animation(float) {
    KivArray* frames = KivArray::create();
    for (int i = 1; i <= 6; ++i) frames->setObject(KivString::stringWithFormat("main_scr_cha%d.png", i));
    frames->setObject(KivString::stringWithFormat("main_scr_cha%d.png", 1));
    kid_->applyAction(KivFrameAnimation::applyFrame(0.1f, frames));
}

// No closing frame is needed because the loop runs from the third picture straight into the first.
// Call it once per shower, as each call adds another endless action.
void MainView::water_anim() {
    KivArray* frames = KivArray::create();
    for (int i = 1; i <= 3; ++i) frames->setObject(KivString::stringWithFormat("shower_anim%d.png", i));
    shower_->applyAction(KivRepeatForever::applyRepeatForever(KivFrameAnimation::applyFrame(0.1f, frames)));
}

// The angles are absolute, so the picture rests at -30 degrees between rounds and the next round
// starts from there. One round takes 1 s, less than the shortest interval of 3 s.
void MainView::button_effect2(float) {
    more_->applyAction(KivSequence::applySequence(KivRotateTo::applyRotate(0.5f, 30),
                                                  KivRotateTo::applyRotate(0.5f, -30), nullptr));
}

void MainView::button_effect3(float) {
    sound_->applyAction(KivSequence::applySequence(KivRotateTo::applyRotate(0.5f, 30),
                                                   KivRotateTo::applyRotate(0.5f, -30), nullptr));
}

// One pulse takes 2 s between 0.8 s_ and s_; with s_ at 1.5 that is 1.2 to 1.5. It is scheduled
// once, so a press on the button, which stops its actions, ends the pulsing for good.
void MainView::button_effect4(float) {
    play_->applyAction(KivRepeatForever::applyRepeatForever(KivSequence::applySequence(
        KivScaleTo::applyScale(1.0f, 0.8f * s_), KivScaleTo::applyScale(1.0f, s_), nullptr)));
    sprayParticles_->setLife(kSprayLife);
    reorderChild(sprayParticles_, 1);  // now above the background
    spray_->applyHidden(false);
    shower_->applyHidden(false);
    bubbles_->applyHidden(false);
}

void MainView::title_check(float) { titleBusy_ = false; }

// Only the first touch counts, and an empty set keeps the previous point. The point is in the
// layer's space, so it can be compared with the children's bounding boxes.
void MainView::recordTouch(const engine::TouchSet& touches) {
    if (touches.empty()) return;
    touchPoint_ = convertTouchToNodeSpace(touches.front());
}

void MainView::logTouch() const {
    engine::log("%f", static_cast<double>(touchPoint_.x));
    engine::log("%f", static_cast<double>(touchPoint_.y));
}

void MainView::toggleSound() {
    // Ends a running jelly or rocking first, so that the new jelly does not compete with it. The
    // timer for button_effect3 keeps going and rocks the button again later.
    sound_->stopAllActions();
    KivActionEffects::KivEntryAction(sound_, kJellyStep, kJellyDelay, Jelly);
    sound_->applyScale(kPressedScale);
    if (SoundSwitch::isOn()) {
        // The click is heard before the sound goes off.
        KivSound::playEffect(kButtonSound);
        sound_->imageChange(kSoundOffPicture);
        SoundSwitch::turnOff();
    } else {
        sound_->imageChange(kSoundOnPicture);
        // The sound goes on before the click is played, the reverse of the branch above.
        SoundSwitch::turnOn();
        KivSound::playEffect(kButtonSound);
    }
}

// The tests form one chain, so a touch reaches at most one target; where boxes overlap, the order
// is sound, more games, play, title.
void MainView::touchesBegan(const engine::TouchSet& touches) {
    recordTouch(touches);
    const engine::Vec2 p = touchPoint_;
    if (sound_->boundingBox().containsPoint(p)) {
        toggleSound();
    } else if (more_->boundingBox().containsPoint(p)) {
        more_->stopAllActions();
        KivActionEffects::KivEntryAction(more_, kJellyStep, kJellyDelay, Jelly);
        more_->applyScale(kPressedScale);
        KivSound::playEffect(kButtonSound);
    } else if (play_->boundingBox().containsPoint(p)) {
        play_->stopAllActions();
        // Only remembered here; the character select opens in touchesEnded.
        playPressed_ = true;
        KivActionEffects::KivEntryAction(play_, kJellyStep, kJellyDelay, Jelly);
        KivSound::playEffect(kButtonSound);
    } else if (title_->boundingBox().containsPoint(p) && !titleBusy_) {
        // Blocks further title touches until title_check clears it 1.5 s later, so quick taps
        // cannot restart the shake and the jingle.
        titleBusy_ = true;
        title_->stopAllActions();
        KivActionEffects::KivEntryAction(title_, 0.0f, kShakeDelay, Shake);  // a shake has its own length
        // Cuts off a jingle that is still playing, so two do not overlap; other running effects
        // stop too.
        KivSound::stopAllEffects();
        KivSound::playEffect(kTitleJingle);
        KivTimer::KivScheduleOnce(this, &MainView::title_check, kTitleRest);
    }
    logTouch();
}

// Leaves playPressed_ alone, so sliding off the play button does not cancel the press.
void MainView::touchesMoved(const engine::TouchSet& touches) {
    recordTouch(touches);
    logTouch();
}

void MainView::touchesEnded(const engine::TouchSet& touches) {
    recordTouch(touches);
    if (playPressed_) {
        // Cleared before the scene change, so a second end event cannot present the character
        // select again.
        playPressed_ = false;
        // Wherever the finger is lifted.
        KivNavigation::presentView(SelectView::scene());
    }
    logTouch();
}

void MainView::touchesCancelled(const engine::TouchSet&) { playPressed_ = false; }

void MainView::keyBackClicked() {
    engine::Layer::keyBackClicked();
    engine::log("Open Web View......");
    engine::hostCallStatic(demoClass::kActivityClass, "getInstance", demoClass::kReturnsActivity);
    engine::log("Back Key Click");
}

// Both calls do nothing unless a new banner size is pending, and handling one clears that report.
void MainView::ScaleMyViewTopAds() { ScreenAdScaling::scaleForTopAds(this); }

void MainView::ScaleMyViewBottomAds() { ScreenAdScaling::scaleForBottomAds(this); }
