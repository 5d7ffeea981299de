// Pictures written off the game thread: "store" traced when a write starts;
// what the write logs, its "store-done" and its done function given out on
// the game thread when it is collected, in the order the writes started,
// whenever the worker got to them; the director collects at the next frame.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "engine/background_write.h"
#include "engine/image.h"
#include "engine/log.h"
#include "engine_fixture.h"
#include "scratch_dir.h"

namespace {

// Noise, so that the encode takes a while and the picture is its own.
engine::Image noise(int size, std::uint32_t seed) {
    engine::Image image(size, size);
    std::uint32_t x = seed;
    for (std::size_t i = 0; i < image.pixels().size(); ++i) {
        x = x * 1664525u + 1013904223u;
        image.pixels()[i] = static_cast<std::uint8_t>(x >> 24);
    }
    return image;
}

class BackgroundWrite : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::setTraceSink([this](std::string_view kind, std::string_view details) {
            if (kind == "store" || kind == "store-done") events_.push_back(std::string(kind) + " " + std::string(details));
        });
    }
    void TearDown() override {
        engine::finishBackgroundWrites();
        engine::setTraceSink({});
        EngineTest::TearDown();
    }
    engine::BackgroundWriteDone noteDone(const std::string& name) {
        return [this, name](bool written) { events_.push_back("done " + name + (written ? " written" : " failed")); };
    }

    testing_support::ScratchDir dir_;
    std::vector<std::string> events_;
};

TEST_F(BackgroundWrite, WritesAreReportedWhenCollectedInTheOrderTheyStarted) {
    // The first is large and the second tiny: the worker may finish either
    // first, the reports never say so.
    const std::string big = dir_.file("big.png"), small = dir_.file("small.png");
    const engine::Image bigPicture = noise(700, 1), smallPicture = noise(2, 2);
    engine::writePngInBackground(bigPicture, big, true, noteDone("big"));
    engine::writePngInBackground(smallPicture, small, false, noteDone("small"));
    EXPECT_EQ(events_, (std::vector<std::string>{"store " + big, "store " + small}));
    EXPECT_EQ(engine::backgroundWritesPending(), 2u);

    EXPECT_EQ(engine::finishBackgroundWrites(), 2u);
    EXPECT_EQ(events_, (std::vector<std::string>{"store " + big, "store " + small, "store-done " + big,
                                                 "done big written", "store-done " + small, "done small written"}));
    EXPECT_EQ(engine::backgroundWritesPending(), 0u);
    engine::Image read;
    ASSERT_TRUE(read.loadPng(big));
    EXPECT_EQ(read.pixels(), bigPicture.pixels());
    ASSERT_TRUE(read.loadPng(small));
    EXPECT_EQ(read.width(), 2);
    EXPECT_EQ(read.pixels()[3], 255) << "written without alpha";
}

TEST_F(BackgroundWrite, AFailedWriteIsLoggedOnTheGameThreadAndSaysSo) {
    std::vector<std::thread::id> loggedOn;
    const int sink = engine::addLogSink([&](engine::LogLevel, std::string_view text) {
        if (text.find("atomic write") != std::string_view::npos) loggedOn.push_back(std::this_thread::get_id());
    });
    const std::string path = dir_.file("no such folder/picture.png");
    engine::writePngInBackground(noise(4, 3), path, true, noteDone("lost"));
    engine::finishBackgroundWrites();
    engine::removeLogSink(sink);
    ASSERT_FALSE(loggedOn.empty()) << "the failure is logged";
    for (const auto& id : loggedOn) EXPECT_EQ(id, std::this_thread::get_id());
    EXPECT_EQ(events_, (std::vector<std::string>{"store " + path, "done lost failed"}));
}

TEST_F(BackgroundWrite, TheDirectorReportsAWriteInTheNextFrame) {
    const std::string path = dir_.file("frame.png");
    engine::writePngInBackground(noise(64, 4), path, true, noteDone("frame"));
    step();
    EXPECT_EQ(events_, (std::vector<std::string>{"store " + path, "store-done " + path, "done frame written"}));
}

}  // namespace
