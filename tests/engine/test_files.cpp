// Asset lookup through the search paths, whole-file reads and the writable directory.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/files.h"
#include "engine/log.h"
#include "scratch_dir.h"

namespace {

using testing_support::ScratchDir;

// These tests fill scratch folders with files, point the process-wide FileUtils at them, and then
// compare lookups, reads and logged warnings with expected values. Because that object is shared,
// SetUp saves its search paths and writable path and TearDown puts them back, so one test's
// settings do not reach the next. Tests that go through the search paths write their files first,
// set the paths, then ask.
class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedPaths_ = files().searchPaths();
        savedWritable_ = files().writablePath();
        art_ = dir_.file("art");
        generated_ = dir_.file("generated");
        // Both folders must exist before a test body runs: creating a link or a pipe inside art_
        // does not create the parent folder.
        std::filesystem::create_directories(art_);
        std::filesystem::create_directories(generated_);
    }
    void TearDown() override {
        files().setSearchPaths(savedPaths_);
        files().setWritablePath(savedWritable_);
    }
    static engine::FileUtils& files() { return engine::FileUtils::shared(); }

    ScratchDir dir_;
    std::string art_, generated_;
    std::vector<std::string> savedPaths_;
    std::string savedWritable_;
};

TEST_F(FileUtilsTest, SearchPathsAreTriedInOrder) {
    dir_.write("art/both.png", "art");
    dir_.write("generated/both.png", "generated");
    dir_.write("generated/only_generated.png", "generated");
    dir_.write("art/sub/deep.plist", "deep");
    files().setSearchPaths({art_, generated_ + "/"});  // with and without the trailing slash

    struct Case {
        const char* name;
        std::string expected;
    };
    // An empty expected path means "not found", and the loop also derives the isFileExist answer
    // from it.
    const Case cases[] = {
        {"both.png", art_ + "/both.png"},
        {"only_generated.png", generated_ + "/only_generated.png"},
        {"sub/deep.plist", art_ + "/sub/deep.plist"},
        {"sub/../both.png", art_ + "/sub/../both.png"},  // dot segments are passed to the system as they are
        {"missing.png", ""},
        {"", ""},
        {"sub", ""},  // a directory is not a file
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(files().fullPathForFilename(c.name), c.expected);
        EXPECT_EQ(files().isFileExist(c.name), !c.expected.empty());
    }
}

TEST_F(FileUtilsTest, AbsolutePathsAreUsedAsGiven) {
    const std::string outside = dir_.write("elsewhere/picture.png", "x");
    // Dropping the leading slash plants a decoy at the place a plain join of search path and name
    // would reach: /tmp/s/elsewhere/picture.png becomes art/tmp/s/elsewhere/picture.png. Its
    // different content would also show up in the read below.
    dir_.write("art/" + outside.substr(1), "must not be found through the search path");
    files().setSearchPaths({art_});
    EXPECT_EQ(files().fullPathForFilename(outside), outside);
    EXPECT_EQ(files().fullPathForFilename(dir_.file("elsewhere/none.png")), "");
    EXPECT_FALSE(files().isFileExist(dir_.file("elsewhere")));
    EXPECT_EQ(files().getFileData(outside).value_or("<none>"), "x");
}

TEST_F(FileUtilsTest, FileDataIsReadWholeAndByteExact) {
    // The explicit length of 6 keeps the bytes after the embedded zero; without it the string
    // would end after "a".
    std::string binary("a\0b\r\n\xff", 6);
    std::string large(200 * 1024 + 17, '\0');
    // The pattern repeats every 251 bytes, out of step with power-of-two block sizes, so a
    // repeated or misplaced block would change the content. The odd 17 bytes leave a short final
    // piece.
    for (std::size_t i = 0; i < large.size(); ++i) large[i] = static_cast<char>(i * 131 % 251);
    dir_.write("art/binary.bin", binary);
    dir_.write("art/large.bin", large);
    dir_.write("art/empty.txt", "");
    files().setSearchPaths({art_});

    EXPECT_EQ(files().getFileData("binary.bin").value_or("<none>"), binary);
    EXPECT_EQ(files().getFileData("large.bin").value_or("<none>"), large);
    auto empty = files().getFileData("empty.txt");
    // An empty file gives a present but empty string, unlike a missing one. The check is fatal
    // because the next line dereferences the optional.
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->empty());
    EXPECT_FALSE(files().getFileData("missing.bin").has_value());
}

