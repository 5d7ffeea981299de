// Fixture for the kit tests: a reset director whose 640 x 960 device frame
// shows the 320 x 480 design window, a running scene to put nodes in, picture
// files on the search path, stepped frames and the log captured. Each test
// must leave no engine object behind.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/director.h"
#include "engine/log.h"
#include "engine/ref.h"
#include "engine/scene.h"
#include "engine/view.h"
#include "picture_files.h"

namespace kit_test {

class KitTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    // The reference scale of the 320 x 480 window: (320 / 768 + 480 / 1024) / 2.
    static constexpr float kReferenceScale = 0.44270833f;

    void SetUp() override {
        engine::setStderrLogging(false);
        sink_ =
            engine::addLogSink([this](engine::LogLevel, std::string_view text) { logs_.emplace_back(text); });
        director().reset();
        baseline_ = engine::Ref::liveCount();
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

    static void step(int frames = 1, float dt = kFrame) {
        for (int i = 0; i < frames; ++i) director().stepFrame(dt);
    }

    // The running scene set up for the test (held by the director).
    engine::Scene* scene() const { return scene_; }

    bool logged(std::string_view line) const {
        for (const auto& l : logs_) {
            if (l == line) return true;
        }
        return false;
    }
    bool loggedPart(std::string_view part) const {
        for (const auto& l : logs_) {
            if (l.find(part) != std::string::npos) return true;
        }
        return false;
    }

    testing_support::PictureFiles pictures_;
    std::vector<std::string> logs_;
    std::size_t baseline_ = 0;
    int sink_ = 0;
    engine::Scene* scene_ = nullptr;
};

}  // namespace kit_test
