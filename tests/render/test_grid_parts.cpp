// A grid whose tiles have partly gone (faded, switched off) draws only the
// part of the picture they still show: every frame of every grid transition
// must match, pixel for pixel, the frame drawn from the whole picture, at the
// resolution the game runs (two pixels a design point), and shade fewer
// pixels once tiles have gone (never more).
#include <string>
#include <vector>

#include "effects/grid_drawing.h"
#include "engine/color_layer.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/transition_scene.h"
#include "engine/transitions.h"
#include "gl_scene_fixture.h"

namespace engine::test {
namespace {

// Smooth colour across the texture, linear filtered, so that a texel read a
// fraction off its place shows.
Texture2D* gradientTexture() {
    std::vector<Rgba> texels;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) texels.push_back({16 * x, 255 - 16 * y, 8 * (x + y), 255});
    }
    Texture2D* t = texture(16, 16, texels);
    if (t) t->setLinearFilter(true);
    return t;
}

// Sharp edges, turned and scaled pictures all over the frame, and half
// see-through parts, so that any shift of the drawn part shows.
Scene* busyScene(Color4B ground, bool withCamera) {
    Scene* s = Scene::create();
    s->addChild(ColorLayer::create(ground));
    for (int i = 0; i < 6; ++i) {
        Sprite* sprite = Sprite::createWithTexture(i % 2 ? quadrantTexture() : gradientTexture());
        sprite->setPosition(10.0f + 13.0f * static_cast<float>(i), 15.0f + 17.5f * static_cast<float>(i));
        sprite->setScale(i % 2 ? 5.0f : 1.7f);
        sprite->setRotation(23.0f * static_cast<float>(i));
        if (i == 4) sprite->setOpacity(140);
        s->addChild(sprite);
    }
    ColorLayer* veil = ColorLayer::create({255, 255, 255, 90}, 30, 50);
    veil->setPosition(45, 65);
    s->addChild(veil);
    if (withCamera) {
        // A turned eye: its perspective forbids drawing part of the picture.
        Node* turned = Node::create();
        turned->addChild(ColorLayer::create({250, 120, 0, 255}, 20, 20));
        turned->camera().setEye(0.3f, 0.2f, 1.0f);
        turned->setPosition(50, 80);
        s->addChild(turned);
    }
    return s;
}

struct PartCase {
    TransitionKind kind;
    bool withCamera;
    bool drawsLess;  // some frame shades fewer pixels than with the whole picture
};

struct Played {
    std::vector<Image> frames;
    std::vector<double> shaded;  // pixels shaded each frame, render targets included
};

class GridParts : public GlSceneTest, public ::testing::WithParamInterface<PartCase> {
protected:
    Size frameSize() const override { return {160, 240}; }
    Size designSize() const override { return {80, 120}; }

    void TearDown() override {
        setPartialGridDrawing(true);
        GlSceneTest::TearDown();
    }

    // Every frame of the transition, drawn with or without parts.
    Played play(bool partial) {
        setPartialGridDrawing(partial);
        Random::shared().seed(Random::kDefaultSeed);  // the same tiles switch off in both
        const bool camera = GetParam().withCamera;
        Scene* outgoing = busyScene({200, 40, 40, 255}, camera);
        if (director().runningScene())
            director().replaceScene(outgoing);
        else
            director().runWithScene(outgoing);
        step();
        director().replaceScene(
            createTransition(GetParam().kind, 0.5f, busyScene({30, 40, 190, 255}, false)));
        device->setFillCounting(true);
        Played played;
        for (int i = 0; i < 60; ++i) {
            step();
            played.shaded.push_back(device->stats().shadedPixels);
            played.frames.push_back(frame());
        }
        return played;
    }
};

TEST_P(GridParts, EveryFrameMatchesTheWholePictureDrawnThroughTheGrid) {
    const Played whole = play(false);
    const Played parts = play(true);
    ASSERT_EQ(whole.frames.size(), parts.frames.size());
    bool less = false;
    for (std::size_t i = 0; i < whole.frames.size(); ++i) {
        EXPECT_EQ(differingPixels(parts.frames[i], whole.frames[i], 2), 0u) << "frame " << i;
        EXPECT_LE(parts.shaded[i], whole.shaded[i]) << "frame " << i;
        less = less || parts.shaded[i] < whole.shaded[i];
    }
    EXPECT_EQ(less, GetParam().drawsLess);
}

INSTANTIATE_TEST_SUITE_P(
    GridTransitions, GridParts,
    ::testing::Values(PartCase{TransitionKind::TilesFadeToBottomLeft, false, true},
                      PartCase{TransitionKind::TilesFadeToBottomLeft, true, false},
                      PartCase{TransitionKind::TilesFadeDown, false, true},
                      PartCase{TransitionKind::TilesFadeToTopRight, false, true},
                      PartCase{TransitionKind::TilesFadeUp, false, true},
                      PartCase{TransitionKind::SplitColumns, false, false},
                      PartCase{TransitionKind::SplitRows, false, false},
                      PartCase{TransitionKind::TilesSwitchOff, false, true},
                      PartCase{TransitionKind::PageTurn, false, false}),
    [](const auto& info) {
        const std::string kind = transitionKindName(info.param.kind);
        return info.param.withCamera ? kind + "WithACamera" : kind;
    });

}  // namespace
}  // namespace engine::test
