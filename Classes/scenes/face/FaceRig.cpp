/*
 * Puts a kid together from separate pictures and plays facial looks on them. build scales a table
 * of reference anchors to the window, adds the back piece and body to the scene and the face parts
 * to a layer of their own, and starts the blink timer. Every look but the resting one clears
 * ready_, moves parts around their fixed anchors and schedules the resting look, which in turn has
 * ready_ set again 0.4 s later. While ready_ is 1 the face follows the finger and a double tap
 * makes it flinch. Delayed calls go through the host node, and until build has set that node the
 * looks and touch methods do nothing.
 */
#include "scenes/face/FaceRig.h"

#include <string>

#include "engine/director.h"
#include "engine/log.h"
#include "kit/KivActions.h"
#include "kit/KivArray.h"
#include "kit/KivEasings.h"
#include "kit/KivFrameAnimation.h"
#include "kit/KivImage.h"
#include "kit/KivLayer.h"
#include "kit/KivString.h"

using engine::Vec2;
using Part = FaceRig::Part;
using Variant = FaceRig::Variant;

namespace {

constexpr float kBlinkInterval = 5.0f;  // seconds between blinks
constexpr float kLatchTime = 0.6f;      // seconds a double tap keeps the latch
// The shares apply to the finger's distance from the rest point: at 300 points an eyeball moves
// 300 * 0.02 = 6 points.
constexpr float kGazeEyes = 0.02f;      // share of the way to the finger
constexpr float kGazeFace = 0.01f;

// The enumerator value is the slot in the anchor arrays, so it has to stay below kPartCount.
constexpr int index(Part part) { return static_cast<int>(part); }

// The leg-care table: the one the other two scenes are told as changes of.
std::array<Vec2, FaceRig::kPartCount> legCareAnchors(int kid) {
    // Indexes the four-entry tables unchecked; referenceAnchors has already forced kid into 1 to
    // 4.
    const int k = kid - 1;
    constexpr float earY[4] = {663, 663, 673, 673};
    constexpr Vec2 eyeWhiteL[4] = {{384, 686}, {380, 686}, {384, 686}, {384, 690}};
    constexpr Vec2 eyeWhiteR[4] = {{505, 686}, {501, 686}, {505, 686}, {504, 691}};
    constexpr Vec2 eyeballL[4] = {{383, 689}, {381, 689}, {384, 687}, {383, 689}};
    constexpr Vec2 eyeballR[4] = {{506, 689}, {504, 689}, {506, 689}, {505, 689}};
    constexpr Vec2 eyelidL[4] = {{382, 696}, {382, 694}, {382, 694}, {384, 694}};
    constexpr Vec2 eyelidR[4] = {{505, 694}, {505, 694}, {503, 694}, {504, 688}};
    constexpr float eyebrowRX[4] = {515, 515, 515, 514};
    constexpr Vec2 hair[4] = {{443, 750}, {445, 765}, {438, 756}, {440, 775}};

    std::array<Vec2, FaceRig::kPartCount> a{};
    a[index(Part::Body)] = {448, 335};
    a[index(Part::BackPiece)] = {380, 500};
    a[index(Part::Face)] = {448, 686};
    a[index(Part::Nose)] = {440, 640};
    a[index(Part::EarL)] = {334, earY[k]};
    a[index(Part::EarR)] = {558, earY[k]};
    a[index(Part::EyeWhiteL)] = eyeWhiteL[k];
    a[index(Part::EyeWhiteR)] = eyeWhiteR[k];
    a[index(Part::EyeballL)] = eyeballL[k];
    a[index(Part::EyeballR)] = eyeballR[k];
    a[index(Part::EyelidL)] = eyelidL[k];
    a[index(Part::EyelidR)] = eyelidR[k];
    a[index(Part::EyebrowL)] = {377, 730};
    a[index(Part::EyebrowR)] = {eyebrowRX[k], 730};
    a[index(Part::Hair)] = hair[k];
    a[index(Part::Lips)] = {443, 600};
    return a;
}

// The offsets that differ between the body wash's winces and everybody else's.
struct WinceValues {
    // The ending Left or Right names the wince, not the side of the face: earsLeft moves both ears
    // in leftEyeCloseExpression, and browLRight is the L brow in rightEyeCloseExpression.
    Vec2 earsLeft, lipsLeft, noseLeft, eyeWhiteLLeft, eyelidRLeft, browRLeft;
    Vec2 earsRight, lipsRight, browLRight, browRRight;
};

// The initialisers are positional, six offsets for the left wince and then four for the right.
// Reordering the fields of WinceValues without reordering both lists would still compile and hand
// offsets to the wrong parts.
WinceValues winceValues(Variant variant) {
    if (variant == Variant::HelloWorld) {
        return {{0, -5}, {0, -2}, {0, -1}, {0, -5}, {0, -10}, {-2, -3},
                {0, -10}, {0, -2}, {1, -3}, {0, 2}};
    }
    return {{0, 0}, {0, -3}, {0, -2}, {0, 0}, {0, -2}, {-10, -3},
            {0, 0}, {0, -3}, {5, -3}, {0, 5}};
}

// The pattern with its "%d" replaced by n ("char%d_face.png", 2 gives "char2_face.png").
std::string numbered(std::string pattern, int n) {
    // Only the first "%d" is replaced, which lets frameName fill a pattern with two of them in two
    // passes. A pattern without one comes back unchanged.
    const std::size_t at = pattern.find("%d");
    if (at != std::string::npos) pattern.replace(at, 2, std::to_string(n));
    return pattern;
}

// Stretches each axis by its own factor, as the anchors are, so a part keeps its share of the
// reference canvas even when the window has other proportions.
void fit(KivImage* part, float sx, float sy) {
    part->applyScaleX(sx);
    part->applyScaleY(sy);
}

}  // namespace

