// Sprites from files and frames, textures shared through the cache, texture
// changes, flips, tint and blend, and missing pictures.
#include <gtest/gtest.h>

#include "engine/action.h"
#include "null_render_device.h"
#include "engine/image.h"
#include "engine/sprite.h"
#include "engine/sprite_frame.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture.h"
#include "engine/texture_cache.h"
#include "engine_fixture.h"
#include "picture_files.h"

namespace {

using engine::RefPtr;
using engine::Sprite;
using engine::Vertex;

// Shared ground for the sprite tests: picture files are written through pictures_, sprites load
// them by name, and the null device's records show what was drawn.
class SpriteTest : public testing_support::EngineTest {
protected:
    // The base set-up runs first, then packing is turned off, so that a texture has its picture's
    // own size and its coordinates run from 0 to 1 across the picture.
    void SetUp() override {
        EngineTest::SetUp();
        setPicturePacking(false);  // the plain case: one texture per picture
    }

    // Draws the node alone in a frame and returns that frame's draw calls.
    std::vector<engine::NullRenderDevice::DrawRecord> drawAlone(engine::Node* node) {
        // The node is visited directly, without a scene, so the frame holds no draws but its own.
        // With identity for both the projection and the parent transform, recorded vertices can be
        // compared with plain node positions.
        engine::Renderer& r = director().renderer();
        r.beginFrame(320, 480, engine::Mat4::identity());
        node->visit(r, engine::Mat4::identity());
        r.endFrame();
        return director().nullDevice().drawsThisFrame();
    }
    testing_support::PictureFiles pictures_;
};

// An action that changes nothing and lasts 100 seconds, far longer than the tests step, so it is
// still running when they count it.
class Forever : public engine::ActionInterval {
public:
    Forever() : ActionInterval(100) {}
};

TEST_F(SpriteTest, FromFileTakesThePictureSizeAndSharesTheTexture) {
    pictures_.add("kid.png", 40, 30);
    RefPtr<Sprite> a(Sprite::create("kid.png"));
    RefPtr<Sprite> b(Sprite::create("kid.png"));
    EXPECT_EQ(a->contentSize(), engine::Size(40, 30));
    EXPECT_EQ(a->anchorPoint(), engine::Vec2(0.5f, 0.5f));
    ASSERT_NE(a->texture(), nullptr);
    EXPECT_EQ(a->texture(), b->texture());
    EXPECT_EQ(engine::TextureCache::shared().count(), 1u);
    // The device's own record is looked up by handle, which shows that the upload had the
    // picture's 40 x 30 size and not just that the sprite reports it.
    const auto* info = director().nullDevice().texture(a->texture()->handle());
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->width, 40);
    EXPECT_EQ(info->height, 30);
}

struct BadPicture {
    const char* what;
    bool broken;  // a file that exists but is no PNG
};

class SpriteBadPicture : public SpriteTest, public ::testing::WithParamInterface<BadPicture> {};

// A picture that fails to load must still give a usable node: creation returns a sprite, the name
// is logged, and position and actions work as usual. Only the drawing is left out.
TEST_P(SpriteBadPicture, GivesAnEmptySpriteThatBehaves) {
    const std::string name = GetParam().broken ? pictures_.addBroken("broken.png") : "missing.png";
    RefPtr<Sprite> s(Sprite::create(name));
    ASSERT_NE(s.get(), nullptr);
    EXPECT_TRUE(logged(name)) << GetParam().what;
    EXPECT_EQ(s->contentSize(), engine::Size(0, 0));
    EXPECT_EQ(s->texture(), nullptr);
    s->setPosition(10, 10);
    s->onEnter();
    s->runAction(engine::makeAutoreleased<Forever>());
    step(2);
    EXPECT_EQ(s->numberOfRunningActions(), 1u);
    EXPECT_TRUE(drawAlone(s.get()).empty());
    s->onExit();
}

INSTANTIATE_TEST_SUITE_P(Cases, SpriteBadPicture,
                         ::testing::Values(BadPicture{"missing file", false}, BadPicture{"not a PNG", true}));

TEST_F(SpriteTest, MissingSpriteFrameNameIsLoggedAndGivesAnEmptySprite) {
    RefPtr<Sprite> s(Sprite::createWithSpriteFrameName("nope.png"));
    EXPECT_TRUE(logged("nope.png"));
    EXPECT_EQ(s->contentSize(), engine::Size(0, 0));
    EXPECT_TRUE(drawAlone(s.get()).empty());
}

