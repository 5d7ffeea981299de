// Off-thread loading of pictures: the cache hands out a texture of the right
// size at once, a worker decodes it, and the upload happens in a later frame
// or at the first draw; broken pictures and pictures of the writable folder.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "engine/files.h"
#include "engine/image.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "engine/texture_cache.h"
#include "io/picture_decoder.h"
#include "engine_fixture.h"
#include "null_render_device.h"
#include "picture_files.h"

namespace {

using engine::TextureCache;

// Runs each test with decoding moved to a worker thread. A test asks the cache for a picture,
// checks the pending texture, and then has it finished by running a frame or by calling
// finishDecoded.
class TextureLoading : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        TextureCache::shared().setDecodingOffThread(true);
    }
    void TearDown() override {
        // The cache and the file utilities are shared objects that outlive the test, so both
        // settings are put back for the tests that follow.
        TextureCache::shared().setDecodingOffThread(false);
        engine::FileUtils::shared().setWritablePath(savedWritable_);
        EngineTest::TearDown();
    }
    // The first half of a real PNG: its header reads, its pixels do not.
    std::string truncated(const std::string& name) {
        const std::string source = files_.add("whole.png", 64, 64, 10, 20, 30, 255);
        std::ifstream in(files_.dir().file(source), std::ios::binary);
        // The extra parentheses around the first iterator keep the compiler from reading this line
        // as a function declaration.
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        files_.dir().write(name, bytes.substr(0, bytes.size() / 2));
        return name;
    }

    testing_support::PictureFiles files_;
    // Initialised when the fixture is constructed, before SetUp and the test body, so it holds the
    // path from before a test changes it.
    std::string savedWritable_ = engine::FileUtils::shared().writablePath();
};

TEST_F(TextureLoading, APictureHasItsSizeAtOnceAndItsPixelsByItsFirstDraw) {
    files_.add("germ.png", 30, 20, 200, 0, 0, 255);
    engine::Sprite* sprite = engine::Sprite::create("germ.png");
    engine::Texture2D* texture = sprite->texture();
    ASSERT_NE(texture, nullptr);
    EXPECT_TRUE(texture->isPending());
    EXPECT_EQ(sprite->contentSize(), engine::Size(30, 20));
    // The second request comes while the first is still pending and must get that same texture,
    // not start another.
    EXPECT_EQ(TextureCache::shared().addImage("germ.png"), texture) << "asked again, the same picture";

    engine::Scene* scene = engine::Scene::create();
    scene->addChild(sprite);
    director().runWithScene(scene);
    // One frame is enough whether the decode is done by then or not, as the first draw has to
    // finish it.
    step();
    EXPECT_FALSE(texture->isPending());
    EXPECT_NE(texture->handle(), 0u);
    EXPECT_EQ(director().nullDevice().stats().drawCalls, 1u);
    EXPECT_EQ(TextureCache::shared().pendingCount(), 0u);
}

TEST_F(TextureLoading, FinishedDecodesAreUploadedBeforeAnyoneDrawsThem) {
    files_.add("a.png", 8, 8);
    files_.add("b.png", 8, 8);
    engine::Texture2D* a = TextureCache::shared().addImage("a.png");
    engine::Texture2D* b = TextureCache::shared().addImage("b.png");
    ASSERT_TRUE(a && b);
    while (!a->pendingReady() || !b->pendingReady()) std::this_thread::yield();
    // The loop above has waited for both decodes, so a single call uploads both and returns 2,
    // with no scene running.
    EXPECT_EQ(TextureCache::shared().finishDecoded(1000), 2u);
    EXPECT_FALSE(a->isPending());
    EXPECT_FALSE(b->isPending());
}

