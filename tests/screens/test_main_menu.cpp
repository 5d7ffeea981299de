// The main menu: the opening timeline, the sound switch, the title's shake and
// jingle, the squash of the play button and the way to the character select.
#include <set>

#include "engine/audio.h"
#include "engine/random.h"
#include "kit/KivImage.h"
#include "kit/KivParticle.h"
#include "screen_fixture.h"
#include "screens/MainView.h"
#include "screens/SelectView.h"

namespace {

using screen_test::near;
using screen_test::ScreenTest;

// Reference points of the buttons once the menu has settled.
constexpr float kSoundX = 250, kSoundY = 100;
// Before the squash the button rests at y 283, so a test that presses here must first let the
// falling title push it down to 240.
constexpr float kPlayX = 394, kPlayY = 240;    // after the squash
constexpr float kTitleX = 384, kTitleY = 800;  // on the title, clear of every button
constexpr float kNothingX = 700, kNothingY = 60;

class MainMenu : public ScreenTest {
protected:
    // Each call builds another MainView, so menu_ is fetched anew and pointers taken from the
    // earlier menu no longer belong to the shown screen. The step is part of the timeline: when
    // open() returns, the menu is already one frame old. A failed ASSERT leaves only open(), but
    // during SetUp it also keeps the test body from running.
    void open() {
        director().replaceScene(MainView::scene());
        step();
        menu_ = screen<MainView>();
        ASSERT_NE(menu_, nullptr);
    }
    void SetUp() override {
        ScreenTest::SetUp();
        open();
    }
    MainView* menu_ = nullptr;
};

TEST_F(MainMenu, EverythingStartsOffStageOrAtNothingAndComesIn) {
    // Both start 1000 reference units away from their resting places: the title drops from 1650 to
    // 650 and the kid slides in from 1610 to 610.
    EXPECT_TRUE(near(menu_->title()->position(), ref(384, 1650)));
    EXPECT_TRUE(near(menu_->kid()->position(), ref(1610, 266)));
    // The window is 320 wide, so this puts the button's reference point beyond the right edge.
    EXPECT_GT(menu_->moreButton()->position().x, 320.0f);
    // One frame into the first jelly step (1.2 s wide, s tall, over 0.2 s): grown from 0.
    for (KivImage* button : {menu_->moreButton(), menu_->soundButton(), menu_->playButton()}) {
        // At 60 frames a second the 0.2 s step takes 12 frames. The single frame run by open()
        // therefore gives one twelfth of the target: 1.2 * kS / 12 in width and kS / 12 in height.
        EXPECT_NEAR(button->scaleX(), 1.2f * kS / 12, 1e-4);
        EXPECT_NEAR(button->scaleY(), kS / 12, 1e-4);
    }
    EXPECT_FALSE(menu_->title()->boundingBox().intersectsRect(engine::Rect(0, 0, 320, 480)));

    run(1.05f);  // the five jelly steps of 0.2 s are over (the play button is being squashed by now)
    for (KivImage* button : {menu_->moreButton(), menu_->soundButton()}) {
        EXPECT_NEAR(button->scaleX(), kS, 1e-4);
        EXPECT_NEAR(button->scaleY(), kS, 1e-4);
    }
    // Together with the 1.05 s above this makes 1.4 s, past the latest end of the moves at 0.3 +
    // 1.0 = 1.3 s.
    run(0.35f);  // the entry moves started 0.3 s in and last 1.0 s at most
    EXPECT_TRUE(near(menu_->title()->position(), ref(384, 650)));
    EXPECT_TRUE(near(menu_->moreButton()->position(), ref(144, 237)));
    EXPECT_TRUE(near(menu_->kid()->position(), ref(610, 266)));
    // The entry plays the jingle once by itself, which later tests must count in their starting
    // value.
    EXPECT_EQ(effectsPlayed("Grubbins Title Ballon.m4a"), 1u);
}

// Building the menu settles the switch: 3 is turned into 1, while 0 and 1 stay as they are.
TEST_F(MainMenu, TheSoundButtonShowsTheSwitchAndAFreshLaunchBecomesOn) {
    struct Case {
        int before;
        const char* picture;
        int after;
    } cases[] = {{3, "main_sound-on.png", 1}, {1, "main_sound-on.png", 1}, {0, "main_sound-off.png", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        // The value has to be set before open(), because the menu picks its picture and corrects
        // the switch while it is being built.
        all_sound = c.before;
        open();
        EXPECT_EQ(pictureOf(menu_->soundButton()), c.picture);
        EXPECT_EQ(all_sound, c.after);
    }
}

TEST_F(MainMenu, TheSoundSwitchMutesByVolumeAndTurnsBackOn) {
    // The taps below toggle the switch, so the expected order of mute first and unmute second
    // holds only if it starts at 1.
    ASSERT_EQ(all_sound, 1);
    engine::Audio::shared().playMusic("BG Low.mp3", true);  // as at launch
    run(2.0f);
    const engine::AudioBackend& audio = engine::Audio::shared().backend();

    // Cleared so that the indices below refer to this tap alone and not to sounds or volumes from
    // the entry.
    trace_.clear();
    tap(kSoundX, kSoundY);
    EXPECT_EQ(all_sound, 0);
    EXPECT_EQ(pictureOf(menu_->soundButton()), "main_sound-off.png");
    EXPECT_FLOAT_EQ(audio.effectsVolume(), 0.0f);
    EXPECT_FLOAT_EQ(audio.musicVolume(), 0.0f);
    // The click is played before the volumes go down; the music keeps running.
    const long click = traceIndexOfPrefix("sound button.m4a id=");
    // A negative index would pass the less-than check below without any click having been played.
    // The volume line needs no such guard: if its own index were negative, the comparison with a
    // click at 0 or later would fail.
    ASSERT_GE(click, 0);
    EXPECT_LT(click, traceIndex("volume effects=0 music=0"));
    EXPECT_TRUE(audio.isMusicPlaying());  // muted by volume, not stopped
    // The button restarts its jelly from 0.3 and settles at the uniform scale.
    run(1.1f);
    // The restarted jelly takes five steps of 0.2 s, so 1.1 s is just enough for it to end.
    EXPECT_NEAR(menu_->soundButton()->scaleX(), kS, 1e-4);

    trace_.clear();
    tap(kSoundX, kSoundY);
    EXPECT_EQ(all_sound, 1);
    EXPECT_EQ(pictureOf(menu_->soundButton()), "main_sound-on.png");
    EXPECT_FLOAT_EQ(audio.effectsVolume(), 1.0f);
    // The music comes back at 0.4, not at full volume like the effects.
    EXPECT_FLOAT_EQ(audio.musicVolume(), 0.4f);
    // Turned on first, so the click is heard.
    const long on = traceIndex("volume effects=1 music=0.4");
    // The order is the reverse of muting, so here it is the volume line that must be proved
    // present before the two are compared.
    ASSERT_GE(on, 0);
    EXPECT_LT(on, traceIndexOfPrefix("sound button.m4a id="));
}

TEST_F(MainMenu, AfterMutingTheMenuComesBackWithTheSoundOffPicture) {
    run(2.0f);
    tap(kSoundX, kSoundY);
    ASSERT_EQ(all_sound, 0);
    // At 3.5 s the push that follows the title's fall is over, so the play button is at the point
    // tapped next.
    run(1.5f);
    tap(kPlayX, kPlayY);
    step();
    ASSERT_NE(screen<SelectView>(), nullptr);
    back();
    step(2);
    // The back key builds a new menu, so the pointer from SetUp must not be used for the checks
    // that follow.
    menu_ = screen<MainView>();
    ASSERT_NE(menu_, nullptr);
    EXPECT_EQ(pictureOf(menu_->soundButton()), "main_sound-off.png");
    EXPECT_EQ(all_sound, 0);
    // Rebuilding the menu must not raise the volume again while the switch is still at 0.
    EXPECT_FLOAT_EQ(engine::Audio::shared().backend().effectsVolume(), 0.0f);
}

TEST_F(MainMenu, ASecondTouchOnTheTitleWithinOneAndAHalfSecondsDoesNothing) {
    run(2.0f);
    // Counts all jingles so far, the entry's included, so the checks compare against atStart and
    // not against fixed numbers.
    auto jingles = [&] { return effectsPlayed("Grubbins Title Ballon.m4a"); };
    const std::size_t atStart = jingles();  // the one of the entry

    tap(kTitleX, kTitleY);
    EXPECT_TRUE(menu_->titleBusy());
    EXPECT_EQ(jingles(), atStart + 1);
    EXPECT_GT(menu_->title()->numberOfRunningActions(), 0u);

    run(0.7f);  // the shake (0.1 s + 0.48 s) is over, the title still rests
    EXPECT_TRUE(near(menu_->title()->position(), ref(384, 650)));
    // This touch falls at 0.7 s, after the shake but within the 1.5 s rest. It must add neither a
    // jingle nor an action.
    tap(kTitleX, kTitleY);
    EXPECT_EQ(jingles(), atStart + 1);
    EXPECT_EQ(menu_->title()->numberOfRunningActions(), 0u);

    // The rest is counted from the first touch. If the ignored touch at 0.7 s had restarted it,
    // the title would stay busy until 0.7 + 1.5 = 2.2 s and the next check would fail.
    run(0.8f);  // 1.5 s after the first touch
    EXPECT_FALSE(menu_->titleBusy());
    tap(kTitleX, kTitleY);
    EXPECT_EQ(jingles(), atStart + 2);
}

TEST_F(MainMenu, TheFallingTitleSquashesThePlayButtonAtMostOnce) {
    // The drop begins at 0.3 s, so at this moment the title cannot have reached the button yet.
    run(0.25f);
    EXPECT_FALSE(menu_->titleHitPlay());
    int frames = 0;
    // Steps frame by frame to catch the moment of contact, since the checks below are timed from
    // it. The limit of 180 frames, 3 s, turns a hit that never comes into a failed ASSERT and not
    // an endless loop.
    while (!menu_->titleHitPlay() && frames < 180) {
        step();
        ++frames;
    }
    ASSERT_TRUE(menu_->titleHitPlay());
    // It happens as the title arrives, before its 1.0 s drop from 0.3 s is over.
    EXPECT_LE(frames, 66);
    // Pushed down in 0.6 s, squashed to 0.8 of its height and back in 1.2 s.
    run(0.6f);
    EXPECT_TRUE(near(menu_->playButton()->position(), ref(394, 240)));
    // The scale is read at its turning point, where a frame more or less shows, hence the wider
    // tolerance than for the settled scale below.
    EXPECT_NEAR(menu_->playButton()->scaleY(), 0.8f * kSy, 0.005);
    // 0.6 + 0.65 = 1.25 s after the hit, just past the 1.2 s of the whole squash.
    run(0.65f);
    EXPECT_NEAR(menu_->playButton()->scaleX(), kSx, 1e-4);
    EXPECT_NEAR(menu_->playButton()->scaleY(), kSy, 1e-4);

    // The title comes over the button again: no second squash.
    KivImage* play = menu_->playButton();
    // Any action still running on the button is stopped, so that from here on only a new squash
    // could move it.
    play->stopAllActions();
    // Back to its height before the push. A second squash would carry it towards 240 and so be
    // seen in the final position.
    play->setPosition(ref(394, 283));
    // The title is placed directly, far above and then at rest, with five frames at each place. A
    // check made every frame thus sees it leave the button and arrive again three times.
    for (int bounce = 0; bounce < 3; ++bounce) {
        menu_->title()->setPosition(ref(384, 1650));
        step(5);
        menu_->title()->setPosition(ref(384, 650));
        step(5);
    }
    EXPECT_TRUE(near(play->position(), ref(394, 283)));
}

// The press alone decides. A release on play after a press elsewhere opens nothing, while a press
// on play opens the character select even if the finger has moved far away.
TEST_F(MainMenu, ATouchThatBeganOnPlayOpensTheCharacterSelectWhereverItEnds) {
    struct Case {
        const char* name;
        float downX, downY, upX, upY;
        bool opens;
    } cases[] = {
        {"on play, ends elsewhere", kPlayX, kPlayY, kNothingX, kNothingY, true},
        {"on play, ends on play", kPlayX, kPlayY, kPlayX, kPlayY, true},
        {"elsewhere, ends on play", kNothingX, kNothingY, kPlayX, kPlayY, false},
        {"elsewhere, ends elsewhere", kNothingX, kNothingY, kNothingX, kNothingY, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A case that opened the character select has replaced the menu, so every case starts from
        // a new one.
        open();
        // At 3.0 s the squash is over and the button is at the height the cases use.
        run(3.0f);
        // Without this the scene lines of earlier cases would be counted below.
        trace_.clear();
        down(c.downX, c.downY);
        step();
        // Comparing floats exactly is sound here, because the table copies the same constants
        // unchanged.
        EXPECT_EQ(menu_->playPressed(), c.downX == kPlayX);
        move(c.upX, c.upY);
        step();
        up(c.upX, c.upY);
        step(2);
        EXPECT_EQ(screen<SelectView>() != nullptr, c.opens);
        EXPECT_EQ(countTraced("scene SelectView"), c.opens ? 1u : 0u);
        // At once: no transition scene in between.
        EXPECT_EQ(countTraced("scene TransitionScene"), 0u);
    }
}

TEST_F(MainMenu, ACancelledPressOnPlayOpensNothingLater) {
    struct Case {
        const char* name;
        bool throughBackground;  // the director cancels the touches still down
    } cases[] = {{"cancelled by the host", false}, {"cancelled by going to the background", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        run(3.0f);
        down(kPlayX, kPlayY);
        step();
        ASSERT_TRUE(menu_->playPressed());
        if (c.throughBackground) {
            // Stopping the animation is what cancels the finger still down. Starting it again lets
            // the frames below run as usual.
            director().stopAnimation();
            step();
            director().startAnimation();
        } else {
            // The cancel is only queued here, and the step below delivers it.
            director().queueTouchesCancel({kFinger}, inView(kPlayX, kPlayY));
        }
        step();
        EXPECT_FALSE(menu_->playPressed());
        trace_.clear();
        // Where a release happens does not matter to the menu, so if the pressed state had
        // survived the cancel, this harmless tap would open the character select.
        tap(kNothingX, kNothingY);
        step();
        EXPECT_EQ(screen<MainView>(), menu_);
        EXPECT_EQ(countTraced("scene SelectView"), 0u);
    }
}

TEST_F(MainMenu, TheWobblesComeFromTheGamesRandomSource) {
    for (std::uint64_t seed : {1ull, 42ull, 20240601ull}) {
        SCOPED_TRACE(seed);
        // The seed must be set after SetUp, whose menu has already drawn numbers, and before
        // open(), which draws the two intervals.
        engine::Random::shared().seed(seed);
        open();
        // A second generator with the same seed repeats the menu's draws. The order matters: the
        // first number belongs to the more button, the second to the sound button. With both draws
        // at 0.5 the intervals would be 3 + 7 * 0.5 = 6.5 s and 4 + 3 * 0.5 = 5.5 s.
        engine::Random expected(seed);
        const double u = expected.uniform01();
        const double u2 = expected.uniform01();
        EXPECT_FLOAT_EQ(menu_->moreWobbleInterval(), static_cast<float>(3 + 7 * u));
        EXPECT_FLOAT_EQ(menu_->soundWobbleInterval(), static_cast<float>(4 + 3 * u2));
        EXPECT_GE(menu_->moreWobbleInterval(), 3.0f);
        EXPECT_LT(menu_->moreWobbleInterval(), 10.0f);
        EXPECT_GE(menu_->soundWobbleInterval(), 4.0f);
        EXPECT_LT(menu_->soundWobbleInterval(), 7.0f);
    }
}

TEST_F(MainMenu, TheButtonsRockToThirtyDegreesAndStayAtMinusThirty) {
    run(0.9f);
    EXPECT_FLOAT_EQ(menu_->moreButton()->rotation(), 0.0f);
    EXPECT_FLOAT_EQ(menu_->soundButton()->rotation(), 0.0f);
    // The first wobble comes at 1.0 s: up to +30, then over to -30 in 1.0 s.
    float highest = 0, lowest = 0;
    // 72 frames are 1.2 s, which covers the whole wobble, from just before its start to just after
    // its end.
    for (int i = 0; i < 72; ++i) {
        step();
        for (KivImage* button : {menu_->moreButton(), menu_->soundButton()}) {
            highest = std::max(highest, button->rotation());
            lowest = std::min(lowest, button->rotation());
        }
    }
    // The peak may fall between two frames, so it is met only within half a degree. The end value
    // of -30 is held and can be compared closely.
    EXPECT_NEAR(highest, 30.0f, 0.5f);
    EXPECT_FLOAT_EQ(lowest, -30.0f);
    // ... and they stay there until the next one (at least 3 s apart).
    run(0.8f);
    EXPECT_FLOAT_EQ(menu_->moreButton()->rotation(), -30.0f);
    EXPECT_FLOAT_EQ(menu_->soundButton()->rotation(), -30.0f);
}

TEST_F(MainMenu, TheKidWavesEveryThreeSeconds) {
    // Reads the picture before every step and keeps it only when it differs from the last one
    // kept. The result is the order of changes, without how long each picture was shown. The test
    // for an empty list must come first, as back() needs an element.
    auto wave = [&](float seconds) {
        std::vector<std::string> pictures;
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            const std::string p = pictureOf(menu_->kid());
            if (pictures.empty() || pictures.back() != p) pictures.push_back(p);
            step();
        }
        return pictures;
    };
    const std::vector<std::string> oneWave = {"main_scr_cha1.png", "main_scr_cha2.png", "main_scr_cha3.png",
                                              "main_scr_cha4.png", "main_scr_cha5.png", "main_scr_cha6.png",
                                              "main_scr_cha1.png"};
    // The four windows end at 0.95, 1.95, 3.85 and 4.85 s. One complete wave has to fall in the
    // second and one in the fourth, and the kid must keep its first picture in the other two.
    EXPECT_EQ(wave(0.95f), std::vector<std::string>{"main_scr_cha1.png"});
    EXPECT_EQ(wave(1.0f), oneWave);
    EXPECT_EQ(wave(1.9f), std::vector<std::string>{"main_scr_cha1.png"});
    EXPECT_EQ(wave(1.0f), oneWave);
}

TEST_F(MainMenu, TheShowerAndTheSprayStartAfterTwoAndAHalfSeconds) {
    run(2.4f);
    EXPECT_FALSE(menu_->spray()->isVisible());
    EXPECT_FALSE(menu_->shower()->isVisible());
    EXPECT_TRUE(menu_->spray()->isFlipX());
    EXPECT_FLOAT_EQ(menu_->shower()->rotation(), 30.0f);
    // The water runs while hidden.
    std::set<std::string> frames;
    // The 24 frames run from 2.4 s to 2.8 s. They collect the pictures of the water and also carry
    // the time past 2.5 s, when both pictures must become visible. A set is used because order and
    // repeats do not matter.
    for (int i = 0; i < 24; ++i) {
        frames.insert(pictureOf(menu_->shower()));
        step();
    }
    EXPECT_EQ(frames, (std::set<std::string>{"shower_anim1.png", "shower_anim2.png", "shower_anim3.png"}));
    EXPECT_TRUE(menu_->spray()->isVisible());
    EXPECT_TRUE(menu_->shower()->isVisible());
}

TEST_F(MainMenu, TheSprayParticlesShowNothingForTwoAndAHalfSecondsThenRiseAboveTheBackground) {
    KivParticle* spray = menu_->sprayParticles();
    ASSERT_NE(spray, nullptr);
    EXPECT_EQ(spray->file(), "1drug_spray_particle.plist");
    EXPECT_TRUE(spray->isLoaded());
    EXPECT_TRUE(near(spray->position(), ref(220, 660)));
    EXPECT_FLOAT_EQ(spray->scaleX(), kSx);
    EXPECT_FLOAT_EQ(spray->scaleY(), kSy);
    // First in the tree: drawn under the background.
    EXPECT_EQ(menu_->children().front(), spray);
    EXPECT_EQ(spray->zOrder(), 0);
    // open() has already run one frame, so 147 frames or 2.45 s have passed at the end. The count
    // is checked in each frame, since a short burst would be missed by a single check at the end.
    for (int i = 0; i < 146; ++i) {  // up to 2.45 s
        step();
        ASSERT_EQ(spray->particleCount(), 0u) << "frame " << i;
    }
    run(0.2f);
    EXPECT_FLOAT_EQ(spray->life(), 1.0f);
    // Going from 0 to 1 moves the spray from the first to the last child, so it is drawn over the
    // background from now on.
    EXPECT_EQ(spray->zOrder(), 1);
    EXPECT_EQ(menu_->children().back(), spray);
    EXPECT_GT(spray->particleCount(), 0u);
}

TEST_F(MainMenu, BubblesRiseFromTheBottomEdgeFromTheStart) {
    KivParticle* bubbles = menu_->bubbles();
    ASSERT_NE(bubbles, nullptr);
    EXPECT_EQ(bubbles->file(), "spong_bubble.plist");
    EXPECT_TRUE(bubbles->isLoaded());
    EXPECT_TRUE(near(bubbles->position(), ref(384, 0)));
    EXPECT_FLOAT_EQ(bubbles->scaleX(), kSx);
    EXPECT_FLOAT_EQ(bubbles->scaleY(), kSy);
    run(1.0f);
    EXPECT_TRUE(bubbles->isVisible());
    EXPECT_GT(bubbles->particleCount(), 0u);
    // At 3.0 s the bubbles must have outlived the change at 2.5 s that brings in the spray and the
    // shower.
    run(2.0f);
    EXPECT_TRUE(bubbles->isVisible());
}

// From 2.5 s the scale takes 1 s down to 0.8 and 1 s back. So 3.5 and 5.5 s are low points, 4.5 s
// is a high one, and 8.5 s is the end of the third full pulse: (8.5 - 2.5) / 2 = 3.
TEST_F(MainMenu, ThePlayButtonPulsesWithoutEndFromTwoAndAHalfSeconds) {
    struct Sample {
        float at;
        float scaleOfS;
    } samples[] = {{3.5f, 0.8f}, {4.5f, 1.0f}, {5.5f, 0.8f}, {8.5f, 1.0f}};
    float now = 0;
    for (const Sample& sample : samples) {
        // run() takes a duration while the table holds points in time, so only the difference is
        // run, such as 8.5 - 5.5 = 3.0 s for the last sample.
        run(sample.at - now);
        now = sample.at;
        SCOPED_TRACE(sample.at);
        // The pulse uses the uniform kS on both axes, unlike the squash, which ends at kSx and
        // kSy.
        EXPECT_NEAR(menu_->playButton()->scaleX(), sample.scaleOfS * kS, 0.01);
        EXPECT_NEAR(menu_->playButton()->scaleY(), sample.scaleOfS * kS, 0.01);
    }
}

TEST_F(MainMenu, EveryTouchCallbackLogsThePoint) {
    run(2.0f);
    logs_.clear();
    down(kNothingX, kNothingY);
    step();
    // The menu stores and logs the converted point, not the reference units the finger is given
    // in. The checks come before the release, so the lines found belong to the press.
    const engine::Vec2 p = ref(kNothingX, kNothingY);
    EXPECT_TRUE(near(menu_->touchPoint(), p));
    EXPECT_TRUE(logged(engine::formatString("%f", static_cast<double>(p.x))));
    EXPECT_TRUE(logged(engine::formatString("%f", static_cast<double>(p.y))));
    up(kNothingX, kNothingY);
    step();
}

}  // namespace
