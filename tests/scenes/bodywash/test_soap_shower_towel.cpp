// Soap, shower, drops and towel: the foam bubbles, the mud that fades, the
// drops that run down and are dried, and the looping sounds of each tool.
#include "engine/audio.h"
#include "kit/KivTimer.h"
#include "tools_fixture.h"

namespace {

using bodywash_test::ToolsTest;
using screen_test::near;

class Washing : public ToolsTest {
protected:
    // Soaps the body for the seconds given and lifts the soap.
    void soapFor(float seconds) {
        pick(kIconX, kSoapY);
        stroke(380, 300, 520, 650, seconds);
        lift(520, 650);
    }
    // Takes the shower and holds it at a reference point for some moves.
    void showerAt(float x, float y, int moves) {
        down(kShowerX, kShowerY);
        step();
        for (int i = 0; i < moves; ++i) moveTo(x + static_cast<float>(i % 2), y);
    }
    // The shower swept straight down over the whole width of the bubbles.
    void showerSweep(float seconds) {
        down(kShowerX, kShowerY);
        step();
        stroke(653, 700, 653, 220, seconds);
    }
    int soapedBubbles() const {
        int n = 0;
        for (KivImage* b : wash_->bubbles) n += b->numberOfRunningActions() > 0;
        return n;
    }
};

TEST_F(Washing, SoapCountsStrokesUpToFortyFiveAndPulsesEachBubbleOnce) {
    HelloWorld* w = openUndressed();
    pick(kIconX, kSoapY);
    stroke(380, 300, 520, 650, 4.0f);
    EXPECT_EQ(w->soap_count, 45);
    EXPECT_GT(soapedBubbles(), 0);
    // However often the soap passed over it, a bubble runs one pulse.
    for (KivImage* b : w->bubbles) EXPECT_LE(b->numberOfRunningActions(), 1u);
    EXPECT_TRUE(playing("Bubbles.mp3"));
    lift(520, 650);
    EXPECT_FALSE(playing("Bubbles.mp3"));
    EXPECT_TRUE(w->soap->fetchHidden());
}

TEST_F(Washing, ShowerPleaseIsSaidOnceUntilTheShowerIsReleased) {
    HelloWorld* w = openUndressed();
    soapFor(0.5f);
    ASSERT_GT(w->soap_count, 10);
    EXPECT_EQ(effectsPlayed("Shower Please.m4a"), 1u);
    soapFor(0.5f);
    EXPECT_EQ(effectsPlayed("Shower Please.m4a"), 1u);
    showerAt(150, 900, 2);  // the water far from the kid
    lift(150, 900);
    EXPECT_EQ(w->soap_count, 0);
    EXPECT_FALSE(playing("12Shower.m4a"));
    run(0.5f);  // the shower's pick pause
    soapFor(0.5f);
    EXPECT_EQ(effectsPlayed("Shower Please.m4a"), 2u);
}

TEST_F(Washing, AnotherToolMakesTheBubblesVanishForGood) {
    HelloWorld* w = openUndressed();
    soapFor(1.0f);
    ASSERT_GT(soapedBubbles(), 0);
    pick(kIconX, kTowelY);
    moveTo(150, 900);
    run(1.0f);  // a pulse left running would grow them back
    for (KivImage* b : w->bubbles) {
        EXPECT_EQ(b->scaleX(), 0.0f);
        EXPECT_EQ(b->numberOfRunningActions(), 0u);
    }
    lift(150, 900);
}

TEST_F(Washing, TheMudFadesOnlyAfterMoreThanThirtyStrokes) {
    struct Case {
        int soapCount;
        int bodyAlpha;  // left after three moves over the mud
        int opacity;
    } cases[] = {{30, 255, 255}, {31, 240, 245}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.soapCount);
        HelloWorld* w = openUndressed();
        w->soap_count = c.soapCount;
        showerAt(640, 560, 3);
        EXPECT_EQ(w->body_mud_alpha, c.bodyAlpha);
        EXPECT_EQ(w->legs_mud_alpha, c.bodyAlpha);
        EXPECT_EQ(static_cast<int>(w->body_mud->opacity()), c.opacity);
        EXPECT_EQ(static_cast<int>(w->lower_mud->opacity()), c.opacity);
        EXPECT_TRUE(playing("12Shower.m4a"));
        EXPECT_TRUE(near(w->shower_body->position(),
                         engine::Vec2(w->touch_point.x - 150 * kSx, w->touch_point.y + 80 * kSx)));
        EXPECT_TRUE(near(w->shower_water->position(),
                         engine::Vec2(w->touch_point.x - 200 * kSx, w->touch_point.y - 50 * kSy)));
        lift(640, 560);
        EXPECT_FALSE(playing("12Shower.m4a"));
        EXPECT_TRUE(w->shower_water->fetchHidden());
        EXPECT_TRUE(near(w->shower_body->position(), ref(580, 910)));
        director().reset();
    }
}

