// The body-wash scene: the chosen kid trapped in a random obstacle (barrel,
// brick wall, block of ice or ice mask), freed with three held hammer blows,
// splashed with mud and then washed: undressing, thorns, leaves, broom, soap,
// shower, towel, teeth, shampoo, new shorts and a hat.
//
// The scene holds its whole play state as plain integer fields and plain
// references to the nodes of its tree (the tree owns them). Timed behaviour is
// handlers scheduled by name and action sequences ending in call-backs.
//
// Layout is on the 768 x 1024 reference canvas: a reference point (X, Y) is
// placed at (X sx, Y sy) with sx = W / 768, sy = H / 1024 (W x H the window);
// "fitted" is scale (sx, sy), s = (sx + sy) / 2. The random draws (obstacle,
// drop, bubble and foam places) come from the game's one seeded source.
//
// Leaving the scene by any way stops the loops it started (by id) and every
// timer; nothing of it fires afterwards. Game thread only.
//
// Sources, by topic: HelloWorld.cpp (set-up and the shared helpers),
// HelloWorldFlow.cpp (opening, hints, rewards, the face), HelloWorldTouch.cpp
// (touch dispatch, settings menu, leaving), HelloWorldObstacle.cpp (obstacle,
// mud reveal, undressing), HelloWorldThorns.cpp (thorns, leaves, broom),
// HelloWorldWash.cpp (soap, shower, towel), HelloWorldTeeth.cpp (teeth, water
// glass, shampoo), HelloWorldWardrobes.cpp (shorts and hats); their shared
// tables are in HelloWorldPlaces.h.
#pragma once

#include "engine/audio_backend.h"
#include "engine/geometry.h"
#include "kit/KivCover.h"
#include "kit/XTLayer.h"
#include "scenes/face/FaceRig.h"

namespace engine {
class Scene;
}
class KivImage;
class KivLayer;
class KivParticle;

class HelloWorld : public XTLayer {
public:
    static constexpr int kGerms = 14;
    static constexpr int kLice = 4;
    static constexpr int kLeaves = 7;
    static constexpr int kThorns = 10;
    static constexpr int kDrops = 14;
    static constexpr int kBubbles = 80;
    static constexpr int kToothFoam = 49;
    static constexpr int kToolIcons = 6;
    static constexpr int kMaxPieces = 7;
    static constexpr int kTiles = 10;
    static constexpr int kObstacleHints = 3;
    static constexpr int kTaskHints = 7;

    // Obstacle kinds (obstacle_kind).
    enum Obstacle : int { Barrel = 1, BrickWall = 2, IceBlock = 3, IceMask = 4 };
    // What the current touch drags (active_tool).
    enum Tool : int {
        NoTool = 0,
        HammerTool = 1,
        ShowerTool = 2,
        ShortsTool = 3,
        TowelTool = 4,
        CombTool = 5,
        SoapTool = 6,
        BrushTool = 7,
        ShampooTool = 8,
        ShirtTool = 9,
        TrousersTool = 10,
        GlassTool = 11,
        GlassPouring = 50,
    };
    // scene_mode.
    enum Mode : int { ObstaclePhase = 0, FreePlay = 1, WardrobeOpen = 2, ToolJustPicked = 3 };
    // menu_state.
    enum MenuState : int { MenuClosing = -1, MenuClosed = 0, MenuOpen = 1, MenuOpening = 2 };

    // One sound the scene starts and must be able to stop by its own id.
    struct SoundLoop {
        int playing = 0;
        engine::EffectId id = 0;
    };

    static engine::Scene* scene();
    static HelloWorld* create();

    const char* className() const override { return "HelloWorld"; }
    bool init();
    ~HelloWorld() override;

    void keyBackClicked() override;
    using XTLayer::xtTouchesBegan;
    using XTLayer::xtTouchesEnded;
    using XTLayer::xtTouchesMoved;
    void xtTouchesBegan(const engine::TouchSet& touches) override;
    void xtTouchesMoved(const engine::TouchSet& touches) override;
    void xtTouchesEnded(const engine::TouchSet& touches) override;
    void xtDoubleTapGesture(engine::Vec2 point) override;
    // Leaving by any way: the scene's own loops stop here, by id.
    void onExit() override;

