// A game scene drawn by the GL renderer into a 640 x 960 off-screen frame of
// the 320 x 480 window, with the game's own pictures, null audio and no
// analytics, for pixel checks of what a scene leaves out of its drawing.
#pragma once

#include <vector>

#include "engine/audio.h"
#include "engine/files.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "gl_scene_fixture.h"
#include "shell/Globals.h"
#include "shell/GoogleAnalytics.h"

namespace engine::test {

class ScenePixelsTest : public GlSceneTest {
protected:
    Size frameSize() const override { return {640, 960}; }
    Size designSize() const override { return {320, 480}; }

    void SetUp() override {
        GlSceneTest::SetUp();
        FileUtils::shared().setSearchPaths({GRUBBINS_ASSETS_DIR});
        Audio::shared().setBackend(nullptr);
        GoogleAnalytics::setEndpoint("off");
        Random::shared().seed(Random::kDefaultSeed);
        all_character = 1;
        all_sound = 3;
    }
    void TearDown() override {
        GoogleAnalytics::setEndpoint(std::nullopt);
        GlSceneTest::TearDown();
    }

    // Runs the scene and gives its layer (null when it is not a Layer).
    template <class Layer>
    static Layer* start(Scene* scene) {
        director().runWithScene(scene);
        step();
        Scene* running = director().runningScene();
        if (!running || running->children().empty()) return nullptr;
        return dynamic_cast<Layer*>(running->children().front());
    }

    static void run(float seconds) { step(static_cast<int>(seconds * 60 + 0.5f)); }
    // A window point of the 768 x 1024 reference layout, in touch coordinates.
    static std::vector<Vec2> at(float x, float y) {
        return {director().convertToUI(Vec2(x * 320.0f / 768, y * 480.0f / 1024))};
    }
    static void tap(float x, float y) {
        director().queueTouchesBegin({1}, at(x, y));
        step();
        director().queueTouchesEnd({1}, at(x, y));
        step();
    }

    // The frame drawn again with no time passing, and the pixels it shaded
    // (full-frame equivalents).
    struct Drawn {
        Image image;
        double fill = 0;
    };
    Drawn drawAgain() {
        device->setFillCounting(true);
        director().stepFrame(0);
        Drawn d{frame(), device->stats().shadedPixels / (640.0 * 960.0)};
        device->setFillCounting(false);
        return d;
    }
};

}  // namespace engine::test
