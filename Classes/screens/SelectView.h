// The character select: four kids on a turntable, one large in front, two
// smaller at the sides, one smallest behind the front one. A drag that began
// on a kid turns the turntable one place; a tap on the front kid chooses it
// (stored in all_character) and opens the body-wash scene. The back button
// returns to the main menu.
//
// Layout on the 768 x 1024 reference canvas: (X, Y) is (sx X, sy Y) with
// sx = W / 768, sy = H / 1024, and s = (sx + sy) / 2. Game thread only.
#pragma once

#include "engine/geometry.h"
#include "engine/layer.h"

namespace engine {
class Scene;
}
class KivImage;
class KivParticle;

class SelectView : public engine::Layer {
public:
    // The places of the turntable, in the order a left turn moves a kid
    // through them (front to left to back to right to front).
    enum Place : int { Front = 0, LeftSide = 1, Back = 2, RightSide = 3 };
    static constexpr int kKids = 4;
    // Z-order of the kid in front: the only one that can be chosen.
    static constexpr int kFrontZ = 10;
    // The turning lock while a turn runs.
    static constexpr int kTurning = 100;
    static constexpr float kTurnSeconds = 0.3f;

    static engine::Scene* scene();
    static SelectView* create();

    const char* className() const override { return "SelectView"; }
    bool init();

    // End of a turn: the turntable may turn again.
    void stopMove();
    // Stops every action of the four kids.
    void stopAction();
    // The sparkle over the chosen kid.
    void sel_particle();
    // Hides the host's more-games button and fades over to the body wash.
    void navigate_effect(float dt);

    void touchesBegan(const engine::TouchSet& touches) override;
    void touchesMoved(const engine::TouchSet& touches) override;
    void touchesEnded(const engine::TouchSet& touches) override;
    // A cancelled touch never ends: its grab and its turn are dropped, no tap.
    void touchesCancelled(const engine::TouchSet& touches) override;
    // Straight back to the main menu.
    void keyBackClicked() override;

    void ScaleMyViewTopAds();
    void ScaleMyViewBottomAds();

    // --- What the screen shows and its state (for tests and tools) ---------
    // Kid number 1 to 4 (K1 to K4).
    KivImage* kidSprite(int number) const { return kids_[number - 1]; }
    // The number of the kid in a place now.
    int kidAt(Place place) const;
    KivImage* heading() const { return heading_; }
    KivImage* backButton() const { return back_; }
    KivParticle* selectionParticles() const { return selection_; }
    // Which of the four arrangements shows, counted in left and in right turns (1 to 4).
    int leftTurns() const { return leftTurns_; }
    int rightTurns() const { return rightTurns_; }
    int turnLock() const { return turnLock_; }
    bool grabbed() const { return grabbed_; }
    bool turned() const { return turned_; }
    engine::Vec2 touchPoint() const { return touchPoint_; }

    // Where a place is (window points) and how large it shows a kid.
    engine::Vec2 placePosition(Place place) const;
    float placeScale(Place place) const;
    // The right-turn count of the arrangement that a left-turn count names,
    // and the other way round (1-1, 2-4, 3-3, 4-2).
    static int matchingCount(int count);

private:
    // direction +1: a left turn, -1: a right turn.
    void turn(int direction);
    void recordTouch(const engine::TouchSet& touches);
    void logTouch() const;

    engine::Size winSize_;
    float sx_ = 0, sy_ = 0;

    // Owned by the layer's tree.
    KivImage* background_ = nullptr;
    KivImage* back_ = nullptr;
    KivImage* heading_ = nullptr;
    KivImage* kids_[kKids] = {};  // K1 .. K4
    KivParticle* selection_ = nullptr;

    float touchBeganX_ = 0;
    engine::Vec2 touchPoint_;
    int leftTurns_ = 1;
    int rightTurns_ = 1;
    int turnLock_ = 0;
    bool grabbed_ = false;  // the current touch began on a kid
    bool turned_ = false;   // the current touch has had its one chance to turn
};
