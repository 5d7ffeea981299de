// The character select: layout, the turntable's turns and the choice.
#include "screens/SelectView.h"

#include <cmath>

#include "engine/director.h"
#include "engine/host_bridge.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "kit/KivSceneSkeleton.h"
#include "kit/KivActionEffects.h"
#include "kit/KivActions.h"
#include "kit/KivCallFuncs.h"
#include "kit/KivImage.h"
#include "kit/KivNavigation.h"
#include "kit/KivParticle.h"
#include "kit/KivSound.h"
#include "kit/KivTimer.h"
#include "scenes/bodywash/HelloWorld.h"
#include "screens/MainView.h"
#include "screens/ScreenAdScaling.h"
#include "shell/Globals.h"
#include "shell/GoogleAnalytics.h"
#include "shell/demoClass.h"

namespace {

constexpr const char* kButtonSound = "button.m4a";

// Who stands where before the first turn, by place (front, left, back, right).
constexpr int kStartingKid[SelectView::kKids] = {1, 4, 2, 3};

struct PlaceLayout {
    float x, y;      // reference canvas
    float scaleOfS;  // times the uniform scale s
};
// The rows are indexed by Place, so they must keep the enum's order. Front and back share one
// spot, and only size and z-order set the two kids apart.
constexpr PlaceLayout kPlaces[SelectView::kKids] = {
    {405, 370, 1.0f},  // front
    {190, 360, 0.7f},  // left
    {405, 370, 0.5f},  // back
    {600, 360, 0.7f},  // right
};

// Above every kid.
constexpr int kSparkleZ = 15;
// Z-orders given in a turn.
constexpr int kLeavingFrontZ = 9;
constexpr int kArrivingBackZ = 8;
constexpr int kLeavingBackZ = 7;

constexpr float kJellyStep = 0.2f;
constexpr float kJellyDelay = 0.1f;
// Scale a touched heading or back button restarts its jelly from.
constexpr float kPressedScale = 0.1f;
constexpr float kBackSeconds = 1.0f;
constexpr float kChooseSeconds = 0.5f;
// Seconds between the choice and the scene change, which gives the pulse and the sparkle a moment
// on screen before the fade starts.
constexpr float kNavigateDelay = 0.1f;
// A tap ends strictly within this many points of where it began, across.
constexpr float kTapSlack = 5.0f;
// ... and below this reference height.
constexpr float kTapTop = 400.0f;

}  // namespace

engine::Scene* SelectView::scene() { return KivSceneSkeleton::scene<SelectView>(); }

SelectView* SelectView::create() { return KivSceneSkeleton::create<SelectView>(); }

// Four turns either way make a full round, so a left count L and a right count R name the same
// arrangement when (L - 1) + (R - 1) is 0 or 4. Left count 2 (one turn) thus matches right count 4
// (three turns). A count outside 1 to 4 comes back unchanged.
int SelectView::matchingCount(int count) {
    static constexpr int kMatch[] = {0, 1, 4, 3, 2};
    return count >= 1 && count <= 4 ? kMatch[count] : count;
}

// Looks the place up in the starting order, shifted back by the left turns made. With leftTurns_ =
// 2, Front gives index (0 - 1 + 4) % 4 = 3, which is kid 3, the one that began on the right.
// Adding kKids is needed because % of a negative number is not positive in C++.
int SelectView::kidAt(Place place) const {
    const int turns = leftTurns_ - 1;  // left turns since the start, 0 to 3
    return kStartingKid[((place - turns) % kKids + kKids) % kKids];
}

engine::Vec2 SelectView::placePosition(Place place) const {
    return engine::Vec2(sx_ * kPlaces[place].x, sy_ * kPlaces[place].y);
}

// On a 320 x 480 window s is (0.417 + 0.469) / 2 = 0.443, so a side kid shows at 0.7 x 0.443 =
// 0.31.
float SelectView::placeScale(Place place) const { return kPlaces[place].scaleOfS * (sx_ + sy_) / 2; }

