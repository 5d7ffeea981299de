// The settings menu behind the gear, the sound switch, the back key and the
// paint button with its snapshot.
#include <filesystem>
#include <fstream>
#include <string>

#include "dressup_fixture.h"
#include "engine/audio.h"
#include "engine/background_write.h"
#include "engine/image.h"
#include "engine/texture_cache.h"
#include "engine/transition_scene.h"
#include "scenes/design/Design.h"
#include "scenes/legcare/LegCare.h"
#include "screens/MainView.h"
#include "screens/SelectView.h"

namespace {

using dressup_test::DressUpTest;
using screen_test::near;

// Starts each test with the tabs at rest and an empty trace, so that sounds and scenes are counted
// from the test's first tap. A test that calls open again has to wait for the tabs itself.
class Exits : public DressUpTest {
protected:
    void SetUp() override {
        DressUpTest::SetUp();
        run(kSettled);
        trace_.clear();
    }
    void tapGear() { tap(220, 65); }
    // The tap leaves one button.m4a in the trace, which later counts include. A failed ASSERT here
    // returns from this helper only, not from the test that called it.
    void openSettings() {
        tapGear();
        run(1.1f);
        ASSERT_EQ(dress_->settingsState(), DressUp::kOpen);
    }
    // Names the first child of the running scene. With no scene or no children it gives an empty
    // name, so the comparison fails instead of reading from an empty list.
    const char* running() const {
        engine::Scene* scene = director().runningScene();
        if (!scene || scene->children().empty()) return "";
        return scene->children().front()->className();
    }
};

TEST_F(Exits, TheGearOpensAndClosesTheMenuAndOnlyPulsesWhileItMoves) {
    tapGear();
    EXPECT_EQ(dress_->settingsState(), DressUp::kOpening);
    EXPECT_EQ(effectsPlayed("button.m4a"), 1u);
    // The images show from the first moment of the opening, before they have moved to their
    // places.
    for (KivImage* image : {dress_->homeButton(), dress_->kidsButton(), dress_->backButton(), dress_->soundButton()})
        EXPECT_TRUE(image->isVisible());
    run(0.3f);
    tapGear();  // while opening: a pulse only
    EXPECT_EQ(dress_->settingsState(), DressUp::kOpening);
    EXPECT_EQ(effectsPlayed("button.m4a"), 1u);
    // Makes 1.1 s since the first tap. Had the second tap started the opening anew, only 0.8 s of
    // it would be over and the menu would still be opening.
    run(0.8f);
    EXPECT_EQ(dress_->settingsState(), DressUp::kOpen);
    EXPECT_TRUE(near(dress_->homeButton()->position(), ref(220, 175)));
    EXPECT_TRUE(near(dress_->kidsButton()->position(), ref(220, 275)));
    EXPECT_TRUE(near(dress_->backButton()->position(), ref(330, 65)));
    EXPECT_TRUE(near(dress_->soundButton()->position(), ref(440, 65)));

    tapGear();
    EXPECT_EQ(dress_->settingsState(), DressUp::kClosing);
    EXPECT_EQ(effectsPlayed("button.m4a"), 2u);
    run(0.3f);
    tapGear();  // while closing: a pulse only
    EXPECT_EQ(dress_->settingsState(), DressUp::kClosing);
    run(0.8f);
    EXPECT_EQ(dress_->settingsState(), DressUp::kClosed);
    for (KivImage* image : {dress_->homeButton(), dress_->kidsButton(), dress_->backButton(), dress_->soundButton()}) {
        // Once closed, the four images are hidden and stacked on the gear's place, ready to fly
        // out again.
        EXPECT_FALSE(image->isVisible());
        EXPECT_TRUE(near(image->position(), ref(220, 65)));
    }
    // One sound for opening and one for closing; the two pulses were silent.
    EXPECT_EQ(effectsPlayed("button.m4a"), 2u);
}

TEST_F(Exits, HomeKidsAndBackLeaveWithTheTileTransitionOnlyWhileTheMenuIsOpen) {
    struct Case {
        const char* name;
        // A pointer to the getter rather than to the image, because each case opens a new scene
        // with images of its own.
        KivImage* (DressUp::*button)() const;
        float x, y;
        const char* scene;
    } cases[] = {{"home", &DressUp::homeButton, 220, 175, "MainView"},
                 {"kids", &DressUp::kidsButton, 220, 275, "SelectView"},
                 {"back", &DressUp::backButton, 330, 65, "LegCare"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(1);
        run(kSettled);
        // Pressed while the menu is still opening (the picture is already
        // on its way there): nothing happens.
        tapGear();
        run(0.8f);
        trace_.clear();
        // Without this, a tap that missed the moving picture would pass as one that was ignored.
        ASSERT_TRUE((dress_->*c.button)()->boundingBox().containsPoint(ref(c.x, c.y))) << "the tap would miss it";
        tap(c.x, c.y);
        // Long enough for a wrongly started exit to show, and for the menu to finish opening
        // before the second tap.
        run(1.0f);
        EXPECT_STREQ(running(), "DressUp");
        EXPECT_TRUE(traced("sound ").empty());
        ASSERT_EQ(dress_->settingsState(), DressUp::kOpen);

        trace_.clear();
        // Gives the tap an effect to stop. It is started after the trace is cleared, but under
        // another name than the button's sound counted below.
        const engine::EffectId shower = engine::Audio::shared().playEffect("12Shower.m4a", true);
        tap(c.x, c.y);
        EXPECT_FALSE(engine::Audio::shared().isEffectPlaying(shower));  // every effect stopped
        EXPECT_EQ(effectsPlayed("button.m4a"), 1u);
        // The transition is still running at 0.4 s and must have handed over to the new scene by
        // 0.6 s.
        run(0.4f);
        EXPECT_NE(dynamic_cast<engine::TransitionScene*>(director().runningScene()), nullptr);
        run(0.2f);
        EXPECT_STREQ(running(), c.scene);
        EXPECT_EQ(scenesStarted(), std::vector<std::string>{c.scene});
    }
}

TEST_F(Exits, TheSoundImageSwitchesTheSoundOffAndOn) {
    openSettings();
    engine::Audio& audio = engine::Audio::shared();
    // The switch doesn't restore this value: off sets 0 and on sets 1, so 3 is just another state
    // with the sound on.
    ASSERT_EQ(all_sound, 3);
    tap(440, 65);
    EXPECT_EQ(all_sound, 0);
    EXPECT_EQ(pictureOf(dress_->soundButton()), "set_6.png");
    EXPECT_FLOAT_EQ(audio.effectsVolume(), 0.0f);
    EXPECT_FLOAT_EQ(audio.musicVolume(), 0.0f);
    EXPECT_LT(dress_->soundButton()->scaleX(), 0.5f * kS);  // the wobble starts small
    // Lets the wobble end, so the scale can be checked at rest before the second tap.
    run(1.2f);
    EXPECT_FLOAT_EQ(dress_->soundButton()->scaleX(), kS);
    tap(440, 65);
    EXPECT_EQ(all_sound, 1);
    EXPECT_EQ(pictureOf(dress_->soundButton()), "set_7.png");
    EXPECT_FLOAT_EQ(audio.effectsVolume(), 1.0f);
    // Music comes back at 0.4 while the effects return to full volume.
    EXPECT_FLOAT_EQ(audio.musicVolume(), 0.4f);
    EXPECT_EQ(effectsPlayed("button.m4a"), 3u);  // gear and both switches
    EXPECT_STREQ(running(), "DressUp");
}

// The key differs from the back image in the settings menu, which goes to the leg care scene
// through the tile transition.
TEST_F(Exits, TheBackKeyGoesToTheCharacterSelectAtOnce) {
    back();
    step(2);
    EXPECT_STREQ(running(), "SelectView");
    EXPECT_EQ(dynamic_cast<engine::TransitionScene*>(director().runningScene()), nullptr);
}

TEST_F(Exits, ThePaintButtonSavesTheSnapshotAndOpensTheDesignAtOnce) {
    const std::string path = DressUp::snapshotPath();
    EXPECT_EQ(path, scratch_.file("Image_Save.png"));
    tap(580, 850);
    step();
    EXPECT_STREQ(running(), "Design");
    EXPECT_EQ(dynamic_cast<engine::TransitionScene*>(director().runningScene()), nullptr);
    // The scene changes without waiting for the file, so reading it before this call could find it
    // missing or incomplete.
    engine::finishBackgroundWrites();  // the file is written off the game thread
    engine::Image saved;
    ASSERT_TRUE(saved.loadPng(path));
    // The snapshot has the size of the window in points, 320 x 480, not that of the 640 x 960
    // frame.
    EXPECT_EQ(saved.width(), 320);
    EXPECT_EQ(saved.height(), 480);
    // Nothing may remain under the .part name once the write is done.
    EXPECT_FALSE(std::filesystem::exists(path + ".part"));
}

// A second visit must show the new snapshot, not the one the cache kept.
TEST_F(Exits, ANewSnapshotDropsTheCachedPictureOfTheOldOne) {
    const std::string path = DressUp::snapshotPath();
    ASSERT_TRUE(dress_->saveSnapshot());
    // The file must be on disk before the cache can load it.
    engine::finishBackgroundWrites();
    engine::Texture2D* first = engine::TextureCache::shared().addImage(path);
    ASSERT_NE(first, nullptr);
    // Shows that the picture really is cached under this path, since otherwise the null after the
    // second save would mean nothing.
    ASSERT_EQ(engine::TextureCache::shared().textureForName(path), first);
    // The entry must be gone as soon as the call returns, so the background write isn't waited
    // for.
    ASSERT_TRUE(dress_->saveSnapshot());
    EXPECT_EQ(engine::TextureCache::shared().textureForName(path), nullptr);

    // Asked for by its name, with the writable folder among the search paths.
    engine::FileUtils::shared().setSearchPaths({scratch_.path().string(), GRUBBINS_ASSETS_DIR});
    // This caches the picture under its short name, a second key next to the full path, and a save
    // has to drop that one too.
    ASSERT_NE(engine::TextureCache::shared().addImage(DressUp::kSnapshotFile), nullptr);
    ASSERT_TRUE(dress_->saveSnapshot());
    EXPECT_EQ(engine::TextureCache::shared().textureForName(DressUp::kSnapshotFile), nullptr);
}

TEST_F(Exits, AnUnwritableFolderIsLoggedAndThePaintButtonStillOpensTheDesign) {
    // The writable "folder" is a file: nothing can be written below it.
    const std::string blocked = scratch_.write("blocked", "not a folder");
    engine::FileUtils::shared().setWritablePath(blocked);
    tap(580, 850);
    step();
    // The design opens before the outcome of the write is known, so a failed save can't hold it
    // back.
    EXPECT_STREQ(running(), "Design");
    step();  // the write, done off the game thread, is reported in the next frame
    EXPECT_FALSE(traced("log dress-up: the snapshot").empty());
    // The writable path is held by the shared FileUtils, so it is put back for whatever runs next.
    engine::FileUtils::shared().setWritablePath(scratch_.path().string());
}

}  // namespace
