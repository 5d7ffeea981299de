// The kid's face rig: the chosen kid's back piece and body, and on a face
// layer the separate face parts (ears, face, nose, eye whites, eyeballs,
// eyelids, eyebrows, hair, lips) that blink, follow the finger, flinch at a
// double tap and play the looks.
//
// One rig serves the body wash (HelloWorld), the leg care (LegCare) and the
// dress-up (DressUp). A scene owns one as a plain member and builds it in its
// initialiser; the variant picks the scene's anchor table and its small
// differences (the body wash's winces, the leg care's face layer on z-order 3,
// the dress-up's always-on blink and late first ready flag).
//
// Every timer of the rig (the blink, the hand-over of a look to the rest look,
// the ready flag coming back, the end of the double-tap latch) is scheduled on
// the scene layer under the scene's own forward handler. So the scene's own
// "schedule normalExpression once" and a look's hand-over are one and the same
// pending call (a request while one is pending does not postpone it), and all
// of them are dropped with the scene: nothing fires on a replaced scene. The
// parts are children of the scene's tree; the rig only points at them.
//
// How a scene wires it (HelloWorld shown; LegCare and DressUp alike, DressUp
// naming its latch handler doubletap_back):
//
//   class HelloWorld : public XTLayer {
//       FaceRig face_;
//     public:  // thin forwards, scheduled by name elsewhere in the scene
//       void normalExpression(float = 0) { face_.normalExpression(); }
//       void checkNormalExpression(float = 0) { face_.checkNormalExpression(); }
//       void blinkingEyeExpression(float = 0) { face_.blinkingEyeExpression(); }
//       void hitExpression(float = 0) { face_.hitExpression(); }
//       void happyExpression(float = 0) { face_.happyExpression(); }
//       void confusedExpression(float = 0) { face_.confusedExpression(); }
//       void leftEyeCloseExpression(float = 0) { face_.leftEyeCloseExpression(); }
//       void rightEyeCloseExpression(float = 0) { face_.rightEyeCloseExpression(); }
//       void double_tap_back(float = 0) { face_.doubleTapBack(); }
//   };
//
//   init():  face_.build(this, FaceRig::Variant::HelloWorld, all_character,
//                {&HelloWorld::normalExpression, &HelloWorld::checkNormalExpression,
//                 &HelloWorld::blinkingEyeExpression, &HelloWorld::double_tap_back},
//                [this](KivLayer* faceLayer) { /* leaves 2, 3, 4, 7 */ });
//   xtTouchesMoved: store touch_point (layer space), then face_.followTouch(touch_point)
//   xtTouchesEnded: store touch_point, then face_.releaseTouch()
//   xtDoubleTapGesture: the scene's own work, then face_.doubleTap(touch_point)
//
// Units: window points (the 320 x 480 window), seconds. Game thread only.
#pragma once

#include <array>
#include <functional>
#include <initializer_list>
#include <string>

#include "engine/geometry.h"
#include "engine/handler_key.h"
#include "engine/node.h"

class KivImage;
class KivLayer;

class FaceRig {
public:
    // Which scene the rig is built for: its anchors and its differences.
    enum class Variant { HelloWorld, LegCare, DressUp };

    // The 16 anchors of a kid in a scene (the kid 4 front hair shares Hair).
    enum class Part {
        Body,
        BackPiece,
        Face,
        Nose,
        EarL,
        EarR,
        EyeWhiteL,
        EyeWhiteR,
        EyeballL,
        EyeballR,
        EyelidL,
        EyelidR,
        EyebrowL,
        EyebrowR,
        Hair,
        Lips,
    };
    static constexpr int kPartCount = 16;

    // The scene's forward handlers the rig schedules on the scene layer. Each
    // must forward to the rig operation of the same name (doubleTapBack for
    // the latch handler). One left null is served by the rig under a key of
    // its own (a scene's own schedule of it is then a separate call).
    template <class Scene>
    struct Forwards {
        void (Scene::*normalExpression)(float);
        void (Scene::*checkNormalExpression)(float);
        void (Scene::*blinkingEyeExpression)(float);
        void (Scene::*doubleTapBack)(float);  // double_tap_back, or doubletap_back in DressUp
    };

