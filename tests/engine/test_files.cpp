// Asset lookup through the search paths, whole-file reads and the writable directory.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/files.h"
#include "scratch_dir.h"

namespace {

using testing_support::ScratchDir;

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedPaths_ = files().searchPaths();
        savedWritable_ = files().writablePath();
        art_ = dir_.file("art");
        generated_ = dir_.file("generated");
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
    dir_.write("art/" + outside.substr(1), "must not be found through the search path");
    files().setSearchPaths({art_});
    EXPECT_EQ(files().fullPathForFilename(outside), outside);
    EXPECT_EQ(files().fullPathForFilename(dir_.file("elsewhere/none.png")), "");
    EXPECT_FALSE(files().isFileExist(dir_.file("elsewhere")));
    EXPECT_EQ(files().getFileData(outside).value_or("<none>"), "x");
}

TEST_F(FileUtilsTest, FileDataIsReadWholeAndByteExact) {
    std::string binary("a\0b\r\n\xff", 6);
    std::string large(200 * 1024 + 17, '\0');
    for (std::size_t i = 0; i < large.size(); ++i) large[i] = static_cast<char>(i * 131 % 251);
    dir_.write("art/binary.bin", binary);
    dir_.write("art/large.bin", large);
    dir_.write("art/empty.txt", "");
    files().setSearchPaths({art_});

    EXPECT_EQ(files().getFileData("binary.bin").value_or("<none>"), binary);
    EXPECT_EQ(files().getFileData("large.bin").value_or("<none>"), large);
    auto empty = files().getFileData("empty.txt");
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->empty());
    EXPECT_FALSE(files().getFileData("missing.bin").has_value());
}

TEST_F(FileUtilsTest, WritablePathIsCreatedWithParentsAndEndsInSlash) {
    const std::string nested = dir_.file("a/b/c");
    files().setWritablePath(nested);
    EXPECT_EQ(files().writablePath(), nested + "/");
    EXPECT_TRUE(std::filesystem::is_directory(nested));

    files().setWritablePath(nested + "/");  // already there, already slashed
    EXPECT_EQ(files().writablePath(), nested + "/");
}

}  // namespace
