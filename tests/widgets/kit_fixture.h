// Fixture for the kit widget tests: a reset director with a 640 x 960 device
// frame showing the 320 x 480 design window (as on a phone), a running scene to
// add widgets to, touches queued in view coordinates and delivered by stepped
// frames, and the log captured. Each test must leave no engine object behind.
#pragma once

#include <gtest/gtest.h>

#include <cstdarg>
#include <string>
#include <string_view>
#include <vector>

#include "engine/clock.h"
#include "engine/director.h"
#include "engine/image_menu_item.h"
#include "engine/log.h"
#include "engine/ref.h"
#include "engine/scene.h"
#include "engine/view.h"
#include "picture_files.h"

namespace kit_testing {

// Calls M::createWithItems with the rest of a C argument list, as the game's
// own variadic creators do. The list must end with a null.
template <class M>
M* createFromCList(engine::MenuItem* first, ...) {
    va_list rest;
    va_start(rest, first);
    M* menu = M::createWithItems(first, rest);
    va_end(rest);
    return menu;
}

class KitTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr int kFinger = 1;

    void SetUp() override {
        engine::setStderrLogging(false);
        sink_ = engine::addLogSink([this](engine::LogLevel level, std::string_view text) {
            logs_.push_back(LogLine{level, std::string(text)});
        });
        director().reset();
        baseline_ = engine::Ref::liveCount();
        // A fixed time of day: the gesture clock starts at a known millisecond.
        engine::Clock::shared().reset(kClockStartSeconds, 0);

        auto* view = engine::View::create(engine::Size(640, 960));
        view->setDesignResolutionSize(engine::Size(320, 480), engine::ResolutionPolicy::ExactFit);
        director().setView(view);
        scene_ = engine::Scene::create();
        director().runWithScene(scene_);
        step();
    }

    void TearDown() override {
        director().reset();
        EXPECT_EQ(engine::Ref::liveCount(), baseline_) << "engine objects outlived the test";
        engine::removeLogSink(sink_);
        engine::setStderrLogging(true);
    }

    static engine::Director& director() { return engine::Director::shared(); }

    // One frame of the game; the director advances the game clock with it.
    static void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) director().stepFrame(kFrame);
    }

    // Touches are given as window points (y up) and queued as the platform
    // would send them: device pixels, y down. They arrive with the next step.
    static std::vector<engine::Vec2> inView(engine::Vec2 windowPoint) {
        return {director().convertToUI(windowPoint)};
    }
    static void down(engine::Vec2 p, int id = kFinger) { director().queueTouchesBegin({id}, inView(p)); }
    static void move(engine::Vec2 p, int id = kFinger) { director().queueTouchesMove({id}, inView(p)); }
    static void up(engine::Vec2 p, int id = kFinger) { director().queueTouchesEnd({id}, inView(p)); }
    static void cancel(engine::Vec2 p, int id = kFinger) { director().queueTouchesCancel({id}, inView(p)); }

    // Press, one frame, release: a tap with no move event.
    static void tap(engine::Vec2 p) {
        down(p);
        step();
        up(p);
        step();
    }

    // Press at `from`, one move per frame in equal steps to `to`, release at
    // `to` in the frame after the last move.
    static void drag(engine::Vec2 from, engine::Vec2 to, int moves) {
        down(from);
        step();
        for (int i = 1; i <= moves; ++i) {
            const float f = static_cast<float>(i) / static_cast<float>(moves);
            move(from + (to - from) * f);
            step();
        }
        up(to);
        step();
    }

    engine::Scene* scene() const { return scene_; }

    // An image item of a picture drawn for the 768 x 1024 reference canvas,
    // shown at the window's scale as the scenes show strip items.
    static engine::ImageMenuItem* referenceItem(const std::string& picture, int tag,
                                                engine::MenuItem::Callback callback = {}) {
        auto* item = engine::ImageMenuItem::create(picture, picture, std::move(callback));
        const engine::Size win = director().winSize();
        item->setScaleX(win.width / 768);
        item->setScaleY(win.height / 1024);
        item->setTag(tag);
        return item;
    }

    bool logged(std::string_view text) const {
        for (const auto& line : logs_) {
            if (line.text == text) return true;
        }
        return false;
    }
    bool loggedError(std::string_view text) const {
        for (const auto& line : logs_) {
            if (line.level == engine::LogLevel::Error && line.text == text) return true;
        }
        return false;
    }

    struct LogLine {
        engine::LogLevel level;
        std::string text;
    };
    static constexpr std::int64_t kClockStartSeconds = 1700000000;

    testing_support::PictureFiles pictures_;  // on the search path for the test
    std::vector<LogLine> logs_;
    std::size_t baseline_ = 0;
    int sink_ = 0;
    engine::Scene* scene_ = nullptr;  // held by the director
};

}  // namespace kit_testing
