// The paint button's snapshot, drawn with the GL device: the saved picture is
// the frame that was on screen, upright, without an alpha channel.
#include <filesystem>
#include <fstream>

#include "engine/background_write.h"
#include "engine/files.h"
#include "engine/image.h"
#include "engine/scene.h"
#include "kit/KivButtonImage.h"
#include "kit/KivImage.h"
#include "gl_scene_fixture.h"
#include "scenes/design/Design.h"
#include "scenes/dressup/DressUp.h"
#include "scratch_dir.h"
#include "shell/Globals.h"
#include "shell/GoogleAnalytics.h"

namespace engine::test {
namespace {

class SnapshotPixels : public GlSceneTest {
protected:
    // One device pixel per window point, so that the frame and the snapshot
    // can be compared pixel for pixel.
    Size frameSize() const override { return {320, 480}; }
    Size designSize() const override { return {320, 480}; }

    void SetUp() override {
        GlSceneTest::SetUp();
        FileUtils::shared().setSearchPaths({GRUBBINS_ASSETS_DIR});
        FileUtils::shared().setWritablePath(dir_.path().string());
        GoogleAnalytics::setEndpoint("off");
        all_sound = 3;
    }
    void TearDown() override {
        GoogleAnalytics::setEndpoint(std::nullopt);
        GlSceneTest::TearDown();
    }

    // A tap at a window point, arriving over the next two frames.
    static void tapAt(Vec2 p) {
        const std::vector<Vec2> at{director().convertToUI(p)};
        director().queueTouchesBegin({1}, at);
        step();
        director().queueTouchesEnd({1}, at);
        step();
    }
    static void tapNode(const Node* node) {
        const Size size = node->contentSize();
        tapAt(node->convertToWorldSpace(Vec2(size.width / 2, size.height / 2)));
    }
    static void run(float seconds) { step(static_cast<int>(seconds * 60)); }

    // The kid dressed in a shirt and a cap, sparkles still running.
    DressUp* dressedKid(int kid) {
        all_character = kid;
        director().runWithScene(DressUp::scene());
        step();
        auto* dress = dynamic_cast<DressUp*>(director().runningScene()->children().front());
        run(3.0f);
        tapNode(dress->tab(1));
        run(1.2f);
        tapNode(dress->stripButton(1, 4));
        tapNode(dress->tab(5));
        run(1.2f);
        tapNode(dress->stripButton(5, 3));
        run(0.2f);
        return dress;
    }

    testing_support::ScratchDir dir_;
};

TEST_F(SnapshotPixels, TheSnapshotIsTheFrameOnScreenUprightWithoutAlpha) {
    DressUp* dress = dressedKid(2);
    const Image shown = frame();
    ASSERT_TRUE(dress->saveSnapshot());
    engine::finishBackgroundWrites();  // the file is written off the game thread

    const std::string path = DressUp::snapshotPath();
    std::ifstream in(path, std::ios::binary);
    char header[26] = {};
    in.read(header, sizeof header);
    EXPECT_EQ(header[25], 2) << "colour type 2: RGB, no alpha channel";

    Image saved;
    ASSERT_TRUE(saved.loadPng(path));
    ASSERT_EQ(saved.width(), 320);
    ASSERT_EQ(saved.height(), 480);
    EXPECT_EQ(differingPixels(saved, shown, 2), 0u);
    // Upright: the bathroom's floor at the bottom is not its wall at the top,
    // and the picture really shows something (not all one colour).
    EXPECT_NE(at(saved, 160, 5), at(saved, 160, 470));
    EXPECT_NE(at(saved, 160, 5), at(saved, 5, 5));
}

TEST_F(SnapshotPixels, ASecondSnapshotReplacesTheFirstWhole) {
    DressUp* dress = dressedKid(3);
    ASSERT_TRUE(dress->saveSnapshot());
    engine::finishBackgroundWrites();  // the file is written off the game thread
    Image first;
    ASSERT_TRUE(first.loadPng(DressUp::snapshotPath()));
    tapNode(dress->stripButton(5, 1));  // the cap off
    run(1.0f);
    const Image shown = frame();
    ASSERT_TRUE(dress->saveSnapshot());
    engine::finishBackgroundWrites();  // the file is written off the game thread
    Image second;
    ASSERT_TRUE(second.loadPng(DressUp::snapshotPath()));
    EXPECT_GT(differingPixels(first, second, 2), 100u);
    EXPECT_EQ(differingPixels(second, shown, 2), 0u);
    EXPECT_FALSE(std::filesystem::exists(DressUp::snapshotPath() + ".part"));
}

TEST_F(SnapshotPixels, TheDesignOpenedAtOnceShowsTheSnapshotItsFileHolds) {
    // The paint button hands the picture to the design scene while the file
    // is written off the game thread: that scene must look exactly as one
    // that reads the finished file, and not like the blank drawing page.
    dressedKid(4)->method_paint();
    step();
    const Image handed = frame();
    engine::finishBackgroundWrites();
    ASSERT_TRUE(std::filesystem::exists(DressUp::snapshotPath()));
    director().replaceScene(Design::scene());
    step();
    EXPECT_EQ(differingPixels(handed, frame(), 0), 0u);
    std::filesystem::remove(DressUp::snapshotPath());
    director().replaceScene(Design::scene());
    step();
    EXPECT_GT(differingPixels(handed, frame(), 2), 10000u);
}

}  // namespace
}  // namespace engine::test