    void ScaleMyViewTopAds();
    void ScaleMyViewBottomAds();
    // While a wardrobe stands open over the whole window, only it and what
    // lies over it are drawn: the bathroom under it cannot show.
    void visit(engine::Renderer& renderer, const engine::Mat4& parentModelView) override;
    // Off: everything is drawn under an open wardrobe too (to check the cover against).
    bool wardrobe_covers = true;
    // The pictures drawn before the mud splash take it as their cover.
    void coverUnderSplash();
    KivPictureCover splash_cover;

    // --- Opening, flow, hints and rewards -----------------------------------
    void entry_action(float dt);
    void hint_effect(float dt);
    void hint_effect1(float dt);
    void hint_effect2(float dt);
    void hint_effect3(float dt);
    void hint_end(float dt);
    void remove_sound(float dt);
    void indicator_dis(float dt);
    void phase_back(float dt);
    void star_particle();
    void wall_particle();
    // A sparkle at (x, y) in window points.
    void dress_up_particle(float x, float y);

    // --- Settings menu -------------------------------------------------------
    void menu_endaction(float dt);

    // --- Obstacle, mud reveal, undressing ----------------------------------
    void barel_effect(float dt);
    void barel_effect1(float dt);
    void barel_effect2(float dt);
    void barel_effect3(float dt);
    void hammer_sound_effect();
    void hammer_change(float dt);
    void mud_effect(float dt);
    void mud_effect1(float dt);
    void button_enable(float dt);

    // --- Thorns, leaves, broom ----------------------------------------------
    void thorn_effect(float dt);
    void tree_checker(float dt);
    void jadu_effect(float dt);

    // --- Soap, shower, towel, teeth, shampoo --------------------------------
    void water_anim();
    void drop_effect(float dt);
    void particle_checker_towel(float dt);
    void teeth_effect(float dt);
    void water_sound(float dt);
    void brush_end_effect(float dt);
    void water_splite(float dt);
    void splite_sound(float dt);

    // --- Wardrobes -----------------------------------------------------------
    void set_short_back(float dt);
    void set_cap_back(float dt);
    void set_short_to_orignal(float dt);
    void set_cap_to_orignal(float dt);

    // --- The kid's face (forwards to the face rig) -------------------------
    void normalExpression(float dt);
    void checkNormalExpression(float dt);
    void blinkingEyeExpression(float dt);
    void hitExpression(float dt);
    void happyExpression(float dt);
    void confusedExpression(float dt);
    void leftEyeCloseExpression(float dt);
    void rightEyeCloseExpression(float dt);
    void double_tap_back(float dt);
    // 1 while the face is at rest (it may blink, follow the finger, flinch).
    int faceReady() const;
    int doubleTapLatch() const;
    // The face sprite and the lips (the rig's).
    KivImage* faceSprite() const;
    KivImage* lipsSprite() const;
    FaceRig& faceRig() { return face_; }
    const FaceRig& faceRig() const { return face_; }

    // --- Helpers shared by the handlers of both halves ---------------------
    float sx() const { return sx_; }
    float sy() const { return sy_; }
    float s() const { return s_; }
    // A reference point in window points.
    engine::Vec2 ref(float x, float y) const { return engine::Vec2(x * sx_, y * sy_); }
    // Scale (sx, sy) times k.
    void fit(KivImage* image, float k = 1.0f) const;
    // A picture at a reference point, fitted, added with the z-order.
    KivImage* addFitted(engine::Node* parent, const char* file, float x, float y, int z = 0);
    // Shows the arrow at a reference point and sways it by +/- swing window points.
    void placeArrow(float x, float y, float swing = 20.0f);
    // Restarts the arrow's sway around where it stands.
    void swayArrow(float swing = 20.0f);
    // Starts a sound remembered in loop (stopping the one it held first).
    void playTracked(SoundLoop& loop, const char* file, bool looping);
    void stopTracked(SoundLoop& loop);
    // Stops every sound of the scene's own that may still play, by id.
    void stopOwnLoops();
    // Both clothes in the basket.
    bool clothesOff() const { return shirt_removed == 1 && trousers_removed == 1; }
    int pieceCount() const { return piece_count; }