TEST_F(SpriteTest, SpriteFramesFromTheCacheShowTheirRectangle) {
    pictures_.add("sheet.png", 64, 32);
    auto* texture = engine::TextureCache::shared().addImage("sheet.png");
    // The rectangle is measured from the sheet's top-left corner. On the 64 x 32 sheet, x 32 to 64
    // gives u 0.5 to 1, and y 0 to 16 gives v 0 to 0.5, with the larger v at the bottom of the
    // sprite.
    engine::SpriteFrameCache::shared().addSpriteFrame(engine::SpriteFrame::create(texture, {32, 0, 32, 16}), "right");
    RefPtr<Sprite> s(Sprite::createWithSpriteFrameName("right"));
    EXPECT_EQ(s->contentSize(), engine::Size(32, 16));
    Vertex c[4];
    s->quadCorners(c);
    EXPECT_FLOAT_EQ(c[0].u, 0.5f);   // bottom-left
    EXPECT_FLOAT_EQ(c[0].v, 0.5f);   // rectangle's bottom row, half way down the texture
    EXPECT_FLOAT_EQ(c[3].u, 1.0f);   // top-right
    EXPECT_FLOAT_EQ(c[3].v, 0.0f);
    EXPECT_TRUE(s->isFrameDisplayed(engine::SpriteFrameCache::shared().spriteFrameByName("right")));
}

TEST_F(SpriteTest, SetTextureKeepsSizeTransformAndRunningActions) {
    pictures_.add("brow_5.png", 20, 10);
    pictures_.add("brow_6.png", 24, 12);
    RefPtr<Sprite> s(Sprite::create("brow_5.png"));
    s->onEnter();
    s->setPosition(50, 60);
    s->setScale(2);
    s->setRotation(30);
    s->runAction(engine::makeAutoreleased<Forever>());
    auto* next = engine::TextureCache::shared().addImage("brow_6.png");
    // The two pictures differ in size on purpose: 20 x 10 after the change proves that the old
    // rectangle was kept, where taking the new picture's size would give 24 x 12.
    s->setTexture(next);
    EXPECT_EQ(s->texture(), next);
    EXPECT_EQ(s->position(), engine::Vec2(50, 60));
    EXPECT_EQ(s->scaleX(), 2);
    EXPECT_EQ(s->rotation(), 30);
    EXPECT_EQ(s->contentSize(), engine::Size(20, 10));  // the rectangle stays
    EXPECT_EQ(s->numberOfRunningActions(), 1u);
    s->onExit();
}

TEST_F(SpriteTest, AnEmptySpriteTakesTheWholeTextureItIsGiven) {
    pictures_.add("late.png", 16, 8);
    // No such file was added, so the sprite starts with no rectangle worth keeping. That is why
    // setTexture here takes the full 16 x 8, unlike on a sprite that already shows a picture.
    RefPtr<Sprite> s(Sprite::create("not-yet.png"));
    s->setTexture(engine::TextureCache::shared().addImage("late.png"));
    EXPECT_EQ(s->contentSize(), engine::Size(16, 8));
    EXPECT_EQ(drawAlone(s.get()).size(), 1u);
}

struct FlipCase {
    bool flipX, flipY;
    float blU, blV, trU, trV;  // texture coordinates of bottom-left and top-right corners
};

class SpriteFlip : public SpriteTest, public ::testing::WithParamInterface<FlipCase> {};

// A flip must exchange the coordinates of opposite corners and leave the positions alone.
// Unflipped, the bottom-left corner has (0,1) and the top-right (1,0); flipping x swaps only the u
// values, giving (1,1) and (0,0).
TEST_P(SpriteFlip, SwapsTextureCoordinates) {
    const FlipCase& c = GetParam();
    pictures_.add("p.png", 8, 8);
    RefPtr<Sprite> s(Sprite::create("p.png"));
    s->setFlipX(c.flipX);
    s->setFlipY(c.flipY);
    Vertex v[4];
    s->quadCorners(v);
    EXPECT_FLOAT_EQ(v[0].u, c.blU);
    EXPECT_FLOAT_EQ(v[0].v, c.blV);
    EXPECT_FLOAT_EQ(v[3].u, c.trU);
    EXPECT_FLOAT_EQ(v[3].v, c.trV);
    EXPECT_EQ(v[0].x, 0);  // geometry does not move
    EXPECT_EQ(v[3].x, 8);
}

INSTANTIATE_TEST_SUITE_P(Cases, SpriteFlip,
                         ::testing::Values(FlipCase{false, false, 0, 1, 1, 0}, FlipCase{true, false, 1, 1, 0, 0},
                                           FlipCase{false, true, 0, 0, 1, 1}, FlipCase{true, true, 1, 0, 0, 1}));

