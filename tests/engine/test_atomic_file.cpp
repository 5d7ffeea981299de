// Atomic writes: whatever step a write stops at, and whenever a writing
// process is killed, the target is the old complete file or the new one.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/atomic_file.h"
#include "engine/image.h"
#include "engine/log.h"
#include "scratch_dir.h"

namespace {

using engine::AtomicWriteStep;
using engine::Image;

// A picture of noise in one hue, large enough that writing it takes a while.
Image noise(int size, std::uint32_t seed, int channel) {
    Image image(size, size);
    std::uint32_t x = seed;
    for (std::size_t i = 0; i < image.pixels().size(); i += 4) {
        x = x * 1664525u + 1013904223u;
        for (int c = 0; c < 3; ++c) image.pixels()[i + c] = c == channel ? std::uint8_t(x >> 24) : 0;
        image.pixels()[i + 3] = 255;
    }
    return image;
}

// 0: the file is missing, 1 / 2: it decodes to exactly a / b, -1: anything else.
int whichPicture(const std::string& path, const Image& a, const Image& b) {
    if (!std::filesystem::exists(path)) return 0;
    Image read;
    if (!read.loadPng(path)) return -1;
    if (read.pixels() == a.pixels()) return 1;
    if (read.pixels() == b.pixels()) return 2;
    return -1;
}

class AtomicFile : public ::testing::Test {
protected:
    void SetUp() override {
        engine::setStderrLogging(false);
        sink_ = engine::addLogSink([this](engine::LogLevel, std::string_view text) { logs_.emplace_back(text); });
    }
    void TearDown() override {
        engine::removeLogSink(sink_);
        engine::setStderrLogging(true);
    }
    bool logged(const std::string& part) const {
        for (const auto& l : logs_)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

    testing_support::ScratchDir dir_;
    const Image old_ = noise(64, 1, 0);
    const Image new_ = noise(64, 2, 2);
    std::vector<std::string> logs_;
    int sink_ = 0;
};

TEST_F(AtomicFile, AWriteStoppedAfterAnyStepLeavesTheOldOrTheNewCompleteFile) {
    struct Case {
        AtomicWriteStep stopAfter;
        bool tearTemp;  // the kill came while the temporary file was being written
        int expected;   // 1 old, 2 new
    } cases[] = {
        {AtomicWriteStep::TempWritten, true, 1},  {AtomicWriteStep::TempWritten, false, 1},
        {AtomicWriteStep::TempSynced, false, 1},  {AtomicWriteStep::Renamed, false, 2},
        {AtomicWriteStep::FolderSynced, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.stopAfter));
        const std::string path = dir_.file("shot.png");
        ASSERT_TRUE(engine::savePngAtomically(old_, path, false));
        // "store" announces the write while the file is old; "store-done"
        // comes only once the file is the new one.
        std::vector<std::string> events;
        engine::setTraceSink([&](std::string_view kind, std::string_view details) {
            if (kind == "store" || kind == "store-done")
                events.push_back(std::string(kind) + " " + std::string(details) + " " +
                                 std::to_string(whichPicture(path, old_, new_)));
        });
        const bool done = engine::savePngAtomically(new_, path, false, [&](AtomicWriteStep step) {
            if (step != c.stopAfter) return true;
            if (c.tearTemp) std::filesystem::resize_file(engine::atomicTempPath(path), 100);
            return false;
        });
        engine::setTraceSink({});
        EXPECT_FALSE(done);
        EXPECT_EQ(whichPicture(path, old_, new_), c.expected);
        std::vector<std::string> announced = {"store " + path + " 1"};
        if (c.expected == 2) announced.push_back("store-done " + path + " 2");
        EXPECT_EQ(events, announced);
        // The next save goes through over whatever the stopped one left.
        ASSERT_TRUE(engine::savePngAtomically(new_, path, false));
        EXPECT_EQ(whichPicture(path, old_, new_), 2);
        EXPECT_FALSE(std::filesystem::exists(engine::atomicTempPath(path)));
    }
}

TEST_F(AtomicFile, AFailedWriteIsLoggedAndLeavesTheOldFileAndNoTemporaryFile) {
    const std::string path = dir_.file("shot.png");
    ASSERT_TRUE(engine::savePngAtomically(old_, path, true));
    // A writer that gives up halfway, as on a full disk.
    const bool done = engine::writeFileAtomically(path, [](const std::string& temp) {
        std::ofstream(temp, std::ios::binary) << "\x89PNG half";
        return false;
    });
    EXPECT_FALSE(done);
    EXPECT_TRUE(logged("shot.png"));
    EXPECT_EQ(whichPicture(path, old_, new_), 1);
    EXPECT_FALSE(std::filesystem::exists(engine::atomicTempPath(path)));

    EXPECT_FALSE(engine::savePngAtomically(new_, dir_.file("no/such/folder/shot.png"), false));
    EXPECT_FALSE(engine::savePngAtomically(Image(), path, false));
    EXPECT_EQ(whichPicture(path, old_, new_), 1);
}

TEST_F(AtomicFile, APictureWithoutAlphaIsStoredAsRgb) {
    const std::string path = dir_.file("rgb.png");
    ASSERT_TRUE(engine::savePngAtomically(new_, path, false));
    std::ifstream in(path, std::ios::binary);
    char header[26] = {};
    in.read(header, sizeof header);
    EXPECT_EQ(header[25], 2) << "PNG colour type 2 is RGB without alpha";
}

// A real kill: a child process saves two pictures in turn without end and is
// killed at varying moments; the file is always one of them, whole.
TEST_F(AtomicFile, AWriterKilledAtAnyMomentLeavesACompleteFile) {
    const std::string path = dir_.file("shot.png");
    const Image a = noise(256, 3, 0), b = noise(256, 4, 1);
    ASSERT_TRUE(engine::savePngAtomically(a, path, false));
    int torn = 0;
    for (int round = 0; round < 25; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int i = 0;; ++i) engine::savePngAtomically(i % 2 ? a : b, path, false);
        }
        ::usleep(static_cast<useconds_t>(2000 + 1700 * round));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        const int which = whichPicture(path, a, b);
        torn += which <= 0;
        EXPECT_GT(which, 0) << "round " << round;
    }
    EXPECT_EQ(torn, 0);
}

}  // namespace