// Answers in reference-canvas points; build does the scaling to the window. It starts from the
// leg-care table and overwrites the entries that differ, and a kid outside 1 to 4 gets the anchors
// of kid 1.
std::array<Vec2, FaceRig::kPartCount> FaceRig::referenceAnchors(Variant variant, int kid) {
    if (kid < 1 || kid > 4) kid = 1;
    std::array<Vec2, kPartCount> a = legCareAnchors(kid);
    auto set = [&a](Part part, float x, float y) { a[index(part)] = {x, y}; };
    switch (variant) {
    case Variant::LegCare:
        break;
    case Variant::HelloWorld:
        // The last branch stands for kid 4 alone, because the check at the top leaves only 1 to 4.
        if (kid == 1) {
            set(Part::EyeballL, 383, 687);
            set(Part::EyelidL, 382, 694);
        } else if (kid == 2) {
            set(Part::EyelidL, 384, 694);
        } else if (kid == 3) {
            set(Part::EyeballR, 510, 689);
            set(Part::EyeWhiteR, 510, 686);
            set(Part::EyelidR, 507, 693);
        } else {
            set(Part::EyeballR, 504, 689);
        }
        break;
    case Variant::DressUp:
        // The shift has to come before the set calls, whose values are final positions with the 40
        // already taken off. Kid 1's left eyeball goes from 383 to 343 here, and the set below
        // then only lowers its y from 689 to 686.
        for (Vec2& p : a) p.x -= 40;
        set(Part::BackPiece, kid == 1 ? 355.0f : 380.0f, 500);
        // Kid 4 has no branch and keeps the shifted table, for example hair at x 440 - 40 = 400.
        if (kid == 1) {
            set(Part::EyeballL, 343, 686);
            set(Part::EyelidL, 342, 694);
        } else if (kid == 2) {
            set(Part::EyelidL, 343, 694);
        } else if (kid == 3) {
            set(Part::EarR, 508, 673);
            set(Part::EyeWhiteR, 469, 686);
            set(Part::EyelidR, 465, 694);
            set(Part::Hair, 398, 760);
        }
        break;
    }
    return a;
}

// --- Building ------------------------------------------------------------------

