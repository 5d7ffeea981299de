// Pictures trimmed of their transparent margins and packed on shared atlas
// pages must look exactly as pictures of their own do: a scene of sprites
// with wide margins (scaled, turned, flipped, sub-rectangles, a progress
// timer) is drawn both ways with linear filtering and compared
// pixel for pixel over a coloured ground; neighbours on a page never bleed
// into each other, nor does a picture that had the slot before. The quad of a
// trimmed picture covers only what can show: the shown pixels when texels
// land on whole pixels, half a texel more otherwise.
#include <cstdio>
#include <string>

#include "engine/color_layer.h"
#include "engine/progress_timer.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/sprite_frame.h"
#include "engine/texture_cache.h"
#include "gl_scene_fixture.h"
#include "picture_files.h"
#include "render/texture_atlas.h"

namespace engine::test {
namespace {

class AtlasPixels : public GlSceneTest {
protected:
    Size frameSize() const override { return {160, 240}; }
    Size designSize() const override { return {160, 240}; }

    enum class Shape { Disc, Box };
    // A w x h picture, transparent but for a gradient disc (w/2 - margin) round
    // its centre, or a box `margin` in from each side (whose whole edges
    // then show), so trimming has margins to cut and filtering has edges to blend.
    std::string picture(const std::string& name, int w, int h, int margin, std::uint8_t r, std::uint8_t g,
                        std::uint8_t b, Shape shape = Shape::Disc) {
        Image image(w, h);
        const float cx = w / 2.0f, cy = h / 2.0f, radius = std::min(w, h) / 2.0f - static_cast<float>(margin);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
                const bool inside = shape == Shape::Disc
                                        ? dx * dx + dy * dy <= radius * radius
                                        : x >= margin && y >= margin && x < w - margin && y < h - margin;
                if (!inside) continue;
                std::uint8_t* p = image.data() + (static_cast<std::size_t>(y) * w + x) * 4;
                p[0] = r;
                p[1] = static_cast<std::uint8_t>(g ^ (x * 8));
                p[2] = static_cast<std::uint8_t>(b ^ (y * 8));
                p[3] = static_cast<std::uint8_t>(128 + (x * 127) / w);
            }
        }
        image.savePng(files_.dir().file(name), true);
        return name;
    }

    Image drawScene(bool packed) {
        TextureCache::shared().removeAllTextures();
        TextureCache::shared().setPacking(packed);
        TextureCache::shared().setTrimming(packed);
        Scene* scene = Scene::create();
        // A ground of some colour, so a wrong alpha at an edge shows too.
        scene->addChild(ColorLayer::create(Color4B(90, 120, 160, 255)));
        auto add = [&](const std::string& file, float x, float y, float scale, float rotation, bool flip) {
            Sprite* s = Sprite::create(file);
            EXPECT_EQ(s->texture()->isTrimmed(), packed) << file;
            s->setPosition(x, y);
            s->setScale(scale);
            s->setRotation(rotation);
            s->setFlipX(flip);
            scene->addChild(s);
            return s;
        };
        add(picture("red.png", 40, 30, 8, 250, 10, 10), 30, 40, 1.37f, 0, false);
        add(picture("green.png", 24, 48, 5, 10, 240, 20), 90, 50, 0.83f, 17, true);
        add(picture("blue.png", 64, 64, 20, 20, 30, 250), 120, 150, 2.11f, -31, false);
        add("red.png", 40, 170, 0.5f, 90, true)->setFlipY(true);
        // One texel to one pixel: on whole pixels, turned a quarter, flipped,
        // and half a pixel off (an odd size centred on a whole pixel).
        add(picture("box.png", 30, 20, 4, 240, 200, 30, Shape::Box), 25, 100, 1, 0, false);
        add("box.png", 70, 95, 1, 90, true)->setFlipY(true);
        add(picture("odd.png", 33, 27, 6, 200, 90, 250, Shape::Box), 135, 105, 1, 180, false);
        add("odd.png", 100.5f, 215, 1, 0, true);
        add("green.png", 70, 140, 1, 0, false);
        // Boxes magnified, shrunk and turned: filtering reads past their edges.
        add("box.png", 20, 215, 1.6f, 0, false);
        add("odd.png", 140, 200, 0.7f, 0, true);
        add("box.png", 110, 70, 1.3f, 33, false);
        // A sub-rectangle that reaches into the trimmed margin.
        Sprite* part = Sprite::createWithSpriteFrame(
            SpriteFrame::create(TextureCache::shared().addImage("blue.png"), Rect(4, 10, 40, 30)));
        part->setPosition(50, 210);
        part->setScale(1.5f);
        scene->addChild(part);
        ProgressTimer* timer = ProgressTimer::create(Sprite::create("green.png"));
        timer->setType(ProgressTimerType::Radial);
        timer->setPercentage(62);
        timer->setPosition(130, 40);
        timer->setScale(1.8f);
        scene->addChild(timer);
        return frameOf(scene);
    }

