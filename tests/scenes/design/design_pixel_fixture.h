// Fixture for the design scene's pixel tests: the GL scene fixture's device
// frame with the generated pictures, null audio and analytics off, and the
// design scene opened over a snapshot that the test paints (snapshot()) in a
// scratch writable folder. Touches are given in window points, one finger.
#pragma once

#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/files.h"
#include "engine/image.h"
#include "engine/menu.h"
#include "engine/scene.h"
#include "engine/texture.h"
#include "gl_scene_fixture.h"
#include "kit/KivButtonImage.h"
#include "kit/KivScrollview.h"
#include "scenes/design/Design.h"
#include "scratch_dir.h"
#include "shell/GoogleAnalytics.h"

namespace engine::test {

class DesignPixelTest : public GlSceneTest {
protected:
    // The 320 x 480 picture the dress-up scene would have left.
    virtual Image snapshot() const = 0;

    void SetUp() override {
        GlSceneTest::SetUp();
        if (HasFatalFailure()) return;
        FileUtils::shared().setSearchPaths({GRUBBINS_ASSETS_DIR});
        FileUtils::shared().setWritablePath(dir_.path().string());
        Audio::shared().setBackend(nullptr);
        GoogleAnalytics::setEndpoint("off");
        ASSERT_TRUE(snapshot().savePng(dir_.file(Design::kSnapshotFile), true));
        director().runWithScene(Design::scene());
        step();
        design_ = dynamic_cast<Design*>(director().runningScene()->children().front());
        ASSERT_NE(design_, nullptr);
    }
    void TearDown() override {
        GoogleAnalytics::setEndpoint(std::nullopt);
        GlSceneTest::TearDown();
    }

    // A 320 x 480 picture whose pixel (x, y) (top row first) is colour(x, y).
    template <class Colour>
    static Image picture(Colour colour) {
        Image image(320, 480);
        for (int y = 0; y < 480; ++y) {
            for (int x = 0; x < 320; ++x) {
                const Rgba c = colour(x, y);
                for (int k = 0; k < 4; ++k) image.data()[(y * 320 + x) * 4 + k] = static_cast<std::uint8_t>(c[k]);
            }
        }
        return image;
    }

    static void queue(int phase, Vec2 window) {
        const std::vector<Vec2> at{director().convertToUI(window)};
        if (phase == 0) director().queueTouchesBegin({1}, at);
        else if (phase == 1) director().queueTouchesMove({1}, at);
        else director().queueTouchesEnd({1}, at);
    }
    // One-finger stroke through the points, one move event per point.
    static void stroke(const std::vector<Vec2>& points) {
        queue(0, points.front());
        step();
        for (std::size_t i = 1; i < points.size(); ++i) {
            queue(1, points[i]);
            step();
        }
        queue(2, points.back());
        step();
    }
    void choosePencil(int i) { design_->pencil(i)->activate(); }
    void chooseBrush(int i) {
        dynamic_cast<KivButtonImage*>(design_->brushStrip()->menu()->getChildByTag(Design::kBrushTag + i))->activate();
    }
    // The canvas, top row first, straight alpha.
    Image canvas() const { return design_->canvas().texture()->newImage(); }

    testing_support::ScratchDir dir_;
    Design* design_ = nullptr;
};

}  // namespace engine::test