void FaceRig::build(engine::Node* scene, Variant variant, int kid, BoundForwards forwards,
                    const std::function<void(KivLayer*)>& beforeParts) {
    // A set host_ doubles as the sign that the rig is built, so a second call leaves the first
    // face as it is.
    if (!scene || host_) {
        engine::logWarning("FaceRig: %s", scene ? "built twice, the second build is ignored" : "no scene to build in");
        return;
    }
    // referenceAnchors corrects only its own copy of kid. The file names and the kBackPiece index
    // below use this one, so it needs the same check.
    if (kid < 1 || kid > 4) {
        engine::logWarning("FaceRig: kid %d is not one of 1 to 4; kid 1 is shown", kid);
        kid = 1;
    }
    host_ = scene;
    variant_ = variant;
    kid_ = kid;
    forwards_ = std::move(forwards);
    // A forward the scene left out is served by the rig itself under a name of its own.
    auto own = [](Handler& h, const char* name, std::function<void(float)> call) {
        // A handler needs both its key and its call; one with either missing is replaced as a
        // whole. The replacements below capture this, so the rig has to stay at its address for as
        // long as the host may fire them.
        if (h.key.empty() || !h.call) h = Handler{engine::HandlerKey::named(name), std::move(call)};
    };
    own(forwards_.normalExpression, "FaceRig.normalExpression", [this](float) { normalExpression(); });
    own(forwards_.checkNormalExpression, "FaceRig.checkNormalExpression", [this](float) { checkNormalExpression(); });
    own(forwards_.blinkingEyeExpression, "FaceRig.blinkingEyeExpression", [this](float) { blinkingEyeExpression(); });
    own(forwards_.doubleTapBack, "FaceRig.doubleTapBack", [this](float) { doubleTapBack(); });

    const engine::Size win = engine::Director::shared().winSize();
    // On a 1536 x 2048 window both factors are 2, and the face anchor (448, 686) becomes (896,
    // 1372). The mean s_ is for parts that must scale evenly on both axes.
    sx_ = win.width / 768;
    sy_ = win.height / 1024;
    s_ = (sx_ + sy_) / 2;
    const std::array<Vec2, kPartCount> ref = referenceAnchors(variant, kid);
    for (int i = 0; i < kPartCount; ++i) anchors_[i] = Vec2(ref[i].x * sx_, ref[i].y * sy_);

    // Kid 3 wears kid 2's back piece: there is no third one.
    static constexpr const char* kBackPiece[4] = {"CHa1.png", "CHa2.png", "CHa2.png", "CHa4.png"};
    backPiece_ = KivImage::imageAdd(scene, kBackPiece[kid - 1], at(Part::BackPiece).x, at(Part::BackPiece).y);
    fit(backPiece_, sx_, sy_);
    body_ = KivImage::imageAdd(scene, numbered("Char%d_Body.png", kid), at(Part::Body).x, at(Part::Body).y);
    fit(body_, sx_, sy_);

    // The layer rests at the origin, so positions inside it equal those in the scene. Moving the
    // layer shifts the whole face, while the back piece and body, which are children of the scene,
    // stay put.
    faceLayer_ = KivLayer::layerAdd(nullptr, 0, 0, 0, 0, 0, 0);
    faceLayer_->applyPosition(0, 0);
    scene->addChild(faceLayer_, variant == Variant::LegCare ? 3 : 0);
    // The hook gets the layer while it is still empty, so whatever it adds precedes the face
    // parts. It must not start a look: host_ is already set, so the guard would let the look
    // through to parts that do not exist yet.
    if (beforeParts) beforeParts(faceLayer_);
    addParts();

    gazeRestL_ = at(Part::EyeballL);
    gazeRestR_ = at(Part::EyeballR);
    faceLayerBase_ = Vec2(0, 0);
    latch_ = 0;
    // The dress-up face first becomes ready when its first rest look settles.
    ready_ = variant == Variant::DressUp ? 0 : 1;
    // The dress-up face starts with ready_ at 0, and its blink, which does not ask for ready_, is
    // what gets it going: blink at 1.0 s, resting look 0.8 s later, ready 0.4 s after that, about
    // 2.2 s in all.
    startBlinking(variant == Variant::DressUp ? 1.0f : 0.5f);
}

// Relies on build having set kid_, the scales, the anchors and faceLayer_.
void FaceRig::addParts() {
    auto add = [this](const std::string& file, Part part) {
        return KivImage::imageAdd(faceLayer_, file, at(part).x, at(part).y);
    };
    earL_ = add(numbered("char%d_ear_L.png", kid_), Part::EarL);
    earR_ = add(numbered("char%d_ear_R.png", kid_), Part::EarR);
    face_ = add(numbered("char%d_face.png", kid_), Part::Face);
    fit(earL_, sx_, sy_);
    fit(earR_, sx_, sy_);
    fit(face_, sx_, sy_);
    // Only kid 4 has this second hair picture. It shares the hair anchor, but hairTo moves hair_
    // alone, so it stays still during the looks.
    if (kid_ == 4) {
        frontHair_ = add("char4_hair_F.png", Part::Hair);
        fit(frontHair_, sx_, sy_);
    }
    nose_ = add(numbered("char%d_nose.png", kid_), Part::Nose);
    fit(nose_, sx_, sy_);
    eyeWhiteL_ = add(numbered("char%d_eye_whitepart_L.png", kid_), Part::EyeWhiteL);
    eyeWhiteR_ = add(numbered("char%d_eye_whitepart_R.png", kid_), Part::EyeWhiteR);
    eyeballL_ = add(numbered("char%d_eyeball_L.png", kid_), Part::EyeballL);
    eyeballR_ = add(numbered("char%d_eyeball_R.png", kid_), Part::EyeballR);
    // Eyes take the even scale s_ so that they are not stretched out of round; the looks set them
    // back to the same value.
    for (KivImage* eye : {eyeWhiteL_, eyeWhiteR_, eyeballL_, eyeballR_}) eye->applyScale(s_);
    eyelidL_ = add(frameName(kEyelidL, 1), Part::EyelidL);
    eyelidR_ = add(frameName(kEyelidR, 1), Part::EyelidR);
    // Brow frame 5 and lips frame 14 are the ones normalExpression shows, so the face is built
    // with its resting brows and mouth.
    eyebrowL_ = add(frameName(kEyebrowL, 5), Part::EyebrowL);
    eyebrowR_ = add(frameName(kEyebrowR, 5), Part::EyebrowR);
    // Hair file names differ in case and letter from kid to kid.
    static constexpr const char* kHair[4] = {"char1_hair_f.png", "char2_hair.png", "char3_hair_f.png",
                                             "char4_hair_B.png"};
    hair_ = add(kHair[kid_ - 1], Part::Hair);
    lips_ = add(frameName(kLips, 14), Part::Lips);
    for (KivImage* part : {eyelidL_, eyelidR_, eyebrowL_, eyebrowR_, hair_, lips_}) fit(part, sx_, sy_);
}