    // The frame showing the scene, which replaces the one drawn before.
    static Image frameOf(Scene* scene) {
        director().replaceScene(scene);
        step();
        EXPECT_EQ(director().runningScene(), scene);
        return frame();
    }

    testing_support::PictureFiles files_;
};

TEST_F(AtlasPixels, PackedAndTrimmedPicturesLookLikePicturesOfTheirOwn) {
    const Image plain = drawScene(false);
    const Image packed = drawScene(true);
    EXPECT_EQ(differingPixels(plain, packed, 2), 0u);
    EXPECT_GT(TextureAtlas::shared().pageCount(), 0u);
    // The drawing did show something: the red picture's middle.
    EXPECT_GT(at(packed, 30, 40)[0], 150);
    TextureCache::shared().setPacking(true);
    TextureCache::shared().setTrimming(true);
}

// A frame big enough for big pictures side by side.
class BandPixels : public AtlasPixels {
protected:
    Size frameSize() const override { return {320, 480}; }
    Size designSize() const override { return {320, 480}; }
};

TEST_F(BandPixels, BigPicturesDrawnInBandsLookAsWhole) {
    // A big disc is drawn as bands of rows where it is upright; filtering
    // across a band's edge must read what it did: magnified, shrunk, flipped,
    // 1:1 on whole pixels, a part of it, and turned (drawn as a box).
    auto draw = [&](bool trimmed) {
        TextureCache::shared().removeAllTextures();
        TextureCache::shared().setTrimming(trimmed);
        picture("big.png", 140, 140, 2, 120, 250, 90);
        Scene* scene = Scene::create();
        scene->addChild(ColorLayer::create(Color4B(90, 120, 160, 255)));
        auto add = [&](Sprite* s, float x, float y, float scale, float rotation, bool flip) {
            EXPECT_EQ(s->texture()->shownBands().empty(), !trimmed);
            s->setPosition(x, y);
            s->setScale(scale);
            s->setRotation(rotation);
            s->setFlipX(flip);
            scene->addChild(s);
        };
        add(Sprite::create("big.png"), 120, 120, 1.7f, 0, true);
        add(Sprite::create("big.png"), 280, 40, 0.45f, 0, false);
        add(Sprite::create("big.png"), 80, 320, 1, 0, false);
        add(Sprite::createWithSpriteFrame(
                SpriteFrame::create(TextureCache::shared().addImage("big.png"), Rect(30, 50, 80, 60))),
            250, 300, 1.2f, 0, false);
        add(Sprite::create("big.png"), 250, 420, 0.6f, 21, false);
        // A bar with two full-width rows as the first and last of its second
        // band of rows: the bands either side read them when filtered.
        Image bars(140, 140);
        for (int y = 2; y < 138; ++y) {
            const bool wide = y == 2 + 17 || y == 2 + 2 * 17 - 1;
            for (int x = wide ? 2 : 60; x < (wide ? 138 : 80); ++x) {
                std::uint8_t* p = bars.data() + (static_cast<std::size_t>(y) * 140 + x) * 4;
                p[0] = 250, p[1] = static_cast<std::uint8_t>(x), p[2] = 40, p[3] = 255;
            }
        }
        bars.savePng(files_.dir().file("bars.png"), true);
        add(Sprite::create("bars.png"), 120, 120, 1.3f, 0, false);
        return frameOf(scene);
    };
    const Image whole = draw(false);
    const Image banded = draw(true);
    TextureCache::shared().setTrimming(true);
    EXPECT_EQ(differingPixels(whole, banded, 2), 0u);
    EXPECT_GT(at(banded, 40, 120)[0], 60) << "the disc shows";
}

