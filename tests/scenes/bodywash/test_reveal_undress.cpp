// The mud reveal after the break and the undressing into the basket.
#include "bodywash_fixture.h"

namespace {

using bodywash_test::BodyWashTest;
using screen_test::near;

class Reveal : public BodyWashTest {};

TEST_F(Reveal, TheTimelineFromTheBreakToTheUndressPrompt) {
    HelloWorld* wash = open(2, HelloWorld::IceMask);
    breakObstacle();  // T: the frame after the break (the finger lifted)
    trace_.clear();
    run(0.95f);
    EXPECT_FLOAT_EQ(wash->mud_splash->fetchScale(), 0);
    run(0.1f);  // T + 1: the splash grows, the plate leaves
    EXPECT_EQ(effectsPlayed("button.m4a"), 1u);
    EXPECT_GE(traceIndex("sound-stop-all "), 0);
    EXPECT_GT(wash->mud_splash->fetchRunAction(), 0u);
    EXPECT_GT(wash->hammer_plate->fetchRunAction(), 0u);
    run(0.35f);
    for (int i = 0; i < wash->pieceCount(); ++i) EXPECT_TRUE(wash->obstacle_pieces[i]->fetchHidden());
    run(0.9f);  // the splash has settled over the whole window, the kid still clean
    EXPECT_NEAR(wash->mud_splash->fetchScale(), kS, 1e-3);
    EXPECT_TRUE(wash->germs[0]->fetchHidden());
    EXPECT_EQ(effectsPlayed("I am so Dirty.m4a"), 0u);
    run(0.2f);  // T + 2.5: the dirt shows and the splash slides away
    EXPECT_EQ(effectsPlayed("I am so Dirty.m4a"), 1u);
    for (KivImage* n : {wash->shirt_mud, wash->trousers_mud, wash->body_mud, wash->lower_mud, wash->shower_body,
                        wash->germs[13], wash->lice[3], wash->leaves[6], wash->thorns[9], wash->thorn_skins[0]})
        EXPECT_FALSE(n->fetchHidden());
    run(0.5f);  // T + 3: the obstacle hint shrinks away
    run(0.35f);
    EXPECT_FLOAT_EQ(wash->obstacle_hints[2]->fetchScale(), 0);
    EXPECT_EQ(wash->clothes_enabled, 0);
    EXPECT_FLOAT_EQ(wash->tool_icons[0]->fetchAlpha(), 100);
    run(1.2f);  // T + 4.5: the clothes may come off
    EXPECT_EQ(wash->clothes_enabled, 1);
    EXPECT_EQ(effectsPlayed("Plate coming.m4a"), 1u);
    for (KivImage* icon : wash->tool_icons) EXPECT_FLOAT_EQ(icon->fetchAlpha(), 255);
    EXPECT_FALSE(wash->arrow->fetchHidden());
    EXPECT_EQ(effectsPlayed("Remove The Clothes Please.m4a"), 0u);
    run(1.0f);  // T + 5.5: the undress hint and voice
    EXPECT_EQ(effectsPlayed("Remove The Clothes Please.m4a"), 1u);
    EXPECT_GT(wash->task_hints[0]->fetchScale(), 0);
    EXPECT_TRUE(scheduled(&HelloWorld::remove_sound));
    run(1.0f);
    // The basket, the shower and the splash have arrived where they go.
    EXPECT_TRUE(near(wash->basket_front->position(), ref(630, 100)));
    EXPECT_TRUE(near(wash->shower_body->position(), ref(580, 910)));
    EXPECT_NEAR(refOf(wash->arrow->position()).y, 350, 0.01);
    EXPECT_EQ(wash->basket_back->zOrder(), 1);
    run(1.0f);
    EXPECT_TRUE(near(wash->mud_splash->position(), ref(455, -1500)));
    EXPECT_FLOAT_EQ(wash->mud_splash->fetchScaleY(), 2 * kSy);
    // T + 4.5 + 0.9: the kid is glad (a look plays, then the rest look).
    EXPECT_EQ(traced("particle smoke_particle.plist").size(), 0u);  // only at the break
}

class Undress : public BodyWashTest {};

TEST_F(Undress, ThePieceUnderTheFingerGoesAndTheTrousersWinWhereBothAre) {
    struct Case {
        float x, y;
        int tool;
    } cases[] = {
        {448, 500, HelloWorld::ShirtTool},
        {448, 200, HelloWorld::TrousersTool},
        {448, 330, HelloWorld::TrousersTool},  // inside both boxes
        {150, 700, HelloWorld::NoTool},
    };
    open();
    breakAndReveal();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        down(c.x, c.y);
        step();
        EXPECT_EQ(wash_->active_tool, c.tool);
        if (c.tool == HelloWorld::TrousersTool) {
            EXPECT_EQ(wash_->trousers->zOrder(), 1);
            EXPECT_EQ(wash_->basket_front->zOrder(), 2);
            EXPECT_EQ(wash_->basket_back->zOrder(), 0);
        }
        up(c.x, c.y);
        step();
        EXPECT_EQ(wash_->active_tool, HelloWorld::NoTool);
    }
}