// --- Building blocks -------------------------------------------------------------

void FaceRig::handOver(float delay) {
    // Ends every look but the resting one. The delay has to outlast the look's longest action, or
    // the resting look would start moving parts that are still under way.
    host_->scheduleOnce(forwards_.normalExpression.key, forwards_.normalExpression.call, delay);
}

void FaceRig::scheduleCheck(float delay) {
    host_->scheduleOnce(forwards_.checkNormalExpression.key, forwards_.checkNormalExpression.call, delay);
}

// x and y are absolute scales, not factors on the current one, so looks played one after another
// do not add up.
void FaceRig::scaleFace(float duration, float x, float y) {
    face_->applyAction(KivEaseBackInOut::applyAction(KivScaleTo::applyScale(duration, x, y)));
}

// The target is counted from the fixed anchor and not from where the hair is now, so an
// interrupted look leaves no lasting drift. earsTo works the same way.
void FaceRig::hairTo(float duration, Vec2 offset) {
    const Vec2 to = anchor(Part::Hair) + offset;
    hair_->applyAction(KivMoveTo::applyMove(duration, to.x, to.y));
}

void FaceRig::earsTo(float duration, Vec2 offset) {
    const Vec2 l = anchor(Part::EarL) + offset, r = anchor(Part::EarR) + offset;
    earL_->applyAction(KivEaseBackInOut::applyAction(KivMoveTo::applyMove(duration, l.x, l.y)));
    earR_->applyAction(KivEaseBackInOut::applyAction(KivMoveTo::applyMove(duration, r.x, r.y)));
}

// The scale is set at once and only the position glides, which takes back whatever offset
// followTouch has given the eyeballs.
void FaceRig::eyeballsHome(float duration) {
    eyeballL_->applyScale(s_);
    eyeballR_->applyScale(s_);
    eyeballL_->applyAction(KivMoveTo::applyMove(duration, at(Part::EyeballL).x, at(Part::EyeballL).y));
    eyeballR_->applyAction(KivMoveTo::applyMove(duration, at(Part::EyeballR).x, at(Part::EyeballR).y));
}

std::string FaceRig::frameName(const char* pattern, int frame) const {
    // The inner call fills the first "%d" with the kid and the outer one the second with the
    // frame: "a%d_b%d.png" for kid 2 and frame 5 gives "a2_b5.png".
    return numbered(numbered(pattern, kid_), frame);
}

// The run lasts the number of frames times each: {2, 3, 4, 5} at 0.01 takes 0.04 s. A frame may be
// listed more than once.
void FaceRig::playFrames(KivImage* part, const char* pattern, std::initializer_list<int> frames, float each) {
    KivArray* names = KivArray::create();
    for (int frame : frames) {
        KivString* name = KivString::string(frameName(pattern, frame).c_str());
        names->setObject(name);
        // Gives up this function's own reference; from here on the array's keeps the name alive.
        name->release();
    }
    part->applyAction(KivFrameAnimation::applyFrame(each, names));
}

void FaceRig::showBrow(KivImage* brow, const char* pattern, int frame) { brow->imageChange(frameName(pattern, frame)); }

void FaceRig::jump(KivImage* part, float duration, Vec2 target, float height, int jumps) {
    // The part lands on target wherever it started, so a look can first place it off its anchor
    // and let the jump bring it back.
    part->applyAction(KivJumpTo::applyJump(duration, target.x, target.y, height, jumps));
}

// --- Looks -----------------------------------------------------------------------