    // ======================= State record ====================================
    int obstacle_kind = 0;
    int kid = 0;
    int active_tool = 0;
    int scene_mode = 0;
    int menu_state = 0;
    int plate_away = 0;
    int hammer_hit_state = 0;
    int hammer_on_obstacle = 0;
    int break_stage = 0;
    int hammer_done = 0;
    int obstacle_cleared = 0;
    int hammer_swinging = 0;
    int clothes_enabled = 0;
    int shirt_removed = 0;
    int trousers_removed = 0;
    int clothes_done = 0;
    int thorn_state[kThorns] = {};
    int thorn_grab = 0;
    int grabbed_thorn = -1;
    int thorn_drag = 0;
    engine::Vec2 grab_point[kThorns];
    float min_drag_y = 0.0f;
    int thorns_pulled = 0;
    int thorns_dropped = 0;
    int leaves_removed = 0;
    int combing = 0;
    int hair_state = 0;
    int broom_used = 0;
    int soap_count = 0;
    int bubbles_washed = 0;
    int bubble_washed[kBubbles] = {};
    int body_mud_alpha = 255;
    int legs_mud_alpha = 255;
    int shower_timers_started = 0;
    int drops_dried = 0;
    int drops_star_given = 0;
    int brush_hit = 0;
    int brush_count = 0;
    int rinsed = 0;
    int teeth_clean = 0;
    int glass_offered = 0;
    int glass_used = 0;
    int lice_state[kLice] = {};
    int shampoo_enabled = 0;
    int hats_done = 0;
    int hat_picked = 0;
    int shorts_picked = 1;
    int shorts_opened = 0;
    int shorts_closed_empty = 0;
    int tool_hint_shown = 0;
    int hint_step = 0;
    int star_thorns = 0;
    int star_hair = 0;
    int star_teeth = 0;
    int star_clean = 0;
    int menu_hidden_for_drag = 0;
    // Looping (and stopped-by-id) sounds of the scene.
    SoundLoop comb_sound, towel_sound, soap_sound, brush_sound, shower_sound, spray_sound, thorn_sound,
        hammer_sound, broom_sound, careful_sound;
    engine::Vec2 touch_point;
    int piece_count = 0;  // pieces the obstacle breaks into (6 or 7)

    // ======================= Nodes (owned by the tree) =======================
    KivImage* background = nullptr;
    // Tool icons top to bottom: shorts, towel, comb, soap, toothbrush, shampoo.
    KivImage* tool_icons[kToolIcons] = {};
    // Obstacle.
    KivImage* obstacle_back = nullptr;  // barrel only
    KivImage* obstacle_front = nullptr;
    KivImage* obstacle_pieces[kMaxPieces] = {};
    // The kid: the face layer is the rig's; these are the scene's items on it.
    KivLayer* face_layer = nullptr;
    KivImage* shorts_worn = nullptr;
    KivImage* germs[kGerms] = {};
    KivImage* lice[kLice] = {};
    KivImage* lice_foam[kLice] = {};
    KivImage* lower_mud = nullptr;
    KivImage* thorns[kThorns] = {};
    KivImage* thorn_skins[kThorns] = {};
    KivImage* thorn_falls[kThorns] = {};  // pulled-out thorns on the scene
    KivImage* shirt = nullptr;
    KivImage* trousers = nullptr;
    KivImage* shirt_mud = nullptr;
    KivImage* trousers_mud = nullptr;
    KivImage* body_mud = nullptr;
    KivImage* leaves[kLeaves] = {};
    KivImage* leaf_falls[kLeaves] = {};  // combed-out leaves on the scene
    KivImage* drops[kDrops] = {};
    KivImage* bubbles[kBubbles] = {};
    KivImage* hat = nullptr;
    // Tools and props.
    KivImage* shower_body = nullptr;
    KivImage* shower_handle = nullptr;
    KivImage* shower_water = nullptr;
    KivImage* mud_splash = nullptr;
    KivImage* towel = nullptr;
    KivImage* comb = nullptr;
    KivImage* soap = nullptr;
    KivImage* toothbrush = nullptr;
    KivImage* shampoo_bottle = nullptr;
    KivImage* basket_back = nullptr;
    KivImage* basket_front = nullptr;
    KivImage* hammer_plate = nullptr;
    KivImage* hammer_button = nullptr;
    KivImage* hammer = nullptr;
    KivImage* hammer_probe = nullptr;
    KivImage* glass_plate = nullptr;
    KivImage* water_glass = nullptr;
    KivImage* broom = nullptr;
    KivImage* dustpan = nullptr;
    KivImage* bad_teeth = nullptr;
    KivImage* spit = nullptr;
    KivImage* tooth_foam[kToothFoam] = {};
    KivParticle* spray_particles = nullptr;
    KivImage* spray_cloud = nullptr;
    KivImage* arrow = nullptr;
    // Wardrobes.
    KivLayer* shorts_wardrobe = nullptr;
    KivImage* shorts_wardrobe_bg = nullptr;
    KivImage* shorts_tiles[kTiles] = {};
    KivImage* shorts_close = nullptr;
    KivLayer* hat_wardrobe = nullptr;
    KivImage* hat_wardrobe_bg = nullptr;
    KivImage* hat_tiles[kTiles] = {};
    KivImage* hat_close = nullptr;
    // Settings menu.
    KivImage* settings_button = nullptr;
    KivImage* home_button = nullptr;
    KivImage* kids_button = nullptr;
    KivImage* sound_button = nullptr;
    KivImage* legcare_button = nullptr;
    // Hints.
    KivImage* obstacle_hints[kObstacleHints] = {};
    KivImage* task_hints[kTaskHints] = {};

private:
    void buildObstacle();
    void buildDirt();
    void buildTools();
    void buildWardrobe(KivLayer*& layer, KivImage*& bg, KivImage* (&tiles)[kTiles], KivImage*& close,
                       const char* pattern, const float (&ys)[5], float closeY);
    void buildMenu();
    void recordTouch(const engine::TouchSet& touches);
    // Leaves the scene for another one (home, kids, leg care).
    void leaveWith(engine::Scene* next, KivImage* button);
    void touchMenu();
    void pickTool();
    void hammerMoved();
    void hammerReleased();
    void clothesMoved();
    void clothesReleased();
    void arrowOnRelease();
    void toolHintRelease();