    FaceRig() = default;
    FaceRig(const FaceRig&) = delete;
    FaceRig& operator=(const FaceRig&) = delete;

    // Builds the rig for kid 1-4 into the scene layer: back piece and body
    // (default z-order), the face layer (z-order 3 in LegCare, else default),
    // then beforeParts(faceLayer) for the scene's own items under the face,
    // then the face parts; sets the flags and starts the blink (every 5 s,
    // first after 0.5 s, 1.0 s in DressUp). Any other kid number is logged
    // and shown as kid 1. Call once.
    template <class Scene>
    void build(Scene* scene, Variant variant, int kid, const Forwards<Scene>& forwards,
               const std::function<void(KivLayer*)>& beforeParts = {}) {
        build(scene, variant, kid, bindForwards(scene, forwards), beforeParts);
    }

    // --- Looks (each sets the ready flag to 0 first, except the rest look) ---
    // Rest look: every part back on its anchor; the ready flag comes back 0.4 s later.
    void normalExpression();
    // Sets the ready flag to 1.
    void checkNormalExpression();
    // Two blinks, then the rest look after 0.8 s. Only while ready, except in
    // DressUp where it always plays.
    void blinkingEyeExpression();
    // Flinch; rest look after 0.4 s.
    void hitExpression();
    // Joy; rest look and ready flag after 0.6 s.
    void happyExpression();
    // Puzzled look; rest look after 1.2 s.
    void confusedExpression();
    // Wince with the right-hand eye shut; rest look after 0.4 s.
    void leftEyeCloseExpression();
    // Wince with the left-hand eye shut, lips mirrored; rest look after 0.8 s.
    void rightEyeCloseExpression();

    // --- Touch -----------------------------------------------------------------
    // Gaze: while ready, the eyeballs go 2 % and the face layer 1 % of the way
    // from their rest points to p (the scene layer's space), at once.
    void followTouch(engine::Vec2 p);
    // While ready, the eyeballs and the face layer go back to their rest points.
    void releaseTouch();
    // The double tap on the face, with the scene's last touch point: ignored
    // while latched or when the point is off the face sprite's box; otherwise
    // latches for 0.6 s and flinches if ready. Returns whether it latched.
    bool doubleTap(engine::Vec2 lastTouchPoint);
    // Clears the double-tap latch (double_tap_back / doubletap_back).
    void doubleTapBack();

    // --- Blink timer -------------------------------------------------------------
    // Restarts the blink every 5 s, the first after firstDelay seconds.
    void startBlinking(float firstDelay);
    void stopBlinking();
    bool isBlinking() const;

    // --- State -------------------------------------------------------------------
    bool isBuilt() const { return host_ != nullptr; }
    Variant variant() const { return variant_; }
    int kid() const { return kid_; }
    // 1 while the face is at rest (may blink, follow, flinch); 0 while a look plays.
    int readyFlag() const { return ready_; }
    // 1 for 0.6 s after a double tap on the face.
    int doubleTapLatch() const { return latch_; }
    // An anchor in window points (scene layer space).
    engine::Vec2 anchor(Part part) const { return anchors_[static_cast<int>(part)]; }
    engine::Vec2 gazeRestL() const { return gazeRestL_; }
    engine::Vec2 gazeRestR() const { return gazeRestR_; }
    engine::Vec2 faceLayerBase() const { return faceLayerBase_; }
    // The window scales: sx, sy and the uniform face scale s = (sx + sy) / 2.
    float sx() const { return sx_; }
    float sy() const { return sy_; }
    float s() const { return s_; }

    // --- Parts (owned by the scene's tree; null before build) ---------------------
    KivImage* body() const { return body_; }
    KivImage* backPiece() const { return backPiece_; }
    KivLayer* faceLayer() const { return faceLayer_; }
    KivImage* face() const { return face_; }
    KivImage* earL() const { return earL_; }
    KivImage* earR() const { return earR_; }
    KivImage* frontHair() const { return frontHair_; }  // kid 4 only, else null
    KivImage* nose() const { return nose_; }
    KivImage* eyeWhiteL() const { return eyeWhiteL_; }
    KivImage* eyeWhiteR() const { return eyeWhiteR_; }
    KivImage* eyeballL() const { return eyeballL_; }
    KivImage* eyeballR() const { return eyeballR_; }
    KivImage* eyelidL() const { return eyelidL_; }
    KivImage* eyelidR() const { return eyelidR_; }
    KivImage* eyebrowL() const { return eyebrowL_; }
    KivImage* eyebrowR() const { return eyebrowR_; }
    KivImage* hair() const { return hair_; }
    KivImage* lips() const { return lips_; }