void FaceRig::normalExpression() {
    if (!host_) return;
    face_->applyPosition(at(Part::Face).x, at(Part::Face).y);
    scaleFace(0.1f, s_, s_);
    hairTo(0.2f, {});
    earsTo(0.2f, {});

    // Undoes the mirroring that rightEyeCloseExpression leaves on the lips.
    lips_->applyFlipX(false);
    lips_->applyPosition(at(Part::Lips).x, at(Part::Lips).y);
    lips_->applyScale(s_ * 0.7f);
    playFrames(lips_, kLips, {14}, 0.1f);
    jump(lips_, 0.3f, at(Part::Lips), 4, 2);

    // The nose rests a little below its anchor.
    nose_->applyAction(KivMoveTo::applyMove(0.1f, at(Part::Nose, 0, -5).x, at(Part::Nose, 0, -5).y));

    // Scale and position both need restoring, because the winces shrink one white to 0 and park it
    // far away, and the flinch shrinks both.
    eyeWhiteL_->applyAction(KivScaleTo::applyScale(0.1f, s_));
    eyeWhiteR_->applyAction(KivScaleTo::applyScale(0.1f, s_));
    eyeWhiteL_->applyPosition(at(Part::EyeWhiteL).x, at(Part::EyeWhiteL).y);
    eyeWhiteR_->applyPosition(at(Part::EyeWhiteR).x, at(Part::EyeWhiteR).y);

    eyelidL_->applyPosition(at(Part::EyelidL).x, at(Part::EyelidL).y);
    eyelidR_->applyPosition(at(Part::EyelidR).x, at(Part::EyelidR).y);
    // Ends on frame 5, the open-eyed rest that the blink's frame list also ends on.
    playFrames(eyelidL_, kEyelidL, {2, 3, 4, 5}, 0.01f);
    playFrames(eyelidR_, kEyelidR, {2, 3, 4, 5}, 0.01f);

    eyeballsHome(0.2f);
    // followTouch measures from these points. They are the anchors that eyeballsHome is heading
    // for, not the places where the eyeballs are at this moment.
    gazeRestL_ = at(Part::EyeballL);
    gazeRestR_ = at(Part::EyeballR);
    faceLayerBase_ = Vec2(0, 0);

    showBrow(eyebrowL_, kEyebrowL, 5);
    showBrow(eyebrowR_, kEyebrowR, 5);
    jump(eyebrowL_, 0.1f, at(Part::EyebrowL), 10, 1);
    jump(eyebrowR_, 0.1f, at(Part::EyebrowR), 10, 1);

    // The longest action above is the 0.3 s jump of the lips, so the face has settled before it
    // counts as ready.
    scheduleCheck(0.4f);
}

// With ready_ at 1 the gaze follows the finger, a double tap plays the flinch, and the blink may
// run in the scenes that wait for it.
void FaceRig::checkNormalExpression() { ready_ = 1; }

void FaceRig::blinkingEyeExpression() {
    if (!host_) return;
    // The dress-up face blinks whatever it is doing.
    if (variant_ != Variant::DressUp && ready_ != 1) return;
    // Keeps followTouch from setting the eyeballs' positions while the actions below are moving
    // them.
    ready_ = 0;
    scaleFace(0.2f, s_, s_);
    hairTo(0.2f, {});
    earsTo(0.2f, {});
    nose_->applyPosition(at(Part::Nose).x, at(Part::Nose).y);
    eyelidL_->applyPosition(at(Part::EyelidL).x, at(Part::EyelidL).y);
    eyelidR_->applyPosition(at(Part::EyelidR).x, at(Part::EyelidR).y);
    eyeWhiteL_->applyPosition(at(Part::EyeWhiteL).x, at(Part::EyeWhiteL).y);
    eyeWhiteR_->applyPosition(at(Part::EyeWhiteR).x, at(Part::EyeWhiteR).y);

    // Two blinks, 0.66 s.
    const std::initializer_list<int> twice = {6, 7, 8, 9, 10, 10, 9, 8, 7, 6, 5, 6, 7, 8, 9, 10, 10, 9, 8, 7, 6, 5};
    playFrames(eyelidL_, kEyelidL, twice, 0.03f);
    playFrames(eyelidR_, kEyelidR, twice, 0.03f);

    eyeballL_->applyPosition(at(Part::EyeballL).x, at(Part::EyeballL).y);
    eyeballR_->applyPosition(at(Part::EyeballR).x, at(Part::EyeballR).y);
    eyeballsHome(0.2f);

    showBrow(eyebrowL_, kEyebrowL, 6);
    showBrow(eyebrowR_, kEyebrowR, 6);
    jump(eyebrowL_, 0.3f, at(Part::EyebrowL), 5, 1);
    jump(eyebrowR_, 0.3f, at(Part::EyebrowR), 5, 1);

    // The 22 frames at 0.03 s take 0.66 s, which leaves a short pause before the resting look.
    handOver(0.8f);
}

