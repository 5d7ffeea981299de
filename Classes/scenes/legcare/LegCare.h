// The leg-care scene: the chosen kid on the right, a tray of six care tools on
// the left. First the body (phase 0): germs picked onto the hand plate with
// the tweezers, the long nails cut and swept away with the broom, both ears
// cleaned with the ear bud, the face sprayed. The alarm clock then brings in
// the leg (phase 1): five thorns pulled, the chewing gum stretched off, the dry
// leaves and the mud scrubbed off with the foot scrubber (the mud is erased
// from a snapshot, see MudLayer), the heel's cracks polished away. When the leg
// is clean the clock rings again and the dress-up scene follows by itself.
//
// Sources: LegCare.cpp (building, tray, settings menu, touches, leaving),
// LegCareBody.cpp (phase 0 tools), LegCareLeg.cpp (phase 1).
//
// Layout on the 768 x 1024 reference canvas: (X, Y) is (sx X, sy Y) window
// points with sx = W / 768, sy = H / 1024, s = (sx + sy) / 2. Every loop the
// scene starts is stopped when it is left, whichever way. Game thread only.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio_backend.h"
#include "engine/geometry.h"
#include "kit/XTLayer.h"
#include "scenes/face/FaceRig.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine
class KivImage;
class KivParticle;
class MudLayer;
class StillRoom;

class LegCare : public XTLayer {
public:
    static constexpr int kTools = 6;
    static constexpr int kGerms = 14;
    static constexpr int kNails = 10;
    static constexpr int kThorns = 5;
    static constexpr int kLeaves = 5;
    static constexpr int kMudPoints = 35;
    static constexpr int kHints = 8;
    // Scrubbed mud points that count as clean.
    static constexpr int kMudEnough = 27;
    // Tools: 0 none, then the tray's order.
    enum Tool : int { None = 0, Tweezers, NailCutter, EarBud, Spray, FootScrubber, HeelScrubber };
    // Settings menu states.
    enum MenuState : int { MenuClosed = 0, MenuOpen = 1, MenuOpening = 2, MenuClosing = -1 };

    static engine::Scene* scene();
    static LegCare* create();
    LegCare();
    ~LegCare() override;

    const char* className() const override { return "LegCare"; }
    bool init();

    // --- Timers and call-backs ----------------------------------------------
    void entry_action(float dt);
    void menu_endaction(float dt);
    void germ_effect(float dt);
    void germ_effect1(float dt);
    void nail_cutter_effect(float dt);
    void jadu_end_effect(float dt);
    void leg_entry(float dt);
    void clock_stop(float dt);
    void mud_part_checker(float dt);
    void auto_navigate(float dt);
    void double_tap_back(float = 0) { face_.doubleTapBack(); }
    // Reward bursts. particle_effect returns the sparkle for the caller to place.
    void star_particle();
    KivParticle* particle_effect();
    // The mud snapshot and one brush stamp.
    void reset();
    void drawTexture();

    // --- The face (forwards to the rig) ---------------------------------------
    void normalExpression(float = 0) { face_.normalExpression(); }
    void checkNormalExpression(float = 0) { face_.checkNormalExpression(); }
    void blinkingEyeExpression(float = 0) { face_.blinkingEyeExpression(); }
    void hitExpression(float = 0) { face_.hitExpression(); }
    void happyExpression(float = 0) { face_.happyExpression(); }
    void leftEyeCloseExpression(float = 0) { face_.leftEyeCloseExpression(); }
    void rightEyeCloseExpression(float = 0) { face_.rightEyeCloseExpression(); }

    // --- Touches and keys -----------------------------------------------------
    using XTLayer::xtTouchesBegan;
    using XTLayer::xtTouchesEnded;
    using XTLayer::xtTouchesMoved;
    void xtTouchesBegan(const engine::TouchSet& touches) override;
    void xtTouchesMoved(const engine::TouchSet& touches) override;
    void xtTouchesEnded(const engine::TouchSet& touches) override;
    void xtDoubleTapGesture(engine::Vec2 position) override;
    void keyBackClicked() override;
    // Leaving, whichever way: every loop and timer of the scene stops.
    void onExitTransitionDidStart() override;
    void onExit() override;

    void ScaleMyViewTopAds();
    void ScaleMyViewBottomAds();