TEST_F(TextureLoading, AFrameWithTimeToSpareDecodesWaitingPicturesItself) {
    // A new scene asks for all of its pictures at once; the frame that builds
    // it decodes beside the workers, so at most the ones they hold are left.
    engine::Image noise(384, 384);
    for (std::size_t p = 0; p < noise.pixels().size(); ++p)
        noise.pixels()[p] = static_cast<std::uint8_t>((p * 2654435761u) >> 13);
    constexpr int kPictures = 48;
    for (int i = 0; i < kPictures; ++i) ASSERT_TRUE(noise.savePng(files_.dir().file("noise" + std::to_string(i) + ".png"), true));
    std::vector<engine::Texture2D*> pictures;
    for (int i = 0; i < kPictures; ++i) {
        pictures.push_back(TextureCache::shared().addImage("noise" + std::to_string(i) + ".png"));
        ASSERT_NE(pictures.back(), nullptr);
    }
    TextureCache::shared().finishDecoded(1e9);
    EXPECT_LE(TextureCache::shared().pendingCount(), engine::PictureDecoder::workersForThisProcess());
    for (engine::Texture2D* t : pictures) EXPECT_NE(t->handle(), 0u) << "every picture arrives by its first use";
}

TEST_F(TextureLoading, APictureThatDoesNotDecodeIsLoggedOnceAndDrawsNothing) {
    engine::Sprite* sprite = engine::Sprite::create(truncated("torn.png"));
    // The size comes from the header, which is intact, so the damage does not show yet.
    EXPECT_EQ(sprite->contentSize(), engine::Size(64, 64));
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(sprite);
    director().runWithScene(scene);
    // Several frames run so that a message repeated at each draw would be counted below.
    step(3);
    EXPECT_EQ(director().nullDevice().stats().drawCalls, 0u);
    std::size_t lines = 0;
    for (const auto& line : logs_) lines += line.find("\"torn.png\" cannot be read") != std::string::npos ? 1 : 0;
    EXPECT_EQ(lines, 1u);
}

TEST_F(TextureLoading, PicturesOfTheWritableFolderAreReadAtOnce) {
    // The game writes these itself and must see at once whether they decode.
    engine::FileUtils::shared().setWritablePath(files_.dir().path().string() + "/");
    // Decoding off-thread is still switched on, yet the torn file gives null at once, where the
    // same kind of file outside the writable folder first gives a texture.
    EXPECT_EQ(TextureCache::shared().addImage(truncated("snapshot.png")), nullptr);
    files_.add("fresh.png", 4, 4);
    engine::Texture2D* fresh = TextureCache::shared().addImage("fresh.png");
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(fresh->isPending());
}

}  // namespace

namespace {

TEST_F(TextureLoading, UnseenPicturesTakeTheirSizeFromTheHeaderAloneButWritableOnesAreRead) {
    TextureCache::shared().setPixelsUnseen(true);
    // Margins a trim would cut, and a file whose pixels do not decode: neither matters unseen.
    engine::Image margined(40, 30);
    for (int y = 10; y < 20; ++y)
        for (int x = 10; x < 20; ++x) margined.pixels()[(static_cast<std::size_t>(y) * 40 + x) * 4 + 3] = 255;
    margined.savePng(files_.dir().file("margined.png"), true);
    engine::Texture2D* unseen = TextureCache::shared().addImage("margined.png");
    engine::Texture2D* torn = TextureCache::shared().addImage(truncated("torn.png"));
    engine::FileUtils::shared().setWritablePath(files_.dir().path().string() + "/w/");
    std::filesystem::create_directories(files_.dir().path() / "w");
    engine::Texture2D* snapshot = TextureCache::shared().addImage(truncated("w/snapshot.png"));
    TextureCache::shared().setPixelsUnseen(false);

    ASSERT_NE(unseen, nullptr);
    EXPECT_FALSE(unseen->isPending());
    EXPECT_FALSE(unseen->isTrimmed());
    EXPECT_EQ(unseen->contentSize(), engine::Size(40, 30));
    ASSERT_NE(torn, nullptr);
    EXPECT_EQ(torn->contentSize(), engine::Size(64, 64));
    EXPECT_EQ(snapshot, nullptr) << "the game's own files are decoded at once, as it must see whether they read";
}

}  // namespace
