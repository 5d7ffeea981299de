// A small host scene layer wired to the face rig exactly as the play scenes
// wire it: thin forwards scheduled by name, the last touch point stored by
// the touch handlers, gaze and double tap passed on. The forwards note when
// they ran in a log that outlives the host, so a test can also see that
// nothing runs once the scene is replaced.
#pragma once

#include <string>
#include <vector>

#include "engine/scene.h"
#include "kit/KivImage.h"
#include "kit/KivLayer.h"
#include "kit/XTLayer.h"
#include "scenes/face/FaceRig.h"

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

}  // namespace face_test