bool SelectView::init() {
    demoClass::KivPromotion_ShowMoreButton();
    demoClass::KivPromotion_ShowHomeScreenPopup(false);
    demoClass::ShowFullScreenAd();
    setKeypadEnabled(true);
    setTouchEnabled(true);
    grabbed_ = false;
    turned_ = false;
    leftTurns_ = 1;
    rightTurns_ = 1;

    // placePosition() and placeScale() read sx_ and sy_, so both must be set before the kids are
    // placed below.
    winSize_ = engine::Director::shared().winSize();
    sx_ = winSize_.width / 768;
    sy_ = winSize_.height / 1024;
    const float s = (sx_ + sy_) / 2;

    background_ = KivImage::imageAdd(this, "Grubbins_main_bg.png", sx_ * 384, sy_ * 512);
    background_->applyScaleX(sx_);
    background_->applyScaleY(sy_);
    back_ = KivImage::imageAdd(this, "set_3.png", sx_ * 60, sy_ * 865);
    // The button takes the uniform scale to keep its proportions, while the background and the
    // heading stretch with each axis.
    back_->applyScale(s);
    heading_ = KivImage::imageAdd(this, "choose-character.png", sx_ * 384, sy_ * 768);
    heading_->applyScaleX(sx_);
    heading_->applyScaleY(sy_);
    heading_->applyHidden(true);

    struct Start {
        int number;
        const char* file;
        Place place;
        int z;
    };
    // The places must agree with kStartingKid, because kidAt() computes from that table and not
    // from the sprites. Only kid 1 starts at kFrontZ; the other three share 0 until the first
    // turn.
    const Start starts[] = {{4, "choose_char4.png", LeftSide, 0},
                            {3, "choose_char3.png", RightSide, 0},
                            {2, "choose_char2.png", Back, 0},
                            {1, "choose_char1.png", Front, kFrontZ}};
    for (const Start& start : starts) {
        KivImage* kid = KivImage::imageAdd(start.file);
        const engine::Vec2 p = placePosition(start.place);
        kid->applyPosition(p.x, p.y);
        kid->applyScale(placeScale(start.place));
        addChild(kid, start.z);
        kids_[start.number - 1] = kid;
    }
    heading_->applyHidden(false);

    auto* analytics = new GoogleAnalytics();
    addChild(analytics);
    // The layer's tree now holds the object, so the creator's reference can go and the pointer
    // stays valid for the call below.
    analytics->release();
    analytics->call_google_analytics("Select_View");
    return true;
}

void SelectView::stopMove() { turnLock_ = 0; }

// This also drops the stopMove() callback that kid 1 carries during a turn. Called in mid-turn
// without starting new moves, it would leave turnLock_ at kTurning and block further turns.
void SelectView::stopAction() {
    for (KivImage* kid : kids_) kid->stopAllActions();
}

// The spot is fixed near the front place and does not depend on which kid was chosen.
void SelectView::sel_particle() {
    selection_ = KivParticle::particleAdd(nullptr, "dressup_particle2.plist", sx_ * 410, sy_ * 321);
    selection_->applyScaleX(sx_);
    selection_->applyScaleY(sy_);
    addChild(selection_, kSparkleZ);
}

// The body-wash scene is built only here, after the delay, when all_character already holds the
// choice.
void SelectView::navigate_effect(float) {
    engine::hostCallStatic(demoClass::kActivityClass, "hideMore", demoClass::kReturnsActivity);
    KivNavigation::presentView(HelloWorld::scene(), TilesFadeToBottomLeft, kChooseSeconds);
}

// Sets the lock without testing it, so callers must check that turnLock_ is 0. Positions glide
// over kTurnSeconds, while scale and z-order jump to their new values at once. The counts change
// last, because kidAt() depends on them.
void SelectView::turn(int direction) {
    turnLock_ = kTurning;
    stopAction();

    struct Step {
        KivImage* kid;
        engine::Vec2 to;
        Place from, dest;
    };
    // All four steps are worked out from the old arrangement before any kid is changed. In a left
    // turn from the start, kid 1 goes from Front to (0 + 1 + 4) % 4 = 1, where kid 4 stands; a
    // right turn gives 3, where kid 3 stands.
    Step steps[kKids];
    for (int p = 0; p < kKids; ++p) {
        const Place from = static_cast<Place>(p);
        const Place dest = static_cast<Place>((p + direction + kKids) % kKids);
        // Where the kid standing in the target place is now.
        steps[p] = {kidSprite(kidAt(from)), kidSprite(kidAt(dest))->fetchPosition(), from, dest};
    }
    for (const Step& step : steps) {
        engine::FiniteTimeAction* move = KivMoveTo::applyMove(kTurnSeconds, step.to.x, step.to.y);
        // One callback is enough to release the lock, as the four moves last equally long. Kid 1
        // carries it from whatever place it stands in.
        if (step.kid == kidSprite(1)) {
            step.kid->applyAction(
                KivSequence::applySequence(move, KivCallFunc::create(this, &SelectView::stopMove), nullptr));
        } else {
            step.kid->applyAction(move);
        }
        step.kid->applyScale(placeScale(step.dest));
        // The kid arriving in front keeps this value. In a left turn from the start kid 1 gets 9,
        // kid 4 gets 8, kid 2 gets 7 and kid 3 gets 10. Exactly one kid must end up at kFrontZ,
        // since touchesEnded() finds the kid to choose by it.
        int z = kFrontZ;
        if (step.from == Front)
            z = kLeavingFrontZ;
        else if (step.dest == Back)
            z = kArrivingBackZ;
        else if (step.from == Back)
            z = kLeavingBackZ;
        reorderChild(step.kid, z);
    }

    // The count for the direction turned wraps from 4 to 1 and the other is derived from it, so
    // both name the same arrangement: a first left turn gives 2 and 4.
    if (direction > 0) {
        leftTurns_ = leftTurns_ % kKids + 1;
        rightTurns_ = matchingCount(leftTurns_);
    } else {
        rightTurns_ = rightTurns_ % kKids + 1;
        leftTurns_ = matchingCount(rightTurns_);
    }
}

