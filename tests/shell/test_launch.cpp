// Launch of the game: display configuration, music, launch settings, the first
// scene, a second renderer initialisation, background and foreground.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/image.h"
#include "engine/log.h"
#include "engine/notification_center.h"
#include "engine/scene.h"
#include "engine/settings.h"
#include "engine/texture_cache.h"
#include "engine/view.h"
#include "scratch_dir.h"
#include "shell/AppLaunch.h"
#include "shell/GameApp.h"
#include "shell/Globals.h"

namespace {

using engine::Director;
using engine::Size;

// Launching works on process-wide objects: director, file paths, settings, audio and the sound
// flag. SetUp therefore brings them to a known state before each test, and launch() runs the real
// start-up against empty scratch directories. Most results are read from the trace lines collected
// on the way.
class LaunchTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::shared().reset();
        engine::FileUtils::shared().setSearchPaths({assets_.path().string()});
        engine::FileUtils::shared().setWritablePath(writable_.path().string());
        engine::SettingsStore::shared().reset();
        engine::Audio::shared().setBackend(nullptr);
        // Each trace line is the kind, a space and the details, for example "scene
        // SplashActivity". The tests search for exactly this form.
        engine::setTraceSink([this](std::string_view kind, std::string_view details) {
            trace_.push_back(std::string(kind) + " " + std::string(details));
        });
        // Starts at 0, so the 3 seen after launching can only come from the launch.
        all_sound = 0;
    }
    void TearDown() override {
        // The sink writes into this fixture, so it has to go before the fixture is destroyed.
        engine::setTraceSink(nullptr);
        Director::shared().reset();
    }

    // Launches a fresh application on the shared view with the given frame size.
    void launch(Size frame) {
        // The frame size must be set first, because onLaunch configures the display from it.
        AppLaunch::sharedGlView()->setFrameSize(frame);
        // The application object ends with this function; the scene, the music and the settings
        // stay behind in the shared objects, where the tests look for them.
        GameApp app;
        ASSERT_TRUE(app.onLaunch());
        // One frame lets the director take up the first scene.
        Director::shared().stepFrame(1.0f / 60);
    }

    // Pictures and sounds are looked up in the first directory and settings are written to the
    // second, so a test touches no real files.
    testing_support::ScratchDir assets_;
    testing_support::ScratchDir writable_;
    std::vector<std::string> trace_;
};

TEST_F(LaunchTest, EveryFrameSizeGivesScaleOneAndTheDesignWindow) {
    // The frames differ in shape as well as size, yet each must end in the same 320 x 480 window.
    const Size frames[] = {{640, 960}, {640, 1136}, {768, 1024}, {320, 480}, {600, 960}, {240, 320}};
    for (Size frame : frames) {
        SCOPED_TRACE(std::to_string(frame.width) + "x" + std::to_string(frame.height));
        launch(frame);
        EXPECT_FLOAT_EQ(Director::shared().contentScaleFactor(), 1.0f);
        EXPECT_EQ(Director::shared().winSize(), Size(320, 480));
        EXPECT_DOUBLE_EQ(Director::shared().animationInterval(), 1.0 / 60);
        EXPECT_EQ(Director::shared().frameSize(), frame);
        const std::string logged = "log frameSize: (" + std::to_string(frame.width) + ", " +
                                   std::to_string(frame.height) + ")";
        EXPECT_NE(std::find(trace_.begin(), trace_.end(), logged), trace_.end()) << logged;
        // The next round launches again and must not find the previous scene still running.
        Director::shared().reset();
    }
}

TEST(ResourceSize, MediumForTallOrRetinaFramesSmallOtherwise) {
    // The cases pin the limit down to one point: 320 x 481 is medium and 320 x 480 is small. Width
    // alone does not help, as 1024 x 480 and 2048 x 479 stay small.
    struct Case {
        Size frame;
        bool medium;
    } cases[] = {{{640, 960}, true},   {{640, 1136}, true}, {{600, 960}, true},  {{320, 481}, true},
                 {{320, 480}, false},  {{1024, 480}, false}, {{640, 480}, false}, {{640, 320}, false},
                 {{2048, 479}, false}, {{0, 0}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.frame.width) + "x" + std::to_string(c.frame.height));
        // Both sizes are the design size, so the rule shows only in the choice.
        EXPECT_EQ(GameApp::takesMediumResourceSize(c.frame), c.medium);
        EXPECT_EQ(GameApp::resourceSizeForFrame(c.frame), GameApp::kDesignSize);
    }
}

TEST_F(LaunchTest, StartsLoopingMusicAtFourTenthsAndMarksTheSoundFresh) {
    launch(Size(640, 960));
    const engine::AudioBackend& audio = engine::Audio::shared().backend();
    EXPECT_TRUE(audio.willPlayMusic());
    EXPECT_FLOAT_EQ(audio.musicVolume(), 0.4f);
    EXPECT_EQ(all_sound, 3);
    bool musicTraced = false;
    // Keeps the flag set once any line matches, so the position of the music in the trace does not
    // matter.
    for (const auto& line : trace_) musicTraced |= line == "music BG Low.mp3 loop=1";
    EXPECT_TRUE(musicTraced);
}