    // The anchor table of a kid in a scene, in reference units (768 x 1024).
    static std::array<engine::Vec2, kPartCount> referenceAnchors(Variant variant, int kid);

    // One scheduled handler of the scene: its key and the call.
    struct Handler {
        engine::HandlerKey key;
        std::function<void(float)> call;
    };
    struct BoundForwards {
        Handler normalExpression, checkNormalExpression, blinkingEyeExpression, doubleTapBack;
    };

private:
    template <class Scene>
    static BoundForwards bindForwards(Scene* scene, const Forwards<Scene>& f) {
        auto bind = [scene](void (Scene::*m)(float)) {
            if (!m) return Handler{};  // left out: the rig serves it itself
            return Handler{engine::HandlerKey::of(m), [scene, m](float dt) { (scene->*m)(dt); }};
        };
        return {bind(f.normalExpression), bind(f.checkNormalExpression), bind(f.blinkingEyeExpression),
                bind(f.doubleTapBack)};
    }
    void build(engine::Node* scene, Variant variant, int kid, BoundForwards forwards,
               const std::function<void(KivLayer*)>& beforeParts);
    void addParts();

    // Building blocks of the looks.
    engine::Vec2 at(Part part, float dx = 0, float dy = 0) const { return anchor(part) + engine::Vec2(dx, dy); }
    // normalExpression once after delay; a hand-over already pending keeps its time.
    void handOver(float delay);
    void scheduleCheck(float delay);
    void scaleFace(float duration, float x, float y);
    void hairTo(float duration, engine::Vec2 offset);
    void earsTo(float duration, engine::Vec2 offset);
    void eyeballsHome(float duration);
    // The kid's picture of a frame pattern ("char%d_lips_%d.png", 14 gives "char2_lips_14.png").
    std::string frameName(const char* pattern, int frame) const;
    void playFrames(KivImage* part, const char* pattern, std::initializer_list<int> frames, float each);
    void showBrow(KivImage* brow, const char* pattern, int frame);
    static void jump(KivImage* part, float duration, engine::Vec2 target, float height, int jumps);

    engine::Node* host_ = nullptr;  // the scene layer; the rig lives inside it
    BoundForwards forwards_;
    Variant variant_ = Variant::LegCare;
    int kid_ = 0;
    int ready_ = 0;
    int latch_ = 0;
    float sx_ = 0, sy_ = 0, s_ = 0;
    std::array<engine::Vec2, kPartCount> anchors_{};
    engine::Vec2 gazeRestL_, gazeRestR_, faceLayerBase_;

    // Frame name patterns of the animated parts, kid number then frame number.
    static constexpr const char* kEyelidL = "char%d_eyeani_L_%d.png";
    static constexpr const char* kEyelidR = "char%d_eyeani_R_%d.png";
    static constexpr const char* kEyebrowL = "char%d_eyebrow_L_%d.png";
    static constexpr const char* kEyebrowR = "char%d_eyebrow_R_%d.png";
    static constexpr const char* kLips = "char%d_lips_%d.png";

    KivImage* body_ = nullptr;
    KivImage* backPiece_ = nullptr;
    KivLayer* faceLayer_ = nullptr;
    KivImage* face_ = nullptr;
    KivImage* earL_ = nullptr;
    KivImage* earR_ = nullptr;
    KivImage* frontHair_ = nullptr;
    KivImage* nose_ = nullptr;
    KivImage* eyeWhiteL_ = nullptr;
    KivImage* eyeWhiteR_ = nullptr;
    KivImage* eyeballL_ = nullptr;
    KivImage* eyeballR_ = nullptr;
    KivImage* eyelidL_ = nullptr;
    KivImage* eyelidR_ = nullptr;
    KivImage* eyebrowL_ = nullptr;
    KivImage* eyebrowR_ = nullptr;
    KivImage* hair_ = nullptr;
    KivImage* lips_ = nullptr;
};