void FaceRig::hitExpression() {
    if (!host_) return;
    ready_ = 0;
    hairTo(0.2f, {0, -2});
    earsTo(0.25f, {0, -2});

    lips_->applyScale(s_ * 0.8f);
    lips_->applyPosition(at(Part::Lips, 0, -4).x, at(Part::Lips, 0, -4).y);
    playFrames(lips_, kLips, {12, 13}, 0.1f);
    jump(lips_, 0.3f, at(Part::Lips), 5, 2);

    nose_->applyPosition(at(Part::Nose).x, at(Part::Nose).y);
    // Hides both whites behind the shut lids; normalExpression scales them back up.
    eyeWhiteL_->applyScale(0);
    eyeWhiteR_->applyScale(0);
    eyelidL_->applyPosition(at(Part::EyelidL, 0, -2).x, at(Part::EyelidL, 0, -2).y);
    eyelidR_->applyPosition(at(Part::EyelidR, 0, -2).x, at(Part::EyelidR, 0, -2).y);
    playFrames(eyelidL_, kEyelidL, {13, 14, 15}, 0.05f);
    playFrames(eyelidR_, kEyelidR, {13, 14, 15}, 0.05f);
    eyeballsHome(0.2f);
    nose_->applyPosition(at(Part::Nose, 0, -4).x, at(Part::Nose, 0, -4).y);

    showBrow(eyebrowL_, kEyebrowL, 3);
    showBrow(eyebrowR_, kEyebrowR, 3);
    jump(eyebrowL_, 0.1f, at(Part::EyebrowL, 5, -5), 5, 1);
    jump(eyebrowR_, 0.1f, at(Part::EyebrowR, -6, -5), 5, 1);

    handOver(0.4f);
}

void FaceRig::happyExpression() {
    if (!host_) return;
    ready_ = 0;
    scaleFace(0.2f, s_, s_);
    hairTo(0.2f, {0, 5});
    earsTo(0.2f, {0, 5});

    lips_->applyScale(s_ * 0.7f);
    lips_->applyPosition(at(Part::Lips, 0, -5).x, at(Part::Lips, 0, -5).y);
    playFrames(lips_, kLips, {15, 16, 17}, 0.1f);
    jump(lips_, 0.3f, at(Part::Lips, 0, -5), 5, 2);

    nose_->applyPosition(at(Part::Nose).x, at(Part::Nose).y);
    eyelidL_->applyPosition(at(Part::EyelidL).x, at(Part::EyelidL).y);
    eyelidR_->applyPosition(at(Part::EyelidR).x, at(Part::EyelidR).y);
    eyeWhiteL_->applyPosition(at(Part::EyeWhiteL).x, at(Part::EyeWhiteL).y);
    eyeWhiteR_->applyPosition(at(Part::EyeWhiteR).x, at(Part::EyeWhiteR).y);
    playFrames(eyelidL_, kEyelidL, {5, 4, 3, 2, 1}, 0.05f);
    playFrames(eyelidR_, kEyelidR, {5, 4, 3, 2, 1}, 0.05f);

    eyeballL_->applyScale(s_);
    eyeballR_->applyScale(s_);
    eyeballL_->applyPosition(at(Part::EyeballL).x, at(Part::EyeballL).y);
    eyeballR_->applyPosition(at(Part::EyeballR).x, at(Part::EyeballR).y);

    showBrow(eyebrowL_, kEyebrowL, 5);
    showBrow(eyebrowR_, kEyebrowR, 5);
    jump(eyebrowL_, 0.3f, at(Part::EyebrowL, 0, 7), 10, 1);
    jump(eyebrowR_, 0.3f, at(Part::EyebrowR, 0, 15), 10, 1);

    handOver(0.6f);
    // Asks for readiness at 0.6 s, just when the resting look is due. The other looks leave that
    // to the resting look, which here would ask for it at 0.6 + 0.4 = 1.0 s.
    scheduleCheck(0.6f);
}