TEST_F(FileUtilsTest, OnlyRegularFilesAreTakenAndEachOtherIsLoggedOnce) {
    // In the art folder, under the names of real pictures: a link to a device
    // that reads without end, a named pipe that would hold the start, a folder.
    std::filesystem::create_symlink("/dev/zero", art_ + "/zero.png");
    ASSERT_EQ(::mkfifo((art_ + "/pipe.plist").c_str(), 0644), 0);
    std::filesystem::create_directories(art_ + "/folder.png");
    // Each fallback file holds its own name, so the read below proves which file was opened.
    for (const char* name : {"zero.png", "pipe.plist", "folder.png"}) dir_.write(std::string("generated/") + name, name);
    files().setSearchPaths({art_, generated_});

    std::vector<std::string> warnings;
    // The sink holds a reference to the local vector, so it must be removed before the vector goes
    // out of scope. It ignores the level, so any logged line counts.
    const int sink = engine::addLogSink([&warnings](engine::LogLevel, std::string_view text) {
        warnings.emplace_back(text);
    });
    // Three rounds of three names with two calls each make 18 requests, yet only 3 warnings may
    // result.
    for (int round = 0; round < 3; ++round) {
        for (const char* name : {"zero.png", "pipe.plist", "folder.png"}) {
            SCOPED_TRACE(name);
            EXPECT_EQ(files().fullPathForFilename(name), generated_ + "/" + name) << "the placeholder is used";
            EXPECT_EQ(files().getFileData(name).value_or("<none>"), name);
        }
    }
    // Removal comes before the fatal size check, which would otherwise return with the sink still
    // registered.
    engine::removeLogSink(sink);
    ASSERT_EQ(warnings.size(), 3u) << "one line per refused file, however often it is asked for";
    for (const char* name : {"zero.png", "pipe.plist", "folder.png"}) {
        const std::string expected = "file " + art_ + "/" + name + " not used: not a regular file";
        EXPECT_NE(std::find(warnings.begin(), warnings.end(), expected), warnings.end()) << expected;
    }
}

TEST_F(FileUtilsTest, ReadsStopAtTheSizeLimit) {
    // A sparse file past the limit is refused from its size, without reading it.
    const std::string big = dir_.write("art/big.plist", "");
    std::filesystem::resize_file(big, engine::FileUtils::kMaxFileBytes + 1);
    const std::string fits = dir_.write("art/fits.bin", "12345");
    files().setSearchPaths({art_});
    EXPECT_FALSE(files().getFileData("big.plist").has_value());

    struct Case {
        std::string path;
        std::size_t limit;
        const char* reason;  // "" when the read works
    };
    // The limit is inclusive: five bytes fit a limit of 5 and fail a limit of 4.
    const Case cases[] = {
        {fits, 5, ""},
        {fits, 4, "larger than 4 bytes"},
        {big, engine::FileUtils::kMaxFileBytes, "larger than"},
        {"/dev/zero", 1u << 20, "not a regular file"},
        {art_, 1u << 20, "Is a directory"},
        {art_ + "/missing", 1u << 20, "No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string reason;
        const std::optional<std::string> data = engine::FileUtils::readRegularFile(c.path, c.limit, &reason);
        EXPECT_EQ(data.has_value(), c.reason[0] == '\0');
        // Searching for "" succeeds at position 0, so this line checks the reason only for the
        // failing cases.
        EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
    }
}

TEST_F(FileUtilsTest, WritablePathIsCreatedWithParentsAndEndsInSlash) {
    const std::string nested = dir_.file("a/b/c");
    files().setWritablePath(nested);
    EXPECT_EQ(files().writablePath(), nested + "/");
    EXPECT_TRUE(std::filesystem::is_directory(nested));

    // A second call on the existing folder must succeed and must not double the slash.
    files().setWritablePath(nested + "/");  // already there, already slashed
    EXPECT_EQ(files().writablePath(), nested + "/");
}

}  // namespace