TEST_F(Washing, TheCleanStarNeedsBothMudsGoneAndMoreThanSeventyEightBubbles) {
    HelloWorld* w = openUndressed();
    w->soap_count = 45;
    showerAt(640, 560, 60);
    EXPECT_EQ(w->body_mud_alpha, 0);
    EXPECT_EQ(w->legs_mud_alpha, 0);
    EXPECT_EQ(static_cast<int>(w->body_mud->opacity()), 5);
    EXPECT_EQ(static_cast<int>(w->lower_mud->opacity()), 5);
    ASSERT_LE(w->bubbles_washed, 78);
    EXPECT_EQ(w->star_clean, 0);
    stroke(653, 700, 653, 220, 2.0f);
    EXPECT_GT(w->bubbles_washed, 78);
    EXPECT_EQ(w->star_clean, 1);
    EXPECT_EQ(effectsPlayed("Goggles Change.m4a"), 1u);
    for (int washed : w->bubble_washed) EXPECT_TRUE(washed == 0 || washed == 2);
    lift(653, 220);
}

TEST_F(Washing, DropsRunOnlyAfterTheFirstPassOverTheLowerBody) {
    HelloWorld* w = openUndressed();
    showerAt(640, 560, 5);  // not soaped enough: nothing starts
    lift(640, 560);
    run(1.0f);
    EXPECT_EQ(w->shower_timers_started, 0);
    for (KivImage* d : w->drops) EXPECT_EQ(d->numberOfRunningActions(), 0u);

    w->soap_count = 45;
    showerAt(640, 560, 1);
    lift(640, 560);
    EXPECT_EQ(w->shower_timers_started, 1);
    run(0.4f);
    for (KivImage* d : w->drops) EXPECT_EQ(d->numberOfRunningActions(), 1u);
}

TEST_F(Washing, ADropAlwaysRunsBackToWhereItWasSetUp) {
    HelloWorld* w = openUndressed();
    engine::Vec2 home[HelloWorld::kDrops];
    for (int i = 0; i < HelloWorld::kDrops; ++i) home[i] = w->drops[i]->position();
    w->soap_count = 45;
    showerAt(640, 560, 1);
    lift(640, 560);
    run(9.0f);
    // A run that outlasts the 10 s period is still low when the next one is
    // built: leave drop 2 there, as such a run would.
    w->drops[2]->stopAllActions();
    w->drops[2]->setPosition(home[2].x, 40 * kSy);
    run(11.5f);  // the next run (at 10.3 s) is over by 20.5 s
    KivTimer::KivUnschedule(w, &HelloWorld::drop_effect);
    run(10.2f);
    for (int i = 0; i < HelloWorld::kDrops; ++i) EXPECT_TRUE(near(w->drops[i]->position(), home[i], 0.01f)) << i;
}

TEST_F(Washing, TheTowelDriesTheDropsAndTheStarComesAgainAfterRewetting) {
    HelloWorld* w = openUndressed();
    w->soap_count = 45;
    showerAt(640, 560, 1);
    lift(640, 560);
    run(0.5f);
    auto dryAll = [&] {
        pick(kIconX, kTowelY);
        for (int pass = 0; pass < 3; ++pass) {
            for (KivImage* d : w->drops) {
                const engine::Vec2 at = refAt(d);
                moveTo(at.x, at.y);
            }
        }
        lift(150, 900);
    };
    dryAll();
    for (KivImage* d : w->drops) EXPECT_TRUE(d->fetchHidden());
    run(1.1f);
    EXPECT_EQ(w->drops_star_given, 1);
    EXPECT_EQ(effectsPlayed("Goggles Change.m4a"), 1u);
    run(2.0f);
    EXPECT_EQ(effectsPlayed("Goggles Change.m4a"), 1u);

    showerAt(640, 560, 1);  // wet again
    lift(640, 560);
    run(0.5f);
    EXPECT_EQ(w->drops_star_given, 0);
    for (KivImage* d : w->drops) EXPECT_FALSE(d->fetchHidden());
    dryAll();
    run(1.1f);
    EXPECT_EQ(w->drops_star_given, 1);
    EXPECT_EQ(effectsPlayed("Goggles Change.m4a"), 2u);
}

TEST_F(Washing, TheTowelRubsOnlyOnTheBodyAndStopsWhenLifted) {
    HelloWorld* w = openUndressed();
    pick(kIconX, kTowelY);
    moveTo(150, 900);
    EXPECT_FALSE(playing("towel rub.m4a"));
    moveTo(450, 400);
    EXPECT_TRUE(playing("towel rub.m4a"));
    EXPECT_TRUE(near(w->towel->position(), w->touch_point));
    lift(450, 400);
    EXPECT_FALSE(playing("towel rub.m4a"));
    EXPECT_TRUE(w->towel->fetchHidden());
    EXPECT_TRUE(loopsStillOn().empty());
}

TEST_F(Washing, GoingToTheBackgroundMidDragPutsTheToolAwayAndStopsItsLoop) {
    HelloWorld* w = openUndressed();
    pick(kIconX, kSoapY);
    stroke(380, 300, 520, 650, 0.3f);
    ASSERT_TRUE(playing("Bubbles.mp3"));
    director().queueTouchesCancel({kFinger}, inView(520, 650));
    step();
    EXPECT_FALSE(playing("Bubbles.mp3"));
    EXPECT_TRUE(w->soap->fetchHidden());
    EXPECT_EQ(w->active_tool, HelloWorld::NoTool);
    EXPECT_TRUE(loopsStillOn().empty());
}

}  // namespace
