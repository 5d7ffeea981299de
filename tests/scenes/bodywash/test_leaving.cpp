// Leaving the body wash by any way: its own loops stop by id, none of its
// timers fires afterwards, and it leaves no engine object behind.
#include <string>

#include "bodywash_fixture.h"
#include "engine/audio.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture_cache.h"
#include "scenes/legcare/LegCare.h"
#include "screens/MainView.h"
#include "screens/SelectView.h"

namespace {

using bodywash_test::BodyWashTest;

using SceneMaker = engine::Scene* (*)();

class Leaving : public BodyWashTest {
protected:
    enum Way { Home, Kids, LegCareButton, BackKey };
    struct Case {
        const char* name;
        Way way;
        SceneMaker destination;
        const char* arrivesAt;
    };
    static constexpr Case kCases[] = {
        {"home", Home, &MainView::scene, "MainView"},
        {"kids", Kids, &SelectView::scene, "SelectView"},
        {"leg care", LegCareButton, &LegCare::scene, "LegCare"},
        {"back key", BackKey, &SelectView::scene, "SelectView"},
    };

    static void leave(Way way) {
        if (way == BackKey) {
            back();
            step();
            return;
        }
        if (way != LegCareButton) {
            tap(710, 65);
            run(1.0f);
        }
        const float at[][2] = {{610, 65}, {710, 175}, {710, 165}};
        tap(at[way][0], way == LegCareButton ? 165.0f : at[way][1]);
    }

    // Objects alive once the pictures no one uses are dropped from the caches.
    static std::size_t settledCount() {
        engine::SpriteFrameCache::shared().removeUnusedSpriteFrames();
        engine::TextureCache::shared().removeUnusedTextures();
        step();
        return engine::Ref::liveCount();
    }

    static std::string running() {
        engine::Scene* scene = director().runningScene();
        return scene && !scene->children().empty() ? scene->children().front()->className() : "";
    }
};

TEST_F(Leaving, EveryWayOutStopsTheScenesLoopsByIdAndItsTimers) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        open();
        breakAndReveal();
        run(0.5f);  // the undress prompt repeats every 5 s from now
        ASSERT_TRUE(scheduled(&HelloWorld::remove_sound));
        wash_->playTracked(wash_->towel_sound, "towel rub.m4a", true);
        const engine::EffectId id = wash_->towel_sound.id;
        ASSERT_TRUE(engine::Audio::shared().isEffectPlaying(id));
        trace_.clear();
        leave(c.way);
        run(0.7f);
        EXPECT_EQ(running(), c.arrivesAt);
        EXPECT_FALSE(engine::Audio::shared().isEffectPlaying(id));
        EXPECT_GE(traceIndex("sound-stop id=" + std::to_string(id)), 0);
        // The back key leaves the effects of the next scene alone.
        if (c.way == BackKey) {
            EXPECT_TRUE(traced("sound-stop-all").empty());
        }
        const std::size_t prompts = effectsPlayed("Remove The Clothes Please.m4a");
        run(12.0f);
        EXPECT_EQ(effectsPlayed("Remove The Clothes Please.m4a"), prompts);
        EXPECT_EQ(effectsPlayed("Plate coming.m4a"), 0u);
        director().reset();
    }
}

TEST_F(Leaving, TheBackKeyWithTheShampooHeldStopsItsSpray) {
    open();
    breakAndReveal();
    dragShirtToBasket();
    dragTrousersToBasket();
    run(0.5f);
    down(80, 120);  // the shampoo: its first use starts the spray loop
    step();
    ASSERT_EQ(wash_->spray_sound.playing, 1);
    const engine::EffectId id = wash_->spray_sound.id;
    EXPECT_TRUE(engine::Audio::shared().isEffectLooping(id));
    back();
    step();
    step();
    EXPECT_EQ(running(), "SelectView");
    EXPECT_FALSE(engine::Audio::shared().isEffectPlaying(id));
}

TEST_F(Leaving, NothingOfTheSceneOutlivesIt) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // The way in starts from the scene the way out leads to.
        all_character = 2;
        start(c.destination());
        run(2.0f);
        const std::size_t before = settledCount();
        engine::Random::shared().seed(seedFor(HelloWorld::IceMask));
        director().replaceScene(HelloWorld::scene());
        step();
        wash_ = screen<HelloWorld>();
        ASSERT_NE(wash_, nullptr);
        breakAndReveal();
        dragShirtToBasket();
        run(1.0f);
        leave(c.way);
        run(2.0f);  // the next scene has run as long as it had before the way in
        EXPECT_EQ(running(), c.arrivesAt);
        EXPECT_EQ(settledCount(), before);
        director().reset();
    }
}

}  // namespace
