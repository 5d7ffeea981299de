// The dress-up scene: the chosen kid in the middle, seven category tabs that
// fly in along the left edge, and for the tapped category a strip of clothing
// buttons sliding in from the right. An item button dresses the kid with that
// piece (a sparkle and a chime); the strip's first real button takes the piece
// off. A gear opens a small settings menu (title screen, kid select, back to
// the leg care, sound on/off); the paint button saves a snapshot of the
// dressed kid for the design scene and opens it.
//
// Layout on the 768 x 1024 reference canvas: (X, Y) is (sx X, sy Y) with
// sx = W / 768, sy = H / 1024, and s = (sx + sy) / 2. Game thread only.
#pragma once

#include <array>
#include <string>

#include "engine/geometry.h"
#include "engine/image.h"
#include "kit/XTLayer.h"
#include "scenes/face/FaceRig.h"

namespace engine {
class Menu;
class Scene;
}  // namespace engine
class KivButtonImage;
class KivImage;
class KivParticle;
class KivScroll;

class DressUp : public XTLayer {
public:
    // Categories c = 1 to 7: shirts, pants, socks, shoes, caps, goggles, lockets.
    static constexpr int kCategories = 7;
    static constexpr int kItems = 10;
    // Spacer, remove button, ten items.
    static constexpr int kStripButtons = kItems + 2;
    static constexpr int kSpacerTag = 1100;
    static constexpr int itemTag(int category, int item) { return 1000 + 10 * (category - 1) + item; }
    static constexpr int removeTag(int category) { return 1499 + category; }

    // Settings menu states.
    static constexpr int kClosed = 0, kOpening = 2, kOpen = 1, kClosing = -1;

    // The snapshot of the dressed kid, in the writable folder, for the design scene.
    static constexpr const char* kSnapshotFile = "Image_Save.png";

    static engine::Scene* scene();
    static DressUp* create();

    const char* className() const override { return "DressUp"; }
    bool init();

    // Flies the tabs in; once, 0.5 s after the scene is built.
    void button_entry(float dt);

    void ScaleMyViewTopAds();
    void ScaleMyViewBottomAds();

    // --- Touches (through the gesture layer) -----------------------------------
    using XTLayer::xtTouchesBegan;
    using XTLayer::xtTouchesEnded;
    using XTLayer::xtTouchesMoved;
    // The settings menu, then the tabs.
    void xtTouchesBegan(const engine::TouchSet& touches) override;
    // The face follows the finger, and comes back on release.
    void xtTouchesMoved(const engine::TouchSet& touches) override;
    void xtTouchesEnded(const engine::TouchSet& touches) override;
    // A double tap on the face makes the kid flinch.
    void xtDoubleTapGesture(engine::Vec2 position) override;
    // Straight to the character select, no transition.
    void keyBackClicked() override;

    // --- Handlers --------------------------------------------------------------
    // Every strip button: puts a garment on, takes one off, or (the spacer) logs.
    void set_dress(KivButtonImage* button);
    // The paint button: snapshot, then the design scene at once.
    void method_paint();
    // Brings the current category's strip in / sends it away.
    void scrollmenu_effect();
    void scrollmenu_effect1();
    // 1.0 s after a strip was sent away: every strip back to scale 1, and
    // every strip but the current one back to its start.
    void set_scale_back(float dt);
    void reset_menu(float dt);
    // 1.1 s after a tab tap: tabs take taps again.
    void check_menu(float dt);
    // 0.3 s after a garment change: the next change sounds again.
    void sound_reset(float dt);
    // 1.0 s after the gear opened or closed the menu.
    void menu_endaction(float dt);
    // Clears the face's double-tap latch, 0.6 s after a double tap.
    void doubletap_back(float = 0) { face_.doubleTapBack(); }
    // A new sparkle, the current one; the caller places it.
    void dress_up_particle();

    // --- The face's looks (the rig schedules these by name) ---------------------
    void normalExpression(float = 0) { face_.normalExpression(); }
    void checkNormalExpression(float = 0) { face_.checkNormalExpression(); }
    void blinkingEyeExpression(float = 0) { face_.blinkingEyeExpression(); }
    void hitExpression(float = 0) { face_.hitExpression(); }

    // Renders the running scene into a window-sized picture and stores it as
    // kSnapshotFile, upright and without alpha, atomically, on a worker
    // thread (engine/background_write.h); the texture cache forgets the
    // previous snapshot. False when no picture could be taken; a write that
    // fails is logged when the game thread collects it (the next frame).
    bool saveSnapshot();
    // Full path of the snapshot file.
    static std::string snapshotPath();

    // --- What the screen shows and its state (for tests and tools) -----------
    int kid() const { return kid_; }
    int currentCategory() const { return currentCategory_; }
    bool tabLock() const { return tabLock_; }
    int settingsState() const { return settingsState_; }
    int changeSoundLock() const { return changeSoundLock_; }
    const FaceRig& face() const { return face_; }
    engine::Vec2 lastTouch() const { return touchPoint_; }
    KivScroll* strip(int category) const { return strips_[category - 1]; }
    KivImage* tab(int category) const { return tabs_[category - 1]; }
    KivImage* garment(int category) const { return garments_[category - 1]; }
    // index 0 the spacer, 1 the remove button, 2 to 11 the items 1 to 10.
    KivButtonImage* stripButton(int category, int index) const { return buttons_[category - 1][index]; }
    KivImage* gear() const { return gear_; }
    KivImage* homeButton() const { return home_; }
    KivImage* kidsButton() const { return kids_; }
    KivImage* backButton() const { return back_; }
    KivImage* soundButton() const { return sound_; }
    engine::Menu* paintMenu() const { return paintMenu_; }
    KivParticle* sparkle() const { return sparkle_; }

    // Reference-canvas point in window points.
    engine::Vec2 at(float x, float y) const { return engine::Vec2(sx_ * x, sy_ * y); }

private:
    KivImage* fittedImage(const char* file, float x, float y);
    void buildStrip(int category);
    void toggleSettings();
    // home, kids, back: leave with the tile transition.
    void leaveBy(KivImage* button, engine::Scene* next);
    void toggleSound();
    void tapTab(int category);
    void sparkleAt(int category);

    float sx_ = 0, sy_ = 0, s_ = 0;
    int kid_ = 1;
    int currentCategory_ = -1;
    bool tabLock_ = false;
    int settingsState_ = kClosed;
    int changeSoundLock_ = 0;
    engine::Vec2 touchPoint_;
    // The picture saveSnapshot took last, for the design scene it opens.
    engine::Image snapshot_;

    // The kid: back piece, body and face parts (owned by the layer's tree).
    FaceRig face_;
    // Owned by the layer's tree.
    std::array<KivScroll*, kCategories> strips_{};
    std::array<KivImage*, kCategories> tabs_{};
    std::array<KivImage*, kCategories> garments_{};
    std::array<std::array<KivButtonImage*, kStripButtons>, kCategories> buttons_{};
    KivImage* gear_ = nullptr;
    KivImage* home_ = nullptr;
    KivImage* kids_ = nullptr;
    KivImage* back_ = nullptr;
    KivImage* sound_ = nullptr;
    engine::Menu* paintMenu_ = nullptr;
    KivParticle* sparkle_ = nullptr;
};