TEST_F(LaunchTest, LaunchOverwritesTheStoredAdSettings) {
    // Both values differ from what a launch writes. Flushing and resetting makes the launch meet
    // them as it would after an earlier run, in the file.
    engine::SettingsStore::shared().setFloat("Scale_Ratio", 0.5f);
    engine::SettingsStore::shared().setBool("Ad_Gravity_Bottom", true);
    ASSERT_TRUE(engine::SettingsStore::shared().flush());
    engine::SettingsStore::shared().reset();

    launch(Size(640, 960));
    engine::SettingsStore::shared().reset();  // read back what reached the file
    // Each fallback differs from the expected value, so a setting that never reached the file
    // fails the check too.
    EXPECT_FLOAT_EQ(engine::SettingsStore::shared().getFloat("Scale_Ratio", -1), 1.0f);
    EXPECT_FALSE(engine::SettingsStore::shared().getBool("Ad_Gravity_Bottom", true));
}

TEST_F(LaunchTest, TheSplashIsTheFirstScene) {
    launch(Size(640, 960));
    ASSERT_NE(Director::shared().runningScene(), nullptr);
    bool splashTraced = false;
    for (const auto& line : trace_) splashTraced |= line == "scene SplashActivity";
    EXPECT_TRUE(splashTraced);
}

TEST_F(LaunchTest, BackgroundStopsTheLoopAndPausesSoundForegroundResumes) {
    launch(Size(640, 960));
    // A new object works as well as the launching one, which launch() has already destroyed.
    GameApp app;  // the callbacks hold no state of their own
    // A looping effect cannot end by itself, so its silence below must come from the pause.
    const engine::EffectId effect = engine::Audio::shared().playEffect("knock.wav", true);

    app.onEnterBackground();
    EXPECT_FALSE(Director::shared().isAnimating());
    EXPECT_FALSE(engine::Audio::shared().isMusicPlaying());
    // The music is paused, not stopped: it still counts as wanted, which is what lets the
    // foreground call resume it.
    EXPECT_TRUE(engine::Audio::shared().willPlayMusic());
    EXPECT_FALSE(engine::Audio::shared().isEffectPlaying(effect));

    app.onEnterForeground();
    EXPECT_TRUE(Director::shared().isAnimating());
    EXPECT_TRUE(engine::Audio::shared().isMusicPlaying());
    EXPECT_TRUE(engine::Audio::shared().isEffectPlaying(effect));
}

TEST_F(LaunchTest, ASecondRendererInitialisationRebuildsNothing) {
    // The only test that goes through the process-wide entry: the first call
    // starts the one application, the second only restores drawing state.
    int comeToForeground = 0;
    // The fixture's address serves as the observer's key, by which it is removed at the end; the
    // callback counts in a local variable and must not stay registered.
    engine::NotificationCenter::shared().addObserver(
        this, "event_come_to_foreground", [&](engine::Ref*) { ++comeToForeground; });

    // True means that the application was started by this call; the repeated call below returns
    // false.
    ASSERT_TRUE(AppLaunch::onRendererInit(640, 960));
    GameApp* first = AppLaunch::app();
    ASSERT_NE(first, nullptr);
    Director::shared().stepFrame(1.0f / 60);
    engine::Scene* splash = Director::shared().runningScene();
    // A value that launching would overwrite with 3, so finding 1 afterwards shows that the launch
    // code did not run again.
    all_sound = 1;
    // Compared with the count after the second call, this shows whether the music was started
    // anew.
    const std::size_t musicStarts = std::count(trace_.begin(), trace_.end(), "music BG Low.mp3 loop=1");

    EXPECT_FALSE(AppLaunch::onRendererInit(640, 960));
    Director::shared().stepFrame(1.0f / 60);
    EXPECT_EQ(AppLaunch::app(), first);
    EXPECT_EQ(Director::shared().runningScene(), splash);
    EXPECT_EQ(all_sound, 1);
    EXPECT_EQ(std::count(trace_.begin(), trace_.end(), "music BG Low.mp3 loop=1"), musicStarts);
    EXPECT_EQ(comeToForeground, 1);
    engine::NotificationCenter::shared().removeObserver(this);
}

TEST_F(LaunchTest, ReloadingTexturesUploadsEveryCachedPictureAgain) {
    // Pictures of their own are decoded again; atlas pages keep their pixels.
    engine::TextureCache::shared().setPacking(false);
    engine::Image picture(4, 2);
    ASSERT_TRUE(picture.savePng(assets_.file("a.png"), true));
    ASSERT_TRUE(picture.savePng(assets_.file("b.png"), true));
    ASSERT_NE(engine::TextureCache::shared().addImage("a.png"), nullptr);
    ASSERT_NE(engine::TextureCache::shared().addImage("b.png"), nullptr);
    // The result counts the textures that were actually uploaded again.
    EXPECT_EQ(engine::TextureCache::shared().reloadAllTextures(), 2u);

    // A picture replaced by one of another size cannot go into the old texture.
    engine::Image bigger(8, 8);
    ASSERT_TRUE(bigger.savePng(assets_.file("b.png"), true));
    // Only a.png is counted: the new b.png is 8 x 8, while its texture was made for 4 x 2.
    EXPECT_EQ(engine::TextureCache::shared().reloadAllTextures(), 1u);
    // The cache is shared, so packing is switched back on for the tests that follow.
    engine::TextureCache::shared().setPacking(true);
}

}  // namespace