void FaceRig::confusedExpression() {
    if (!host_) return;
    ready_ = 0;
    scaleFace(0.2f, s_, s_);
    face_->applyPosition(at(Part::Face, 0, -5).x, at(Part::Face, 0, -5).y);
    hairTo(0.2f, {0, -5});
    earsTo(0.25f, {0, -5});

    lips_->applyScale(s_ * 0.95f);
    lips_->applyPosition(at(Part::Lips, 0, -5).x, at(Part::Lips, 0, -5).y);
    playFrames(lips_, kLips, {11}, 0.1f);
    jump(lips_, 0.3f, at(Part::Lips, 0, -3), 5, 2);

    eyeWhiteL_->applyScale(s_);
    eyeWhiteR_->applyScale(s_);
    eyeWhiteL_->applyPosition(at(Part::EyeWhiteL, 0, -5).x, at(Part::EyeWhiteL, 0, -5).y);
    eyeWhiteR_->applyPosition(at(Part::EyeWhiteR, 0, -5).x, at(Part::EyeWhiteR, 0, -5).y);
    eyelidL_->applyPosition(at(Part::EyelidL, 0, -3).x, at(Part::EyelidL, 0, -3).y);
    eyelidR_->applyPosition(at(Part::EyelidR, 0, -3).x, at(Part::EyelidR, 0, -3).y);
    playFrames(eyelidL_, kEyelidL, {16}, 0.05f);
    playFrames(eyelidR_, kEyelidR, {16}, 0.05f);

    // The eyes wander about, looking for what happened.
    auto wander = [this](KivImage* eyeball, Part part, const Vec2 (&path)[5]) {
        eyeball->applyScale(s_);
        // Every stop is an offset from the anchor, not from the stop before: {3, -4} means 3 right
        // of and 4 below the anchor.
        auto to = [&](int i) { return KivMoveTo::applyMove(0.2f, at(part).x + path[i].x, at(part).y + path[i].y); };
        // Five moves of 0.2 s last 1.0 s, within the 1.2 s before the hand-over. The last stop is
        // still off the anchor, and eyeballsHome in the resting look covers the rest. The nullptr
        // marks the end of the list.
        eyeball->applyAction(KivSequence::applySequence(to(0), to(1), to(2), to(3), to(4), nullptr));
    };
    static constexpr Vec2 kPathL[5] = {{0, -2}, {-2, -4}, {0, -2}, {3, -4}, {-2, -1}};
    static constexpr Vec2 kPathR[5] = {{0, -2}, {-2, -4}, {0, -2}, {2, -4}, {-2, -1}};
    wander(eyeballL_, Part::EyeballL, kPathL);
    wander(eyeballR_, Part::EyeballR, kPathR);

    nose_->applyAction(KivMoveTo::applyMove(0.1f, at(Part::Nose, 0, -5).x, at(Part::Nose, 0, -5).y));

    showBrow(eyebrowL_, kEyebrowL, 5);
    jump(eyebrowL_, 0.1f, at(Part::EyebrowL, 0, -1), 5, 1);
    showBrow(eyebrowR_, kEyebrowR, 1);
    jump(eyebrowR_, 0.1f, at(Part::EyebrowR, -2, -5), 5, 1);

    handOver(1.2f);
}

// The eye that shuts is made of the R parts, at the right of the screen (x about 505 against 384):
// the left eye of a kid who faces the viewer.
void FaceRig::leftEyeCloseExpression() {
    if (!host_) return;
    const WinceValues w = winceValues(variant_);
    ready_ = 0;
    // Squashes the face to 97 % of its height for the wince; the resting look brings it back to
    // s_.
    scaleFace(0.3f, s_, s_ * 0.97f);
    hairTo(0.2f, {0, -5});
    earsTo(0.25f, w.earsLeft);

    lips_->applyScale(s_ * 0.8f);
    lips_->applyPosition(at(Part::Lips).x + w.lipsLeft.x, at(Part::Lips).y + w.lipsLeft.y);
    playFrames(lips_, kLips, {11}, 0.1f);
    jump(lips_, 0.3f, at(Part::Lips), 4, 2);

    nose_->applyPosition(at(Part::Nose).x, at(Part::Nose).y);
    eyeWhiteL_->applyScale(s_);
    eyeWhiteL_->applyPosition(at(Part::EyeWhiteL).x + w.eyeWhiteLLeft.x, at(Part::EyeWhiteL).y + w.eyeWhiteLLeft.y);
    // The shut eye's white goes far off the window.
    eyeWhiteR_->applyScale(0);
    // normalExpression fetches it back, placing it on its anchor and scaling it up from 0.
    eyeWhiteR_->applyPosition(312312, 3123);
    eyelidL_->applyPosition(at(Part::EyelidL, 0, -5).x, at(Part::EyelidL, 0, -5).y);
    playFrames(eyelidL_, kEyelidL, {5, 4, 3, 2, 1}, 0.02f);
    eyelidR_->applyPosition(at(Part::EyelidR).x + w.eyelidRLeft.x, at(Part::EyelidR).y + w.eyelidRLeft.y);
    playFrames(eyelidR_, kEyelidR, {13, 14, 15}, 0.02f);
    eyeballsHome(0.2f);
    nose_->applyPosition(at(Part::Nose).x + w.noseLeft.x, at(Part::Nose).y + w.noseLeft.y);

    showBrow(eyebrowL_, kEyebrowL, 5);
    jump(eyebrowL_, 0.1f, at(Part::EyebrowL), 5, 1);
    showBrow(eyebrowR_, kEyebrowR, 3);
    jump(eyebrowR_, 0.1f, at(Part::EyebrowR) + w.browRLeft, 5, 1);

    handOver(0.4f);
}

