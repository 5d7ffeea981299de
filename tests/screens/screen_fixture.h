// Fixture for the screen tests: a reset director whose 640 x 960 device frame
// shows the 320 x 480 design window, the generated pictures on the search
// path, a fresh launch's globals (all_sound 3), the null audio backend at the
// launch volumes, analytics off, the trace and the host calls recorded.
// Touches are given on the 768 x 1024 reference canvas and queued in device
// pixels; they arrive with the next frame. Each test must leave no engine
// object behind.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "engine/view.h"
#include "shell/Globals.h"
#include "shell/GoogleAnalytics.h"
#include "shell_fixture.h"

namespace screen_test {

class ScreenTest : public testing_support::ShellTest {
protected:
    static constexpr int kFinger = 1;
    // The uniform scale of the 320 x 480 window: (320 / 768 + 480 / 1024) / 2.
    static constexpr float kS = 0.44270833f;
    static constexpr float kSx = 320.0f / 768.0f;
    static constexpr float kSy = 480.0f / 1024.0f;
    static constexpr const char* kActivity = "com/brevona/grubbins/grubbins";
    static constexpr const char* kReturnsActivity = "()Lcom/brevona/grubbins/grubbins;";

    void SetUp() override {
        ShellTest::SetUp();
        engine::FileUtils::shared().setSearchPaths({GRUBBINS_ASSETS_DIR});
        auto* view = engine::View::create(engine::Size(640, 960));
        view->setDesignResolutionSize(engine::Size(320, 480), engine::ResolutionPolicy::ExactFit);
        director().setView(view);

        engine::Audio& audio = engine::Audio::shared();
        audio.setBackend(nullptr);
        audio.stopAllEffects();
        audio.setEffectsVolume(1.0f);
        audio.setMusicVolume(0.4f);

        GoogleAnalytics::setEndpoint("off");
        engine::Random::shared().seed(engine::Random::kDefaultSeed);
        all_sound = 3;
        all_character = 0;
        ScalePixels = 100.0f;
        IsScaleWithAnimation = false;
        recordHostCalls();
        trace_.clear();
    }

    void TearDown() override {
        GoogleAnalytics::setEndpoint(std::nullopt);
        ShellTest::TearDown();
    }

    // A reference-canvas point in window points.
    static engine::Vec2 ref(float x, float y) { return engine::Vec2(x * kSx, y * kSy); }

    static std::vector<engine::Vec2> inView(float x, float y) { return {director().convertToUI(ref(x, y))}; }
    static void down(float x, float y) { director().queueTouchesBegin({kFinger}, inView(x, y)); }
    static void move(float x, float y) { director().queueTouchesMove({kFinger}, inView(x, y)); }
    static void up(float x, float y) { director().queueTouchesEnd({kFinger}, inView(x, y)); }
    static void back() { director().queueBackKey(); }

    // Down, one frame, up, one frame: a tap with no move.
    static void tap(float x, float y) {
        down(x, y);
        step();
        up(x, y);
        step();
    }

    // Frames for this many seconds of game time (at least one).
    static void run(float seconds) { step(std::max(1, static_cast<int>(std::lround(seconds * 60)))); }

    // Runs the scene as the first one and lets its first frame pass.
    static void start(engine::Scene* scene) {
        director().runWithScene(scene);
        step();
    }

    // The screen layer of the running scene, when it is a T.
    template <class T>
    static T* screen() {
        engine::Scene* scene = director().runningScene();
        if (!scene || scene->children().empty()) return nullptr;
        return dynamic_cast<T*>(scene->children().front());
    }

    static std::string pictureOf(const engine::Sprite* sprite) {
        return sprite && sprite->texture() ? sprite->texture()->name() : std::string();
    }

    std::size_t countTraced(const std::string& line) const {
        std::size_t n = 0;
        for (const auto& l : trace_) n += l == line;
        return n;
    }
    // Index of the first trace line equal to `line` at or after `from`, or -1.
    long traceIndex(const std::string& line, std::size_t from = 0) const {
        for (std::size_t i = from; i < trace_.size(); ++i) {
            if (trace_[i] == line) return static_cast<long>(i);
        }
        return -1;
    }
    // The same for the first line that begins with `prefix`.
    long traceIndexOfPrefix(const std::string& prefix, std::size_t from = 0) const {
        for (std::size_t i = from; i < trace_.size(); ++i) {
            if (trace_[i].rfind(prefix, 0) == 0) return static_cast<long>(i);
        }
        return -1;
    }
    // Effects started with this file (any id) since the last clear.
    std::size_t effectsPlayed(const std::string& file) const {
        return traced("sound " + file + " id=").size();
    }
    // Scene names started since the last clear, in order.
    std::vector<std::string> scenesStarted() const {
        std::vector<std::string> out;
        for (const auto& l : traced("scene ")) out.push_back(l.substr(6));
        return out;
    }
    // Host methods called since the last clear, in order.
    std::vector<std::string> hostMethods() const {
        std::vector<std::string> out;
        for (const auto& c : calls_) out.push_back(c.method);
        return out;
    }
};

// Window-point comparison with a small tolerance (float layout arithmetic).
inline ::testing::AssertionResult near(engine::Vec2 actual, engine::Vec2 expected, float tolerance = 0.01f) {
    if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ") is not (" << expected.x << ", " << expected.y << ")";
}

}  // namespace screen_test
