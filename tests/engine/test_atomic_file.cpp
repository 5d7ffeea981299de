// Atomic writes: whatever step a write stops at, and whenever a writing
// process is killed, the target is the old complete file or the new one; and
// nothing under a temporary file's name (a pipe, a link to a file elsewhere,
// a folder, a file of an earlier crash) can block or redirect a write.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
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
    // Names in the folder that are temporary files of shot.png.
    std::vector<std::string> temporaries() const {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
            const std::string name = entry.path().filename().string();
            if (engine::isAtomicTempName(name, "shot.png")) found.push_back(name);
        }
        return found;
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
        std::string temp;
        const bool done = engine::savePngAtomically(new_, path, false, [&](AtomicWriteStep step, const std::string& t) {
            if (step != c.stopAfter) return true;
            temp = t;
            if (c.tearTemp) std::filesystem::resize_file(t, 100);
            return false;
        });
        engine::setTraceSink({});
        EXPECT_FALSE(done);
        EXPECT_EQ(whichPicture(path, old_, new_), c.expected);
        EXPECT_TRUE(engine::isAtomicTempName(std::filesystem::path(temp).filename().string(), "shot.png")) << temp;
        std::vector<std::string> announced = {"store " + path + " 1"};
        if (c.expected == 2) announced.push_back("store-done " + path + " 2");
        EXPECT_EQ(events, announced);
        // The next save goes through over whatever the stopped one left, and
        // removes the temporary file it left.
        ASSERT_TRUE(engine::savePngAtomically(new_, path, false));
        EXPECT_EQ(whichPicture(path, old_, new_), 2);
        EXPECT_EQ(temporaries(), std::vector<std::string>{});
    }
}

TEST_F(AtomicFile, AFailedWriteIsLoggedAndLeavesTheOldFileAndNoTemporaryFile) {
    const std::string path = dir_.file("shot.png");
    ASSERT_TRUE(engine::savePngAtomically(old_, path, true));
    // A writer that gives up halfway, as on a full disk.
    const bool done = engine::writeFileAtomically(path, [](std::FILE* file) {
        std::fputs("\x89PNG half", file);
        return false;
    });
    EXPECT_FALSE(done);
    EXPECT_TRUE(logged("shot.png"));
    EXPECT_EQ(whichPicture(path, old_, new_), 1);
    EXPECT_EQ(temporaries(), std::vector<std::string>{});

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

// What a folder may hold under a temporary file's name.
enum class InTheWay { Pipe, LinkToOutside, DanglingLink, Folder };

// Puts it at path; the file outside the folder that a link points to is outside.
void putInTheWay(InTheWay what, const std::string& path, const std::string& outside) {
    switch (what) {
        case InTheWay::Pipe: ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); break;
        case InTheWay::LinkToOutside: std::filesystem::create_symlink(outside, path); break;
        case InTheWay::DanglingLink: std::filesystem::create_symlink(outside + ".missing", path); break;
        case InTheWay::Folder: std::filesystem::create_directory(path); break;
    }
}

// The earlier names ("NAME.tmp" of the settings, "NAME.part" of pictures) and
// the very name the write tries first, each holding a pipe (whose opening
// would wait for a reader for ever), a link (that would take the write to a
// file elsewhere), a dangling link or a folder: the write goes through under
// another name, the thing stays as it was, the file elsewhere is untouched.
TEST_F(AtomicFile, NothingUnderATemporaryNameBlocksOrRedirectsAWrite) {
    ::alarm(120);  // a write held by a pipe ends the test instead of hanging it
    testing_support::ScratchDir elsewhere;
    const std::string outside = elsewhere.write("outside.txt", "not the game's");
    const std::string path = dir_.file("shot.png");
    const char* names[] = {"shot.png.tmp", "shot.png.part", nullptr};  // nullptr: the next unique name
    for (InTheWay what : {InTheWay::Pipe, InTheWay::LinkToOutside, InTheWay::DanglingLink, InTheWay::Folder}) {
        for (const char* name : names) {
            SCOPED_TRACE(std::to_string(static_cast<int>(what)) + " at " + (name ? name : "the next name"));
            ASSERT_TRUE(engine::savePngAtomically(old_, path, false));
            const std::string blocker = name ? dir_.file(name) : engine::nextAtomicTempPath(path);
            putInTheWay(what, blocker, outside);
            EXPECT_TRUE(engine::savePngAtomically(new_, path, false));
            EXPECT_EQ(whichPicture(path, old_, new_), 2);
            EXPECT_EQ(testing_support::readAll(outside), "not the game's");
            struct stat info {};
            ASSERT_EQ(::lstat(blocker.c_str(), &info), 0) << "the thing in the way stays";
            EXPECT_FALSE(S_ISREG(info.st_mode));
            EXPECT_EQ(temporaries().size(), 1u) << "only the thing in the way, no temporary file of the write";
            std::filesystem::remove(blocker);
        }
    }
    ::alarm(0);
}

// Regular files under temporary names, as a kill or a crash leaves them (of
// this version and of earlier ones), go with the next write; files of other
// targets and names that only look alike stay.
TEST_F(AtomicFile, AWriteRemovesTheTemporaryFilesEarlierWritesLeft) {
    const std::string path = dir_.file("shot.png");
    const std::vector<std::string> stale = {"shot.png.tmp", "shot.png.part", "shot.png.123-4.tmp", "shot.png.x.tmp"};
    const std::vector<std::string> kept = {"shot.png.bak", "shot.pngx.tmp", "other.png.tmp", "shot.png.part.old"};
    for (const auto& name : stale) dir_.write(name, "half a picture");
    for (const auto& name : kept) dir_.write(name, "not a temporary file of shot.png");
    ASSERT_TRUE(engine::savePngAtomically(new_, path, true));
    for (const auto& name : stale) EXPECT_FALSE(std::filesystem::exists(dir_.file(name))) << name;
    for (const auto& name : kept) EXPECT_TRUE(std::filesystem::exists(dir_.file(name))) << name;
}

// A folder that holds every name a write would try: the write gives up,
// logged, and the old file stays.
TEST_F(AtomicFile, AFolderFullOfTakenNamesRefusesTheWriteCleanly) {
    const std::string path = dir_.file("shot.png");
    ASSERT_TRUE(engine::savePngAtomically(old_, path, false));
    std::vector<std::string> taken;
    const std::string first = engine::nextAtomicTempPath(path);
    const std::string stem = first.substr(0, first.rfind('-') + 1);
    const unsigned serial = static_cast<unsigned>(std::stoul(first.substr(stem.size())));
    for (unsigned k = 0; k < 64; ++k) {
        taken.push_back(stem + std::to_string(serial + k) + ".tmp");
        ASSERT_EQ(::mkfifo(taken.back().c_str(), 0644), 0);
    }
    EXPECT_FALSE(engine::savePngAtomically(new_, path, false));
    EXPECT_TRUE(logged("cannot make a temporary file"));
    EXPECT_EQ(whichPicture(path, old_, new_), 1);
    for (const auto& name : taken) std::filesystem::remove(name);
    EXPECT_TRUE(engine::savePngAtomically(new_, path, false));
}

}  // namespace