TEST_F(AtlasPixels, TheQuadCoversWhatShowsAndAsFarAsFilteringReads) {
    // 32 x 32 texels show in a 48 x 48 picture; its kept part is 34 x 34.
    picture("disc.png", 48, 48, 8, 200, 200, 200);
    struct Case {
        const char* what;
        float x, y, scale, rotation;
        double shaded;
    };
    const Case cases[] = {
        {"1:1 on whole pixels: the shown texels alone", 80, 120, 1, 0, 32 * 32},
        {"1:1 turned a quarter on whole pixels", 80, 120, 1, 90, 32 * 32},
        {"1:1 half a pixel off: half a texel more", 80.5f, 120, 1, 0, 33 * 33},
        {"turned by an eighth", 80, 120, 1, 45, 33 * 33},
        {"magnified twice", 80, 120, 2, 0, 66 * 66},
    };
    Scene* scene = Scene::create();
    Sprite* s = Sprite::create("disc.png");
    ASSERT_TRUE(s->texture()->isTrimmed());
    scene->addChild(s);
    director().runWithScene(scene);
    device->setFillCounting(true);
    for (const Case& c : cases) {
        s->setPosition(c.x, c.y);
        s->setScale(c.scale);
        s->setRotation(c.rotation);
        step();
        EXPECT_NEAR(device->stats().shadedPixels, c.shaded, 0.5) << c.what;
    }
    // A big round picture, drawn upright, covers bands of rows each as wide
    // as what shows in them: much less than its box.
    picture("big.png", 140, 140, 2, 120, 250, 90);
    Sprite* big = Sprite::create("big.png");
    ASSERT_FALSE(big->texture()->shownBands().empty());
    big->setPosition(80, 120);
    s->setVisible(false);
    scene->addChild(big);
    for (float scale : {1.0f, 0.77f}) {
        big->setScale(scale);
        step();
        const double box = 136 * 136 * scale * scale;
        EXPECT_LT(device->stats().shadedPixels, 0.9 * box) << scale;
        EXPECT_GT(device->stats().shadedPixels, 0.75 * box) << scale << ": the disc fills most of it";
    }
}

TEST_F(AtlasPixels, TrimmedPicturesKeepTheirSizeAndBoxes) {
    picture("disc.png", 50, 40, 10, 200, 200, 200);
    Sprite* s = Sprite::create("disc.png");
    Texture2D* t = s->texture();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(s->contentSize(), Size(50, 40));
    EXPECT_EQ(t->pixelsWide(), 50);
    EXPECT_TRUE(t->isTrimmed());
    EXPECT_TRUE(t->isPacked());
    // The disc of radius 10 round (25, 20), plus one transparent pixel each side.
    EXPECT_EQ(t->shownRect(), Rect(15, 10, 20, 20));
    EXPECT_EQ(t->keptRect(), Rect(14, 9, 22, 22));
    // The quad reaches half a texel past what shows, as far as filtering reads.
    Sprite::PictureQuad q;
    ASSERT_TRUE(s->pictureQuad(q));
    EXPECT_FLOAT_EQ(q.left, 14.5f);
    EXPECT_FLOAT_EQ(q.right, 35.5f);
    EXPECT_FLOAT_EQ(q.top, 40 - 9.5f);
    EXPECT_FLOAT_EQ(q.bottom, 40 - 30.5f);
    // A sub-rectangle entirely in the margin shows nothing.
    s->setTextureRect(Rect(0, 0, 10, 8));
    EXPECT_FALSE(s->pictureQuad(q));
}

