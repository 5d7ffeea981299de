// Pictures of the kid's face in each look, drawn with the GL device off
// screen: one PNG of the head per look, taken mid-look, and one of the whole
// kid at rest, written into the build folder (looks/) for a person to look
// at. Each look must also change the head's picture against the rest face.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/files.h"
#include "face_host.h"
#include "gl_scene_fixture.h"

namespace face_test {
namespace {

using engine::test::GlSceneTest;

class LookShots : public GlSceneTest {
protected:
    engine::Size frameSize() const override { return {640, 960}; }
    engine::Size designSize() const override { return {320, 480}; }

    void SetUp() override {
        GlSceneTest::SetUp();
        engine::FileUtils::shared().setSearchPaths({GRUBBINS_ASSETS_DIR});
        std::filesystem::create_directories(kShotsDir);
    }

    // The head: a box of device pixels around the face anchor.
    static engine::Image head(const engine::Image& frame, engine::Vec2 faceAnchor) {
        const int w = 360, h = 420;
        const int cx = static_cast<int>(faceAnchor.x * 2), cy = frame.height() - static_cast<int>(faceAnchor.y * 2);
        const int x0 = cx - w / 2, y0 = cy - h / 2 - 40;  // rows counted from the top
        engine::Image out(w, h);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const std::uint8_t* from = frame.data() + (static_cast<std::size_t>(y0 + y) * frame.width() + x0 + x) * 4;
                std::uint8_t* to = out.pixels().data() + (static_cast<std::size_t>(y) * w + x) * 4;
                for (int c = 0; c < 4; ++c) to[c] = from[c];
            }
        }
        return out;
    }

    // Pictures of one size side by side, `columns` to a row.
    static engine::Image sheet(const std::vector<engine::Image>& pictures, int columns) {
        const int w = pictures.at(0).width(), h = pictures.at(0).height();
        const int rows = (static_cast<int>(pictures.size()) + columns - 1) / columns;
        engine::Image out(w * columns, h * rows);
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            const int ox = static_cast<int>(i) % columns * w, oy = static_cast<int>(i) / columns * h;
            for (int y = 0; y < h; ++y) {
                const std::uint8_t* from = pictures[i].data() + static_cast<std::size_t>(y) * w * 4;
                std::uint8_t* to = out.pixels().data() + (static_cast<std::size_t>(oy + y) * out.width() + ox) * 4;
                std::copy(from, from + w * 4, to);
            }
        }
        return out;
    }

    // The kid on the bathroom floor, in place of the running scene.
    static FaceHost* show(Variant variant, int kid) {
        engine::Scene* scene = engine::Scene::create();
        if (engine::Sprite* floor = engine::Sprite::create("Grubbins_main_bg.png")) {
            floor->setPosition(160, 240);
            floor->setScaleX(320.0f / 768);
            floor->setScaleY(480.0f / 1024);
            scene->addChild(floor);
        }
        FaceHost* host = FaceHost::create(variant, kid);
        scene->addChild(host);
        if (director().runningScene()) {
            director().replaceScene(scene);
        } else {
            director().runWithScene(scene);
        }
        return host;
    }

    static constexpr const char* kShotsDir = GRUBBINS_LOOK_SHOTS_DIR;
};

struct Shot {
    const char* name;
    void (FaceHost::*start)(float);
    float at;  // seconds after the start: the look's middle
};

TEST_F(LookShots, EachLookOfKid1MidLookDiffersFromTheRestFace) {
    const Shot shots[] = {
        {"blinkingEyeExpression", &FaceHost::blinkingEyeExpression, 0.15f},
        {"hitExpression", &FaceHost::hitExpression, 0.25f},
        {"happyExpression", &FaceHost::happyExpression, 0.35f},
        {"confusedExpression", &FaceHost::confusedExpression, 0.5f},
        {"leftEyeCloseExpression", &FaceHost::leftEyeCloseExpression, 0.3f},
        {"rightEyeCloseExpression", &FaceHost::rightEyeCloseExpression, 0.4f},
    };
    std::vector<engine::Image> rests, looks;
    for (int kid = 1; kid <= 4; ++kid) {
        // The dress-up rig first (its back piece stands apart from the kid), then the body wash's.
        show(Variant::DressUp, kid);
        step(150);
        ASSERT_TRUE(frame().savePng(std::string(kShotsDir) + "/kid" + std::to_string(kid) + "_dressup_whole.png", false));
        FaceHost* host = show(Variant::HelloWorld, kid);
        step(120);  // past the first blink and its rest look
        ASSERT_EQ(host->face_.readyFlag(), 1);
        host->face_.stopBlinking();  // the looks below are started by hand, one at a time
        const engine::Vec2 face = host->face_.anchor(Part::Face);
        const std::string k = "kid" + std::to_string(kid) + "_";
        ASSERT_TRUE(frame().savePng(std::string(kShotsDir) + "/" + k + "whole.png", false));
        const engine::Image rest = head(frame(), face);
        ASSERT_TRUE(rest.savePng(std::string(kShotsDir) + "/" + k + "normalExpression.png", false));
        rests.push_back(rest);
        if (kid != 1) continue;
        looks.push_back(rest);  // every look for one kid; the rest face for all four
        for (const Shot& shot : shots) {
            SCOPED_TRACE(shot.name);
            (host->*shot.start)(0);
            step(static_cast<int>(shot.at * 60));
            const engine::Image look = head(frame(), face);
            ASSERT_TRUE(look.savePng(std::string(kShotsDir) + "/" + k + shot.name + ".png", false));
            EXPECT_GT(differingPixels(look, rest, 8), 300u);
            looks.push_back(look);
            step(120);  // back to rest before the next
            ASSERT_EQ(host->face_.readyFlag(), 1);
        }
    }
    // Side by side: the four kids at rest, and kid 1's looks after its rest face.
    EXPECT_TRUE(sheet(rests, 4).savePng(std::string(kShotsDir) + "/kids_at_rest.png", false));
    EXPECT_TRUE(sheet(looks, 4).savePng(std::string(kShotsDir) + "/kid1_looks.png", false));
}

}  // namespace
}  // namespace face_test