// The expected colour has its channels already multiplied by the opacity: red 255 at opacity 127
// becomes 255 * 127 / 255 = 127, and opacity 0 brings all four channels to 0. At 255 the colour
// passes through unchanged.
struct TintCase {
    engine::Color3B color;
    std::uint8_t opacity;
    engine::Color4B expected;
};

class SpriteTint : public SpriteTest, public ::testing::WithParamInterface<TintCase> {};

TEST_P(SpriteTint, VertexColoursArePremultiplied) {
    pictures_.add("p.png", 4, 4);
    RefPtr<Sprite> s(Sprite::create("p.png"));
    s->setColor(GetParam().color);
    s->setOpacity(GetParam().opacity);
    Vertex v[4];
    s->quadCorners(v);
    EXPECT_EQ(v[0].color, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, SpriteTint,
                         ::testing::Values(TintCase{{255, 255, 255}, 255, {255, 255, 255, 255}},
                                           TintCase{{255, 0, 0}, 127, {127, 0, 0, 127}},
                                           TintCase{{200, 100, 50}, 0, {0, 0, 0, 0}},
                                           TintCase{{38, 43, 26}, 255, {38, 43, 26, 255}}));

TEST_F(SpriteTest, BlendFunctionAndWorldPositionReachTheDevice) {
    pictures_.add("brush.png", 10, 10);
    RefPtr<Sprite> s(Sprite::create("brush.png"));
    s->setPosition(100, 200);
    // With these factors the source adds no colour and what is behind is scaled by one minus the
    // source alpha, so the brush rubs out what it covers. It is unlike the usual blends, so
    // finding it in the record shows that the sprite's own setting got through.
    const engine::BlendFunc erase{engine::blend::kZero, engine::blend::kOneMinusSrcAlpha};
    s->setBlendFunc(erase);
    const auto draws = drawAlone(s.get());
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].blend, erase);
    EXPECT_EQ(draws[0].vertexCount, 4u);
    // The 10 x 10 picture is anchored at its middle, so its corner lies 5 to the left of and 5
    // below the position: 100 - 5 = 95 here and 200 - 5 = 195 below.
    EXPECT_FLOAT_EQ(draws[0].firstVertex.x, 95);  // bottom-left corner, anchor at the centre
    EXPECT_FLOAT_EQ(draws[0].firstVertex.y, 195);
}

// One combination of picture alpha, sprite opacity, requested blend and packing, with the blend
// the device should be given for it.
struct OpaqueCase {
    const char* what;
    std::uint8_t pictureAlpha;
    std::uint8_t opacity;
    engine::BlendFunc blend;
    bool packed;
    engine::BlendFunc expected;
};

class SpriteOpaque : public SpriteTest, public ::testing::WithParamInterface<OpaqueCase> {};

TEST_P(SpriteOpaque, DrawsWithoutBlendingOnlyWhatCoversWhatIsBehind) {
    const OpaqueCase& c = GetParam();
    // Overrides the fixture's setting, and does so before the sprite is created, because creating
    // it loads the picture.
    setPicturePacking(c.packed);
    pictures_.add("back.png", 40, 40, 10, 200, 30, c.pictureAlpha);
    RefPtr<Sprite> s(Sprite::create("back.png"));
    s->setOpacity(c.opacity);
    s->setBlendFunc(c.blend);
    const auto draws = drawAlone(s.get());
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].blend, c.expected) << c.what;
}

constexpr engine::BlendFunc kPremultiplied = engine::BlendFunc::premultiplied();
constexpr engine::BlendFunc kOpaqueBlend = engine::BlendFunc::opaque();
// With a source alpha of 1, premultiplied and straight alpha blending both reduce to the source
// colour alone, so blending can be turned off without changing the result. An alpha or opacity of
// 254 still lets a little of the background through, and additive blending adds the background
// even at full alpha, so those cases must keep their blend.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpriteOpaque,
    ::testing::Values(
        OpaqueCase{"an opaque picture on its own texture", 255, 255, kPremultiplied, false, kOpaqueBlend},
        OpaqueCase{"straight alpha over it gives the same", 255, 255, engine::BlendFunc::straightAlpha(), false,
                   kOpaqueBlend},
        OpaqueCase{"faded by its opacity", 255, 254, kPremultiplied, false, kPremultiplied},
        OpaqueCase{"a picture with alpha below 255", 254, 255, kPremultiplied, false, kPremultiplied},
        OpaqueCase{"additive keeps adding", 255, 255, engine::BlendFunc::additive(), false,
                   engine::BlendFunc::additive()},
        // On a shared page its padding repeats its edges: as opaque as on its own.
        OpaqueCase{"an opaque packed picture", 255, 255, kPremultiplied, true, kOpaqueBlend},
        OpaqueCase{"a packed picture with alpha below 255", 254, 255, kPremultiplied, true, kPremultiplied}));