    // --- Second half: touch steps filled in with their tools ----------------
    void thornsBegan();
    void broomBegan();
    void glassBegan();
    void shortsWardrobeOpen();
    void shortsWardrobeTouch();
    void hatWardrobeTouch();
    void glassWithdraw();
    void toolMoved();
    void thornPull();
    void thornRelease();
    void broomArrival();
    void liceSprayedCheck();
    void glassOfferOrReset();
    void toolReleased();

    float sx_ = 0, sy_ = 0, s_ = 0;
    FaceRig face_;

    // --- Second half: the tools' own helpers and fields ---------------------
    void loopOn(SoundLoop& loop, const char* file);  // starts the loop unless it plays
    // Shows a dragged tool with its picture at the touch point.
    void showTool(KivImage* tool, const char* file);
    static void reorder(engine::Node* node, int z);
    // Moves (and turns, at random) a node to a random reference point of the box.
    void fallTo(KivImage* node, float x0, float x1, float y0, float y1, float duration, int z, bool turn);
    void hideBubbles();
    void hideToothFoam(int count);  // the first count particles
    void hideMenuButtons();
    void stretchThorn(int k, int d);
    void combMoved();
    void soapMoved();
    void showerMoved();
    void towelMoved();
    void brushMoved();
    void shampooMoved();
    void glassMoved();
    void openWardrobe(KivLayer* layer, KivImage* (&tiles)[kTiles], bool hats);
    void closeWardrobe(KivLayer* layer);
    void resetTiles(KivImage* (&tiles)[kTiles], bool hats);
    // The tile under the touch point, 0 to 9, or -1.
    int tileAt(KivImage* const (&tiles)[kTiles]) const;

public:
    // A touch the system takes away (the game sent to the background mid-drag)
    // ends like a lift: the tool is put back and its loop stops.
    void touchesCancelled(const engine::TouchSet& touches) override;

    // 1 once the soap was released since the shower was last released (then
    // "Shower Please.m4a" was said, when there had been more than 10 strokes).
    int shower_requested = 0;
    // 1 while a bubble's pulse runs: the soap starts one per bubble.
    int bubble_pulsing[kBubbles] = {};
    // Where each drop was set up (window points), known from the first run.
    engine::Vec2 drop_home[kDrops];
    int drop_homes_known = 0;
    // 1 from the hat wardrobe's opening until its reset.
    int hat_wardrobe_shown = 0;
};
