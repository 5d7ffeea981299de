// Every transition kind drawn on the GL device: its first frame is still
// mostly the old scene, its middle differs from both scenes, it lasts its
// duration, and its last frame, like the frame after it, shows the new scene
// exactly.
#include <string>
#include <vector>

#include "engine/color_layer.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/transition_scene.h"
#include "engine/transitions.h"
#include "gl_scene_fixture.h"

namespace engine::test {
namespace {

// Two scenes that differ everywhere and are not symmetric, so that any turn,
// shift or flip of either shows.
Scene* oldScene() {
    Scene* s = Scene::create();
    s->addChild(ColorLayer::create({200, 30, 30, 255}));
    ColorLayer* square = ColorLayer::create({30, 200, 30, 255}, 12, 12);
    square->setPosition(4, 40);
    s->addChild(square);
    return s;
}

Scene* newScene() {
    Scene* s = Scene::create();
    s->addChild(ColorLayer::create({30, 30, 200, 255}));
    ColorLayer* bar = ColorLayer::create({230, 230, 40, 255}, 16, 10);
    bar->setPosition(20, 6);
    s->addChild(bar);
    return s;
}

struct Recording {
    Image oldAlone, newAlone;
    std::vector<Image> during;  // every frame the transition drew
    Image after;                // the frame after it finished
    bool newSceneRunning = false;
};

class TransitionFrames : public GlSceneTest, public ::testing::WithParamInterface<int> {
protected:
    Recording record(int kind, float duration) {
        Recording r;
        director().runWithScene(oldScene());
        step();
        r.oldAlone = frame();
        director().replaceScene(newScene());
        step();
        r.newAlone = frame();
        director().replaceScene(oldScene());
        step();

        Scene* incoming = newScene();
        RefPtr<TransitionScene> transition = createTransition(kind, duration, incoming);
        EXPECT_TRUE(transition);
        if (!transition) return r;
        EXPECT_EQ(transition->incoming(), incoming);
        director().replaceScene(transition.get());
        for (int i = 0; i < 400; ++i) {
            step();
            if (director().runningScene() != transition.get()) break;
            r.during.push_back(frame());
        }
        r.newSceneRunning = director().runningScene() == incoming;
        r.after = frame();
        return r;
    }
};

TEST_P(TransitionFrames, StartsOnTheOldSceneAndEndsExactlyOnTheNewOne) {
    const int kind = GetParam();
    const Recording r = record(kind, 1.0f);
    ASSERT_TRUE(r.newSceneRunning);
    ASSERT_FALSE(r.during.empty());
    // One second at 60 frames a second, counting the frame it starts in.
    EXPECT_NEAR(static_cast<double>(r.during.size()), 61.0, 1.0);
    EXPECT_EQ(differingPixels(r.during.back(), r.newAlone), 0u) << "the transition's last frame";
    EXPECT_EQ(differingPixels(r.after, r.newAlone), 0u) << "the frame after the transition";
    if (kind == static_cast<int>(TransitionKind::ProgressPlain)) {
        // No look of its own: the new scene shows from the first frame.
        EXPECT_EQ(differingPixels(r.during.front(), r.newAlone), 0u);
        return;
    }
    // The first frame is already one frame's time into the transition.
    EXPECT_LT(differingPixels(r.during.front(), r.oldAlone, 8), differingPixels(r.during.front(), r.newAlone, 8))
        << "the transition's first frame";
    const Image& middle = r.during[r.during.size() / 2];
    const std::size_t pixels = static_cast<std::size_t>(middle.width() * middle.height());
    EXPECT_GT(differingPixels(middle, r.oldAlone, 8), pixels / 10) << "the middle frame shows the old scene";
    EXPECT_GT(differingPixels(middle, r.newAlone, 8), pixels / 10) << "the middle frame shows the new scene";
}

INSTANTIATE_TEST_SUITE_P(EveryKind, TransitionFrames, ::testing::Range(0, kTransitionKindCount),
                         [](const auto& info) { return std::string(transitionKindName(TransitionKind(info.param))); });

TEST_F(GlSceneTest, TheFactoryRefusesUnknownKindsAndMissingScenes) {
    director().runWithScene(oldScene());
    step();
    for (int kind : {-1, kTransitionKindCount, 100}) {
        EXPECT_EQ(createTransition(kind, 0.5f, newScene()), nullptr) << kind;
        EXPECT_STREQ(transitionKindName(TransitionKind(kind)), "") << kind;
    }
    for (int kind = 0; kind < kTransitionKindCount; ++kind) {
        EXPECT_EQ(createTransition(kind, 0.5f, nullptr), nullptr) << kind;
    }
    EXPECT_STREQ(transitionKindName(TransitionKind::CrossFade), "CrossFade");
    EXPECT_STREQ(transitionKindName(TransitionKind::TilesFadeToBottomLeft), "TilesFadeToBottomLeft");
    EXPECT_STREQ(transitionKindName(TransitionKind::ZoomFlipVertical), "ZoomFlipVertical");
    EXPECT_EQ(static_cast<int>(TransitionKind::ZoomFlipVertical), kTransitionKindCount - 1);
}

}  // namespace
}  // namespace engine::test