// Only the first touch of the set counts. An empty set leaves the previous point in place, and the
// handlers go on with that.
void SelectView::recordTouch(const engine::TouchSet& touches) {
    if (touches.empty()) return;
    touchPoint_ = convertTouchToNodeSpace(touches.front());
}

void SelectView::logTouch() const {
    engine::log("%f", static_cast<double>(touchPoint_.x));
    engine::log("%f", static_cast<double>(touchPoint_.y));
}

void SelectView::touchesBegan(const engine::TouchSet& touches) {
    recordTouch(touches);
    const engine::Vec2 p = touchPoint_;
    touchBeganX_ = p.x;

    if (heading_->boundingBox().containsPoint(p)) {
        heading_->stopAllActions();
        KivActionEffects::KivEntryAction(heading_, kJellyStep, kJellyDelay, Jelly);
        heading_->applyScale(kPressedScale);
    }
    // The front and back kids overlap, so one point can hit several; the break keeps it to one
    // sound. A drag may begin on any of the four, not just the front one.
    for (int number = kKids; number >= 1; --number) {
        if (kidSprite(number)->boundingBox().containsPoint(p)) {
            KivSound::playEffect(kButtonSound);
            grabbed_ = true;
            break;
        }
    }
    if (back_->boundingBox().containsPoint(p)) {
        KivActionEffects::KivEntryAction(back_, kJellyStep, kJellyDelay, Jelly);
        back_->applyScale(kPressedScale);
        KivSound::playEffect(kButtonSound);
        KivNavigation::presentView(MainView::scene(), TilesFadeToBottomLeft, kBackSeconds);
    }
    logTouch();
}

void SelectView::touchesMoved(const engine::TouchSet& touches) {
    recordTouch(touches);
    // Only the first move of a touch that began on a kid may turn.
    if (grabbed_ && !turned_) {
        // The chance is spent before the direction is known, so a purely vertical first move, or
        // one made while a turn runs, uses it up. There is no minimum distance: from x 200, a
        // first move to 199 turns left.
        turned_ = true;
        if (touchPoint_.x < touchBeganX_) {
            if (turnLock_ == 0) turn(+1);
        } else if (touchPoint_.x > touchBeganX_) {
            if (turnLock_ == 0) turn(-1);
        }
    }
    logTouch();
}

void SelectView::touchesEnded(const engine::TouchSet& touches) {
    recordTouch(touches);
    grabbed_ = false;
    turned_ = false;
    const engine::Vec2 p = touchPoint_;
    // Only sideways travel is measured: from x 200, ending at 204.9 is a tap and 205 is not. On a
    // window 480 high the height limit is 400 x 480 / 1024 = 187.5.
    const bool tap = std::fabs(p.x - touchBeganX_) < kTapSlack && p.y < sy_ * kTapTop;
    if (tap) {
        for (int number = kKids; number >= 1; --number) {
            KivImage* kid = kidSprite(number);
            if (kid->zOrder() != kFrontZ || !kid->boundingBox().containsPoint(p)) continue;
            KivActionEffects::KivEntryAction(kid, kJellyStep, kJellyDelay, Pulse);
            all_character = number;
            sel_particle();
            KivTimer::KivScheduleOnce(this, &SelectView::navigate_effect, kNavigateDelay);
            break;
        }
    }
    logTouch();
}

// touchesBegan() clears neither flag, so a leftover turned_ would keep the next drag from turning.
void SelectView::touchesCancelled(const engine::TouchSet&) {
    grabbed_ = false;
    turned_ = false;
}

void SelectView::keyBackClicked() { engine::Director::shared().replaceScene(MainView::scene()); }

// Either scaling call does nothing unless IsScaleWithAnimation is set, and the first to run clears
// it.
void SelectView::ScaleMyViewTopAds() { ScreenAdScaling::scaleForTopAds(this); }

void SelectView::ScaleMyViewBottomAds() { ScreenAdScaling::scaleForBottomAds(this); }
