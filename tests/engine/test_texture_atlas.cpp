// The shared atlas pages give space back: a picture that goes frees its slot
// for the next one that fits, a page whose pictures are all gone starts
// afresh and is dropped with the unused textures, so pictures replaced again
// and again (the design scene's snapshot of every visit) never add pages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/image.h"
#include "engine/texture.h"
#include "engine/texture_cache.h"
#include "engine_fixture.h"
#include "render/texture_atlas.h"

namespace {

using engine::Image;
using engine::Texture2D;
using engine::TextureAtlas;
using engine::TextureCache;

// An opaque picture (nothing to trim) of one grey level.
Image opaque(int width, int height, std::uint8_t grey) {
    Image image(width, height);
    for (std::size_t i = 0; i < image.pixels().size(); i += 4) {
        image.pixels()[i] = image.pixels()[i + 1] = image.pixels()[i + 2] = grey;
        image.pixels()[i + 3] = 255;
    }
    return image;
}

// Where the picture's top-left pixel is on its page, in pixels.
std::pair<float, float> origin(const Texture2D* t) {
    return {t->deviceU(0) * TextureAtlas::kPageSize, t->deviceV(0) * TextureAtlas::kPageSize};
}

class TextureAtlasTest : public testing_support::EngineTest {
protected:
    TextureAtlas& atlas() { return TextureAtlas::shared(); }
};

// The dress-up snapshot comes back as a new picture of the same size at
// every visit; each takes the slot of the one before, beside pictures that
// stay, and nothing grows.
TEST_F(TextureAtlasTest, APictureReplacedByOneOfItsSizeTakesItsSlotAgain) {
    TextureCache& cache = TextureCache::shared();
    Texture2D* stays = cache.addImage("a picture that stays", opaque(100, 80, 10));
    ASSERT_NE(stays, nullptr);
    Texture2D* first = cache.addImage("snapshot", opaque(320, 480, 1));
    ASSERT_TRUE(first && first->isPacked());
    const auto slot = origin(first);
    step();  // the pool lets go: the cache alone holds the pictures
    const std::size_t live = engine::Ref::liveCount();
    for (int visit = 2; visit <= 300; ++visit) {
        cache.removeTexture(cache.textureForKey("snapshot"));
        Texture2D* next = cache.addImage("snapshot", opaque(320, 480, static_cast<std::uint8_t>(visit)));
        ASSERT_TRUE(next && next->isPacked());
        ASSERT_EQ(origin(next), slot) << "visit " << visit;
        step();
    }
    EXPECT_EQ(atlas().pageCount(), 1u);
    EXPECT_EQ(atlas().pictureCount(), 2u);
    EXPECT_EQ(engine::Ref::liveCount(), live);
}

// A freed slot goes to the picture it fits best; one too large for every
// freed slot gets new space.
TEST_F(TextureAtlasTest, FreedSlotsGoToThePicturesTheyFitBest) {
    std::vector<engine::RefPtr<Texture2D>> kept;
    auto place = [&](int w, int h) {
        Texture2D* t = Texture2D::createPicture(opaque(w, h, 50));
        EXPECT_TRUE(t && t->isPacked());
        kept.emplace_back(t);
        return t;
    };
    const auto big = origin(place(200, 200));
    const auto small = origin(place(40, 40));
    place(10, 10);  // keeps the page in use
    kept.erase(kept.begin(), kept.begin() + 2);  // the big and the small one go
    step();
    EXPECT_EQ(origin(place(30, 30)), small) << "the smallest slot that fits";
    EXPECT_EQ(origin(place(150, 190)), big);
    const auto fresh = origin(place(60, 60));  // no freed slot is left
    EXPECT_NE(fresh, big);
    EXPECT_NE(fresh, small);
    EXPECT_EQ(atlas().pictureCount(), 4u);
}

// A page whose pictures are all gone is whole again for the next ones, and
// the unused textures' clean-up drops it.
TEST_F(TextureAtlasTest, AnEmptiedPageStartsAfreshAndIsDropped) {
    std::vector<engine::RefPtr<Texture2D>> pictures;
    for (int i = 0; i < 20; ++i) pictures.emplace_back(Texture2D::createPicture(opaque(500, 500, 9)));
    EXPECT_EQ(atlas().pageCount(), 2u);  // sixteen 504 x 504 slots a page
    pictures.clear();
    step();
    EXPECT_EQ(atlas().pictureCount(), 0u);
    for (int i = 0; i < 16; ++i) pictures.emplace_back(Texture2D::createPicture(opaque(500, 500, 9)));
    EXPECT_EQ(atlas().pageCount(), 2u) << "sixteen pictures fill one emptied page again";
    pictures.clear();
    step();
    TextureCache::shared().removeUnusedTextures();
    EXPECT_EQ(atlas().pageCount(), 0u);
}

// A picture that outlives the atlas's pages (the cache was emptied while a
// sprite still held it) goes without touching the new pages.
TEST_F(TextureAtlasTest, APictureOfAForgottenPageGoesQuietly) {
    engine::RefPtr<Texture2D> old(Texture2D::createPicture(opaque(64, 64, 3)));
    const auto where = origin(old.get());
    atlas().clear();
    engine::RefPtr<Texture2D> now(Texture2D::createPicture(opaque(64, 64, 4)));
    old.reset();
    step();
    EXPECT_EQ(atlas().pictureCount(), 1u);
    EXPECT_EQ(origin(Texture2D::createPicture(opaque(64, 64, 5))), std::make_pair(where.first + 68, where.second))
        << "the new page's first slot is still taken";
}

}  // namespace
