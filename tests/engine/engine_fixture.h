// Fixture for tests that use the shared engine objects (director, scheduler,
// action manager, dispatchers, caches): each test starts from a reset director
// and must leave no engine object alive behind it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/director.h"
#include "engine/log.h"
#include "engine/ref.h"
#include "engine/texture_cache.h"

namespace testing_support {

class EngineTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        engine::setStderrLogging(false);
        sink_ = engine::addLogSink([this](engine::LogLevel, std::string_view text) { logs_.emplace_back(text); });
        director().reset();
        setPicturePacking(true);
        baseline_ = engine::Ref::liveCount();
    }

    // Trimming and atlas packing of pictures loaded from now on.
    static void setPicturePacking(bool on) {
        engine::TextureCache::shared().setPacking(on);
        engine::TextureCache::shared().setTrimming(on);
    }

    void TearDown() override {
        director().reset();
        setPicturePacking(true);
        EXPECT_EQ(engine::Ref::liveCount(), baseline_) << "engine objects outlived the test";
        engine::removeLogSink(sink_);
        engine::setStderrLogging(true);
    }

    static engine::Director& director() { return engine::Director::shared(); }

    static void step(int frames = 1, float dt = kFrame) {
        for (int i = 0; i < frames; ++i) director().stepFrame(dt);
    }

    bool logged(std::string_view part) const {
        for (const auto& line : logs_) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }

    std::size_t baseline_ = 0;
    std::vector<std::string> logs_;
    int sink_ = 0;
};

}  // namespace testing_support