    // --- What the scene shows and its state (for tests and tools) -------------
    KivImage* trayIcon(int tool) const { return trayIcons_[tool - 1]; }
    KivImage* toolInHand(int tool) const { return tools_[tool - 1]; }
    KivImage* hint(int n) const { return hints_[n - 1]; }
    KivImage* germ(int i) const { return germs_[i]; }
    KivImage* nail(int i) const { return nails_[i]; }
    KivImage* thorn(int i) const { return thorns_[i]; }
    KivImage* thornSkin(int i) const { return skins_[i]; }
    KivImage* leaf(int i) const { return leaves_[i]; }
    KivImage* gum(int n) const { return gums_[n - 1]; }
    KivImage* mudPoint(int i) const { return mudPoints_[i]; }
    KivImage* earDirt(int side) const { return earDirt_[side]; }
    KivImage* background() const { return background_; }
    KivImage* plate() const { return plate_; }
    KivImage* broom() const { return broom_; }
    KivImage* dust() const { return dust_; }
    KivImage* pointingHand() const { return hand_; }
    KivImage* menuToggle() const { return toggle_; }
    // 1 home, 2 kid choice, 3 body wash, 4 dress-up, 5 never shown, 6 sound.
    KivImage* menuButton(int n) const { return buttons_[n - 1]; }
    KivImage* alarmClock() const { return clock_; }
    KivImage* clockHand() const { return clockHand_; }
    KivImage* mud() const { return mud_; }
    KivImage* cracks() const { return cracks_; }
    KivImage* leg() const { return leg_; }
    KivImage* cleanLeg() const { return cleanLeg_; }
    KivImage* brush() const { return brush_; }
    KivImage* sprayMist() const { return mist_; }
    KivParticle* sprayCloud() const { return cloud_; }
    MudLayer* mudLayer() const { return mudLayer_.get(); }
    StillRoom* stillRoom() const { return stillRoom_.get(); }
    const FaceRig& face() const { return face_; }

    int currentTool() const { return tool_; }
    int phase() const { return phase_; }
    int germState(int i) const { return germState_[i]; }
    int germJob() const { return germJob_; }
    int germsDropped() const { return germsDropped_; }
    bool holdingGerm() const { return holdingGerm_; }
    int nailsCut() const { return nailsCut_; }
    int nailJob() const { return nailJob_; }
    int earAlpha(int side) const { return earAlpha_[side]; }
    bool earDone(int side) const { return earDone_[side]; }
    bool sprayDone() const { return sprayDone_; }
    int thornState(int i) const { return thornState_[i]; }
    int thornGrab() const { return thornGrab_; }
    int thornsPulled() const { return thornsPulled_; }
    int thornsDone() const { return thornsDone_; }
    int gumGrab() const { return gumGrab_; }
    int gumState() const { return gumState_; }
    bool leafSwept(int i) const { return leafState_[i] != 0; }
    int leafCounter() const { return leafCounter_; }
    int heelAlpha() const { return heelAlpha_; }
    bool heelDone() const { return heelDone_; }
    bool mudPointScrubbed(int i) const { return mudPointState_[i] == 2; }
    int mudCount() const { return mudCount_; }
    bool mudDone() const { return mudDone_; }
    int menuState() const { return menuState_; }
    bool menuHidden() const { return menuHidden_; }
    bool finishing() const { return finishing_; }
    // Looping effects the scene started and has not stopped yet.
    const std::vector<engine::EffectId>& loops() const { return loopIds_; }
    engine::Vec2 touchPoint() const { return touchPoint_; }

private:
    // A looping effect kept with its id, so it can be stopped at any time.
    struct Loop {
        bool playing = false;
        engine::EffectId id = 0;
    };

    // Building (LegCare.cpp).
    KivImage* picture(const char* file, float x, float y, int z);
    void buildTray();
    void buildBody();
    void buildLeg();
    void buildMenu();
    engine::Vec2 ref(float x, float y) const { return engine::Vec2(x * sx_, y * sy_); }
    float randomIn(float lo, float hi) const;

    // Sounds.
    void startLoop(Loop& loop, const char* file);
    void stopLoop(Loop& loop);
    void stopLoops();
    void startClock();

    // Settings menu and tray (LegCare.cpp).
    bool menuTouchBegan(engine::Vec2 p);
    void pickTool(engine::Vec2 p);
    void hideMenuForTool();
    void showMenuAfterTool();
    void swingHand(float x, float y, float amplitude);
    void popHint(int n);
    void flyAway(KivImage* sprite);
    void wince();
    int hintOf(int tool) const;
    void leave(engine::Scene* next);
    void stopEverything();

    // Phase 0 (LegCareBody.cpp).
    void phaseCheck(bool withSound);
    void tweezersMoved(engine::Vec2 p);
    void tweezersEnded();
    void cutterMoved(engine::Vec2 p);
    void cutterEnded();
    bool broomTouched(engine::Vec2 p);
    void earBudMoved(engine::Vec2 p);
    void earBudEnded();
    void sprayMoved(engine::Vec2 p);
    void sprayEnded();

