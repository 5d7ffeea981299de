// Fixture for the face rig tests: a small host scene layer wired to the rig
// exactly as the play scenes wire it (thin forwards scheduled by name, the
// last touch point stored by the touch handlers, gaze and double tap passed
// on), run as the director's scene on the null devices in 1/60 s frames.
// The forwards record when they ran in a log that outlives the host, so a
// test can also see that nothing runs once the scene is replaced.
#pragma once

#include <string>
#include <vector>

#include "engine/scene.h"
#include "kit/KivImage.h"
#include "kit/KivLayer.h"
#include "kit/XTLayer.h"
#include "scenes/FaceRig.h"
#include "screen_fixture.h"

namespace face_test {

using Part = FaceRig::Part;
using Variant = FaceRig::Variant;

// A forward that ran: its name and the frame it ran in.
struct Call {
    std::string name;
    int frame;
};

inline std::vector<Call>& callLog() {
    static std::vector<Call> log;
    return log;
}
inline int& frameNumber() {
    static int frame = 0;
    return frame;
}

class FaceHost : public XTLayer {
public:
    static FaceHost* create(Variant variant, int kid) {
        auto* host = engine::makeAutoreleased<FaceHost>();
        host->setTouchEnabled(true);
        host->face_.build(host, variant, kid,
                          {&FaceHost::normalExpression, &FaceHost::checkNormalExpression,
                           &FaceHost::blinkingEyeExpression, &FaceHost::double_tap_back},
                          [host](KivLayer* faceLayer) { host->underFace_ = KivImage::imageAdd(faceLayer, "Tree2.png"); });
        return host;
    }
    static engine::Scene* scene(Variant variant, int kid) {
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(create(variant, kid));
        return scene;
    }

    const char* className() const override { return "FaceHost"; }

    void normalExpression(float = 0) { note("normalExpression"); face_.normalExpression(); }
    void checkNormalExpression(float = 0) { note("checkNormalExpression"); face_.checkNormalExpression(); }
    void blinkingEyeExpression(float = 0) { note("blinkingEyeExpression"); face_.blinkingEyeExpression(); }
    void hitExpression(float = 0) { note("hitExpression"); face_.hitExpression(); }
    void happyExpression(float = 0) { note("happyExpression"); face_.happyExpression(); }
    void confusedExpression(float = 0) { note("confusedExpression"); face_.confusedExpression(); }
    void leftEyeCloseExpression(float = 0) { note("leftEyeCloseExpression"); face_.leftEyeCloseExpression(); }
    void rightEyeCloseExpression(float = 0) { note("rightEyeCloseExpression"); face_.rightEyeCloseExpression(); }
    void double_tap_back(float = 0) { note("double_tap_back"); face_.doubleTapBack(); }

    using XTLayer::xtTouchesBegan;
    using XTLayer::xtTouchesEnded;
    using XTLayer::xtTouchesMoved;
    void xtTouchesBegan(engine::Vec2 p) override { touch_point = p; }
    void xtTouchesMoved(engine::Vec2 p) override {
        touch_point = p;
        face_.followTouch(touch_point);
    }
    void xtTouchesEnded(engine::Vec2 p) override {
        touch_point = p;
        face_.releaseTouch();
    }
    void xtDoubleTapGesture(engine::Vec2) override {
        note("xtDoubleTapGesture");
        face_.doubleTap(touch_point);
    }

    FaceRig face_;
    engine::Vec2 touch_point;
    KivImage* underFace_ = nullptr;  // the scene's own item put under the face parts

private:
    static void note(const char* name) { callLog().push_back({name, frameNumber()}); }
};

class FaceTest : public screen_test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        callLog().clear();
        frameNumber() = 0;
    }

    // Builds the host for the kid in the variant, runs it (in place of the
    // one running) and lets one frame pass; start is that frame.
    FaceHost* show(Variant variant, int kid) {
        engine::Scene* scene = FaceHost::scene(variant, kid);
        if (director().runningScene()) {
            director().replaceScene(scene);
        } else {
            director().runWithScene(scene);
        }
        frames(1);
        start = frameNumber();
        FaceHost* host = screen<FaceHost>();
        EXPECT_NE(host, nullptr);
        return host;
    }

    // Shows the kid and waits until the face is at rest and between blinks
    // (the first blink and its rest look are over, the next is seconds away).
    FaceHost* atRest(Variant v, int kid) {
        FaceHost* host = show(v, kid);
        seconds(v == Variant::DressUp ? 2.5f : 2.0f);
        EXPECT_EQ(host->face_.readyFlag(), 1);
        return host;
    }

    // The sprite that stands on the anchor.
    static KivImage* partOf(const FaceRig& f, Part part) {
        switch (part) {
        case Part::Body: return f.body();
        case Part::BackPiece: return f.backPiece();
        case Part::Face: return f.face();
        case Part::Nose: return f.nose();
        case Part::EarL: return f.earL();
        case Part::EarR: return f.earR();
        case Part::EyeWhiteL: return f.eyeWhiteL();
        case Part::EyeWhiteR: return f.eyeWhiteR();
        case Part::EyeballL: return f.eyeballL();
        case Part::EyeballR: return f.eyeballR();
        case Part::EyelidL: return f.eyelidL();
        case Part::EyelidR: return f.eyelidR();
        case Part::EyebrowL: return f.eyebrowL();
        case Part::EyebrowR: return f.eyebrowR();
        case Part::Hair: return f.hair();
        case Part::Lips: return f.lips();
        }
        return nullptr;
    }

    // Frames of 1/60 s, counted for the call log.
    static void frames(int n) {
        for (int i = 0; i < n; ++i) {
            ++frameNumber();
            step();
        }
    }
    // Down, one frame, up, one frame (counted).
    static void tap(float x, float y) {
        down(x, y);
        frames(1);
        up(x, y);
        frames(1);
    }
    static void seconds(float s) { frames(static_cast<int>(std::lround(s * 60))); }

    // Frames (from now) at which the forward ran.
    static std::vector<int> ranAt(const std::string& name, int since = 0) {
        std::vector<int> out;
        for (const Call& c : callLog()) {
            if (c.name == name && c.frame >= since) out.push_back(c.frame);
        }
        return out;
    }

    // A reference point in window points.
    static engine::Vec2 window(engine::Vec2 reference) { return engine::Vec2(reference.x * kSx, reference.y * kSy); }

    // The frame number the part shows ("char1_eyeani_L_7.png" gives 7), or -1.
    static int frameShown(const engine::Sprite* part) {
        const std::string name = pictureOf(part);
        const std::size_t us = name.rfind('_'), dot = name.rfind(".png");
        if (us == std::string::npos || dot == std::string::npos || dot <= us + 1) return -1;
        return std::stoi(name.substr(us + 1, dot - us - 1));
    }

    int start = 0;  // the frame the host last shown first ran

    static constexpr Variant kVariants[3] = {Variant::HelloWorld, Variant::LegCare, Variant::DressUp};
    static const char* nameOf(Variant v) {
        return v == Variant::HelloWorld ? "HelloWorld" : v == Variant::LegCare ? "LegCare" : "DressUp";
    }
};

}  // namespace face_test