// The 3 x 2 image has 24 bytes, four to a pixel, with alpha at 3, 7 and so on up to 23. Lowering
// just byte 23 catches a scan that stops early. The empty image needs its own check, since a loop
// over no pixels would find nothing transparent.
TEST(ImageOpacity, EveryPixelMustBeFullyOpaque) {
    engine::Image image(3, 2);
    EXPECT_FALSE(engine::Image().isOpaque()) << "an empty image";
    for (std::size_t i = 3; i < image.pixels().size(); i += 4) image.pixels()[i] = 255;
    EXPECT_TRUE(image.isOpaque());
    image.pixels()[image.pixels().size() - 1] = 254;
    EXPECT_FALSE(image.isOpaque()) << "the last pixel";
}

TEST_F(SpriteTest, TextureRectSetsSizeAndCoordinates) {
    pictures_.add("strip.png", 100, 20);
    RefPtr<Sprite> s(Sprite::create("strip.png"));
    // On the 100 x 20 strip, x 25 to 75 gives u 0.25 to 0.75, and y 5 to 15 gives v 0.25 at the
    // top and 0.75 at the bottom.
    s->setTextureRect({25, 5, 50, 10});
    EXPECT_EQ(s->contentSize(), engine::Size(50, 10));
    Vertex v[4];
    s->quadCorners(v);
    EXPECT_FLOAT_EQ(v[0].u, 0.25f);
    EXPECT_FLOAT_EQ(v[0].v, 0.75f);
    EXPECT_FLOAT_EQ(v[3].u, 0.75f);
    EXPECT_FLOAT_EQ(v[3].v, 0.25f);
}

// A texture's handle belongs to the device that made it. After the switch the texture must report
// itself stale with handle 0, and visiting the sprite must send no draw to the new device, where
// the old number would mean nothing.
TEST_F(SpriteTest, TexturesGoStaleWhenTheDeviceChanges) {
    pictures_.add("p.png", 4, 4);
    RefPtr<Sprite> s(Sprite::create("p.png"));
    engine::NullRenderDevice other;
    director().setRenderDevice(&other);
    EXPECT_TRUE(s->texture()->isStale());
    EXPECT_EQ(s->texture()->handle(), 0u);
    director().renderer().beginFrame(320, 480, engine::Mat4::identity());
    s->visit(director().renderer(), engine::Mat4::identity());
    director().renderer().endFrame();
    EXPECT_EQ(other.stats().drawCalls, 0u);
    s.reset();
    director().reset();  // back to the built-in device before `other` goes
}

TEST_F(SpriteTest, TextureCacheRemovesAllUnusedOrOne) {
    pictures_.add("a.png", 2, 2);
    pictures_.add("b.png", 2, 2);
    pictures_.add("c.png", 2, 2);
    auto& cache = engine::TextureCache::shared();
    RefPtr<Sprite> keep(Sprite::create("a.png"));
    cache.addImage("b.png");
    cache.addImage("c.png");
    // Draining the pool drops the temporary references left by loading, so the cache alone holds b
    // and c. Otherwise b could still look used when the unused textures are removed below.
    engine::AutoreleasePool::shared().drain();
    EXPECT_EQ(cache.count(), 3u);
    EXPECT_EQ(director().nullDevice().stats().liveTextures, 3u);

    // Removal by name takes out c whether or not it is used, which leaves a and b for the next
    // step to tell apart.
    cache.removeTextureForName("c.png");
    EXPECT_EQ(cache.textureForName("c.png"), nullptr);
    cache.removeUnusedTextures();  // b is only in the cache; a is shown by a sprite
    EXPECT_EQ(cache.count(), 1u);
    EXPECT_NE(cache.textureForName("a.png"), nullptr);
    EXPECT_EQ(director().nullDevice().stats().liveTextures, 1u);

    cache.dumpCachedTextureInfo();
    EXPECT_TRUE(logged("a.png"));
    EXPECT_TRUE(logged("1 textures"));

    // Emptying the cache gives up only the cache's own references, so the count falls to 0 at once
    // while the device texture of a lives until the last sprite lets go.
    cache.removeAllTextures();
    EXPECT_EQ(cache.count(), 0u);
    EXPECT_EQ(director().nullDevice().stats().liveTextures, 1u);  // the sprite still holds it
    keep.reset();
    EXPECT_EQ(director().nullDevice().stats().liveTextures, 0u);
}

}  // namespace