    // Phase 1 (LegCareLeg.cpp).
    void legTouchBegan(engine::Vec2 p);
    void legPulls(engine::Vec2 p);
    void legTouchEnded();
    void legCheck(bool fromTouchEnd);
    void footScrubberMoved(engine::Vec2 p);
    void sweepLeaves();
    void heelScrubberMoved(engine::Vec2 p);
    void scrubberEnded();
    void thornMoved(engine::Vec2 p);
    void gumMoved(engine::Vec2 p);

    engine::Size winSize_;
    float sx_ = 0, sy_ = 0, s_ = 0;
    int kid_ = 0;

    // Owned by the layer's tree.
    KivImage* background_ = nullptr;
    KivImage* trayIcons_[kTools] = {};
    KivImage* tools_[kTools] = {};
    KivImage* hints_[kHints] = {};
    KivImage* germs_[kGerms] = {};
    KivImage* nails_[kNails] = {};
    KivImage* earDirt_[2] = {};
    KivImage* earHitBox_ = nullptr;
    KivImage* tweezerHitBox_ = nullptr;
    KivImage* cutterHitBox_ = nullptr;
    KivImage* scrubHead_ = nullptr;
    KivImage* plate_ = nullptr;
    KivImage* dust_ = nullptr;
    KivImage* broom_ = nullptr;
    KivImage* hand_ = nullptr;
    KivImage* blackPart_ = nullptr;
    KivImage* blackPartTop_ = nullptr;
    KivImage* leg_ = nullptr;
    KivImage* cleanLeg_ = nullptr;
    KivImage* cracks_ = nullptr;
    KivImage* mud_ = nullptr;
    KivImage* leaves_[kLeaves] = {};
    KivImage* skins_[kThorns] = {};
    KivImage* thorns_[kThorns] = {};
    KivImage* gums_[3] = {};
    KivImage* mudPoints_[kMudPoints] = {};
    KivImage* brush_ = nullptr;
    KivImage* mist_ = nullptr;
    KivParticle* cloud_ = nullptr;
    KivImage* clock_ = nullptr;
    KivImage* clockHand_ = nullptr;
    KivImage* toggle_ = nullptr;
    KivImage* buttons_[6] = {};
    FaceRig face_;
    std::unique_ptr<MudLayer> mudLayer_;
    std::unique_ptr<StillRoom> stillRoom_;  // the room behind the leg once the mud is off

    engine::Vec2 touchPoint_;
    int tool_ = None;
    int phase_ = 0;
    // Germs: 0 on the body, 2 on the plate.
    int germState_[kGerms] = {};
    bool holdingGerm_ = false;
    int heldGerm_ = -1;
    int germsOnPlate_ = 0;
    int germJob_ = 0;  // 0 open, 1 collected at least once, 2 done
    int germsDropped_ = 0;
    bool germBurstShown_ = false;
    engine::Vec2 germHome_;
    bool nailCutting_ = false;
    int nailsCut_ = 0;
    bool nailBurstShown_ = false;
    int nailJob_ = 0;  // 0 open, 1 broom called in, 2 swept
    bool broomUsed_ = false;
    int earAlpha_[2] = {255, 255};
    bool earDone_[2] = {};
    bool sprayDone_ = false;
    Loop spraySound_, scrubSound_, clockSound_, broomSound_;
    std::vector<engine::EffectId> loopIds_;
    int thornState_[kThorns] = {};  // 0 in the skin, 1 grabbed, 2 out
    int thornGrab_ = 0;             // 0 free, 1 pulling, 2 carrying
    bool thornDrag_ = false;
    int thornIndex_ = -1;
    engine::Vec2 thornStart_[kThorns];
    int thornsPulled_ = 0;
    int thornsDone_ = 0;
    bool pullSoundPlayed_ = false;
    bool gumDrag_ = false;
    int gumGrab_ = 0, gumState_ = 0;  // 0 free, 1 pulling, 2 off; the state 6 once thrown
    engine::Vec2 gumStart_;
    int leafState_[kLeaves] = {};
    int leafCounter_ = 0;
    int heelAlpha_ = 255;
    bool heelDone_ = false;
    int mudPointState_[kMudPoints] = {};
    int mudCount_ = 0;
    bool mudDone_ = false;
    engine::Vec2 lastBrush_, currentBrush_;
    int menuState_ = MenuClosed;
    bool menuHidden_ = false;
    // The leg is clean: the clock hands over to the dress-up scene, the menu is shut.
    bool finishing_ = false;
    bool left_ = false;
};
