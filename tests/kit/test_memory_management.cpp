// KivMemoryManagement: dropping textures from the cache, and its report.
#include <gtest/gtest.h>

#include "engine/texture_cache.h"
#include "kit/KivImage.h"
#include "kit/KivMemoryManagement.h"
#include "kit_test.h"

namespace {

class MemoryManagement : public kit_test::KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        pictures_.add("kept.png", 16, 16);
        pictures_.add("loose.png", 32, 8);
        pictures_.add("other.png", 4, 4);
        KivImage::imageAdd(scene(), "kept.png");  // in use on the stage
        cache().addImage("loose.png");
        cache().addImage("other.png");
        step();  // only the cache holds the last two now
    }
    static engine::TextureCache& cache() { return engine::TextureCache::shared(); }
    static bool cached(const char* name) { return cache().textureForName(name) != nullptr; }
};

TEST_F(MemoryManagement, UnusedReleaseKeepsWhatIsShown) {
    KivMemoryManagement::releaseUnusedImageCatch();
    EXPECT_TRUE(cached("kept.png"));
    EXPECT_FALSE(cached("loose.png"));
    EXPECT_FALSE(cached("other.png"));
}

TEST_F(MemoryManagement, ReleaseForNameDropsOnlyThatOne) {
    KivMemoryManagement::releaseImageCatchForName("loose.png");
    EXPECT_FALSE(cached("loose.png"));
    EXPECT_TRUE(cached("other.png"));
    EXPECT_TRUE(cached("kept.png"));
}

TEST_F(MemoryManagement, ReleaseAllEmptiesTheCache) {
    KivMemoryManagement::releaseAllImageCatch();
    EXPECT_EQ(cache().count(), 0u);
    // A picture on the stage keeps its own texture and still draws.
    auto* shown = dynamic_cast<KivImage*>(scene()->children().front());
    ASSERT_NE(shown, nullptr);
    EXPECT_NE(shown->texture(), nullptr);
}

TEST_F(MemoryManagement, ReportNamesEveryTextureAndTheTotal) {
    KivMemoryManagement::fetchImageCatchMemory();
    EXPECT_TRUE(loggedPart("kept.png"));
    EXPECT_TRUE(loggedPart("loose.png"));
    EXPECT_TRUE(loggedPart("3 textures"));
}

}  // namespace