// The mirror image of the left wince: the L parts shut and the R eye stays open. It is held for
// 0.8 s instead of 0.4 s.
void FaceRig::rightEyeCloseExpression() {
    if (!host_) return;
    const WinceValues w = winceValues(variant_);
    ready_ = 0;
    scaleFace(0.3f, s_, s_ * 0.97f);
    hairTo(0.2f, {0, -10});
    earsTo(0.2f, w.earsRight);

    // Both winces use lips frame 11, so mirroring it pulls the mouth to the other side. The flip
    // lasts until the resting look.
    lips_->applyFlipX(true);
    lips_->applyScale(s_ * 0.8f);
    lips_->applyPosition(at(Part::Lips).x + w.lipsRight.x, at(Part::Lips).y + w.lipsRight.y);
    playFrames(lips_, kLips, {11}, 0.1f);
    jump(lips_, 0.3f, at(Part::Lips), 5, 2);

    nose_->applyPosition(at(Part::Nose).x, at(Part::Nose).y);
    // The shut eye's white goes far off the window.
    eyeWhiteL_->applyScale(0);
    eyeWhiteL_->applyPosition(213312, 345345);
    eyeWhiteR_->applyScale(s_);
    eyeWhiteR_->applyPosition(at(Part::EyeWhiteR, 0, -5).x, at(Part::EyeWhiteR, 0, -5).y);
    eyelidL_->applyPosition(at(Part::EyelidL, 0, -10).x, at(Part::EyelidL, 0, -10).y);
    playFrames(eyelidL_, kEyelidL, {13, 14, 15}, 0.02f);
    eyelidR_->applyPosition(at(Part::EyelidR, 0, -5).x, at(Part::EyelidR, 0, -5).y);
    playFrames(eyelidR_, kEyelidR, {5, 4, 3, 2, 1}, 0.02f);
    eyeballsHome(0.2f);
    nose_->applyPosition(at(Part::Nose, 0, -2).x, at(Part::Nose, 0, -2).y);

    showBrow(eyebrowL_, kEyebrowL, 3);
    jump(eyebrowL_, 0.1f, at(Part::EyebrowL) + w.browLRight, 5, 1);
    showBrow(eyebrowR_, kEyebrowR, 5);
    jump(eyebrowR_, 0.1f, at(Part::EyebrowR) + w.browRRight, 5, 1);

    handOver(0.8f);
}

// --- Touch -----------------------------------------------------------------------

void FaceRig::followTouch(Vec2 p) {
    if (!host_ || ready_ != 1) return;
    // Worked out from the rest point and not the current position, so repeated moves do not add
    // up. With the rest at x 343 and the finger at 643, the eyeball goes to 343 + 300 * 0.02 =
    // 349.
    eyeballL_->setPosition(gazeRestL_ + (p - gazeRestL_) * kGazeEyes);
    eyeballR_->setPosition(gazeRestR_ + (p - gazeRestR_) * kGazeEyes);
    // The base is the window's origin, so a finger at x 643 shifts the layer by 6.43 points. The
    // eyeballs are children of the layer and get this shift on top of their own.
    faceLayer_->setPosition(faceLayerBase_ + (p - faceLayerBase_) * kGazeFace);
}

void FaceRig::releaseTouch() {
    // While a look is playing its actions own the eyeballs, and the resting look takes them home.
    if (!host_ || ready_ != 1) return;
    eyeballL_->setPosition(gazeRestL_);
    eyeballR_->setPosition(gazeRestR_);
    faceLayer_->setPosition(faceLayerBase_);
}

// True means the tap hit the face and was taken, even if no flinch followed because another look
// was playing. A miss returns before the latch is set, so it does not hold up the next tap.
bool FaceRig::doubleTap(Vec2 lastTouchPoint) {
    if (!host_ || latch_) return false;
    // The face's box is in the face layer's space; the layer moves only a few points.
    if (!face_->boundingBox().containsPoint(lastTouchPoint)) return false;
    latch_ = 1;
    // After a flinch the face is ready again at 0.4 + 0.4 = 0.8 s, but the latch opens at 0.6 s. A
    // tap between the two is taken and latched without a new flinch.
    if (ready_ == 1) hitExpression();
    host_->scheduleOnce(forwards_.doubleTapBack.key, forwards_.doubleTapBack.call, kLatchTime);
    return true;
}

void FaceRig::doubleTapBack() { latch_ = 0; }

// --- Blink timer -------------------------------------------------------------------

void FaceRig::startBlinking(float firstDelay) {
    if (!host_) return;
    // Clears a timer that is already running, so that calling this again restarts the rhythm with
    // the new first delay.
    host_->unschedule(forwards_.blinkingEyeExpression.key);
    host_->schedule(forwards_.blinkingEyeExpression.key, forwards_.blinkingEyeExpression.call, kBlinkInterval,
                    engine::Node::kRepeatForever, firstDelay);
}

void FaceRig::stopBlinking() {
    // Stops only the timer; a blink already playing still hands over to the resting look.
    if (host_) host_->unschedule(forwards_.blinkingEyeExpression.key);
}

// The test of host_ comes first, so a rig that was never built answers false.
bool FaceRig::isBlinking() const { return host_ && host_->isScheduled(forwards_.blinkingEyeExpression.key); }