TEST_F(Undress, BeforeTheRevealTheClothesStayPut) {
    open();
    breakObstacle();
    run(3.0f);  // the clothes are shown but not yet removable
    down(448, 500);
    step();
    EXPECT_EQ(wash_->active_tool, HelloWorld::NoTool);
    up(448, 500);
    step();
}

TEST_F(Undress, APieceDroppedBesideTheBasketSpringsBack) {
    open(3);
    breakAndReveal();
    down(448, 500);
    step();
    holdAt(448, 700, 0.2f);  // the shirt follows the finger, its mud with it
    EXPECT_TRUE(near(wash_->shirt->position(), ref(448, 700)));
    EXPECT_TRUE(near(wash_->shirt_mud->position(), ref(448, 700)));
    EXPECT_TRUE(wash_->arrow->fetchHidden());
    up(448, 700);
    step();
    EXPECT_EQ(wash_->shirt_removed, 0);
    EXPECT_TRUE(near(wash_->shirt->position(), ref(448, 440)));
    EXPECT_TRUE(near(wash_->shirt_mud->position(), ref(448, 440)));
    // The arrow shows again while clothes remain.
    EXPECT_FALSE(wash_->arrow->fetchHidden());
    // Over the basket it drops in and stays there.
    dragShirtToBasket();
    EXPECT_EQ(wash_->shirt_removed, 1);
    EXPECT_TRUE(near(wash_->shirt->position(), ref(602, 170)));
    EXPECT_TRUE(near(wash_->trousers->position(), ref(448, 230)));
}

TEST_F(Undress, TheVoiceRepeatsUntilBothAreGoneThenThanksOnce) {
    open();
    breakAndReveal();
    run(0.3f);  // past T + 5.5
    trace_.clear();
    dragShirtToBasket();
    run(10.0f);
    // Only the shirt gone: the prompt goes on every 5 s.
    EXPECT_EQ(effectsPlayed("Remove The Clothes Please.m4a"), 2u);
    EXPECT_EQ(wash_->clothes_done, 0);
    dragTrousersToBasket();
    EXPECT_EQ(wash_->clothes_done, 1);
    EXPECT_EQ(effectsPlayed("Thank you.m4a"), 1u);
    EXPECT_FALSE(scheduled(&HelloWorld::remove_sound));
    EXPECT_TRUE(scheduled(&HelloWorld::thorn_effect));
    EXPECT_TRUE(wash_->arrow->fetchHidden());
    run(0.5f);
    EXPECT_EQ(wash_->hint_step, 4);
    EXPECT_GT(wash_->task_hints[1]->fetchScale(), 0);  // the thorn hint
    EXPECT_FLOAT_EQ(wash_->task_hints[0]->fetchScale(), 0);
    run(1.0f);
    // The basket leaves with both pieces.
    EXPECT_TRUE(near(wash_->basket_front->position(), ref(1010, 100)));
    EXPECT_TRUE(near(wash_->trousers_mud->position(), ref(1010, 170)));
    // Later touches thank no more and prompt no more.
    const std::size_t prompts = effectsPlayed("Remove The Clothes Please.m4a");
    tap(150, 700);
    run(11.0f);
    EXPECT_EQ(effectsPlayed("Thank you.m4a"), 1u);
    EXPECT_EQ(effectsPlayed("Remove The Clothes Please.m4a"), prompts);
}

TEST_F(Undress, ClothesOffBeforeThePromptKeepItFromStarting) {
    // The clothes can go from T + 4.5; the prompt of T + 5.5 then stays quiet
    // instead of repeating for the rest of the visit.
    open();
    breakObstacle();
    run(4.6f);
    ASSERT_EQ(wash_->clothes_enabled, 1);
    dragShirtToBasket();
    dragTrousersToBasket();
    ASSERT_EQ(wash_->clothes_done, 1);
    trace_.clear();
    run(12.0f);
    EXPECT_EQ(effectsPlayed("Remove The Clothes Please.m4a"), 0u);
    EXPECT_FALSE(scheduled(&HelloWorld::remove_sound));
    EXPECT_FLOAT_EQ(wash_->task_hints[0]->fetchScale(), 0);
}

}  // namespace