TEST_F(AtlasPixels, NeighboursOnAPageDoNotBleedUnderFiltering) {
    // Two opaque pictures side by side on the page, the green one magnified:
    // its edges must show no red from its neighbour.
    files_.add("solid_red.png", 16, 16, 255, 0, 0, 255);
    files_.add("solid_green.png", 16, 16, 0, 255, 0, 255);
    Scene* scene = Scene::create();
    Sprite* red = Sprite::create("solid_red.png");
    red->setPosition(-100, -100);  // loaded, off screen
    scene->addChild(red);
    Sprite* green = Sprite::create("solid_green.png");
    ASSERT_TRUE(green->texture()->isPacked());
    ASSERT_EQ(green->texture()->handle(), red->texture()->handle()) << "both on one page";
    green->setPosition(80, 120);
    green->setScale(7.3f);
    scene->addChild(green);
    director().runWithScene(scene);
    step();
    const Image image = frame();
    for (int y = 0; y < 240; ++y) {
        for (int x = 0; x < 160; ++x) ASSERT_LT(at(image, x, y)[0], 3) << x << "," << y;
    }
}

TEST_F(AtlasPixels, APictureInAFreedSlotShowsNothingOfTheOneBefore) {
    // A red picture goes; a smaller blue one takes its slot (the closest fit)
    // and, magnified, shows no red from what is left of the red one around it.
    auto solid = [](int side, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        Image image(side, side);
        for (std::size_t i = 0; i < image.pixels().size(); i += 4) {
            image.pixels()[i] = r;
            image.pixels()[i + 1] = g;
            image.pixels()[i + 2] = b;
            image.pixels()[i + 3] = 255;
        }
        return image;
    };
    TextureCache& cache = TextureCache::shared();
    Texture2D* red = cache.addImage("red", solid(24, 255, 0, 0));
    ASSERT_TRUE(red && red->isPacked());
    const float redU = red->deviceU(0), redV = red->deviceV(0);
    step();  // the pool lets go of it: the cache alone holds it
    cache.removeTexture(red);
    Texture2D* blue = cache.addImage("blue", solid(20, 0, 0, 255));
    ASSERT_TRUE(blue && blue->isPacked());
    EXPECT_EQ(blue->deviceU(0), redU) << "the blue picture took the red one's slot";
    EXPECT_EQ(blue->deviceV(0), redV);
    Scene* scene = Scene::create();
    Sprite* s = Sprite::createWithTexture(blue);
    s->setPosition(80, 120);
    s->setScale(5.7f);
    scene->addChild(s);
    director().runWithScene(scene);
    step();
    const Image image = frame();
    EXPECT_GT(at(image, 80, 120)[2], 250);
    for (int y = 0; y < 240; ++y) {
        for (int x = 0; x < 160; ++x) ASSERT_LT(at(image, x, y)[0], 3) << x << "," << y;
    }
}

TEST_F(AtlasPixels, OpaquePicturesOnAPageDrawUnblendedWithNothingOfWhatIsBehind) {
    // Opaque pictures draw with blending off, so a transparent texel read at
    // an edge would show black, not the yellow behind: packed and turned,
    // magnified and shrunk, they must look as pictures of their own do.
    files_.add("solid_red.png", 16, 16, 255, 0, 0, 255);
    files_.add("solid_blue.png", 30, 20, 0, 0, 255, 255);
    auto draw = [&](bool packed) {
        TextureCache::shared().removeAllTextures();
        TextureCache::shared().setPacking(packed);
        Scene* scene = Scene::create();
        scene->addChild(ColorLayer::create(Color4B(255, 255, 0, 255)));
        auto add = [&](const char* file, float x, float y, float scale, float rotation) {
            Sprite* s = Sprite::create(file);
            EXPECT_TRUE(s->texture()->isOpaque()) << file;
            EXPECT_EQ(s->texture()->isPacked(), packed) << file;
            s->setPosition(x, y);
            s->setScale(scale);
            s->setRotation(rotation);
            scene->addChild(s);
        };
        add("solid_red.png", 40, 60, 3.3f, 23);
        add("solid_blue.png", 110, 150, 2.7f, -41);
        add("solid_red.png", 120, 40, 0.45f, 67);
        return frameOf(scene);
    };
    const Image own = draw(false);
    const Image packed = draw(true);
    TextureCache::shared().setPacking(true);
    EXPECT_EQ(differingPixels(own, packed, 2), 0u);
    EXPECT_GT(at(packed, 40, 60)[0], 250);
    EXPECT_GT(at(packed, 5, 5)[1], 250) << "the yellow behind shows where no picture is";
}

}  // namespace
}  // namespace engine::test
