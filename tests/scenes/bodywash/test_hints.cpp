// The first-use hints of the tools and the arrow that follows the picks.
#include <algorithm>

#include "bodywash_fixture.h"

namespace {

using bodywash_test::BodyWashTest;
using screen_test::near;

class ToolHints : public BodyWashTest {
protected:
    void undressed() {
        open();
        breakAndReveal();
        dragShirtToBasket();
        dragTrousersToBasket();
        run(1.0f);
        trace_.clear();
    }
    static constexpr float kIconY[] = {870, 720, 570, 420, 270, 120};
    // Picks tool icon i (0 shorts ... 5 shampoo) and keeps the finger down.
    void pick(int i) {
        down(80, kIconY[i]);
        step();
    }
    // Lifts the finger. The tool's own release puts it down (active_tool 0);
    // that is the tools' part of the scene, so it is done here as well.
    void release(int i) {
        up(80, kIconY[i]);
        step();
        wash_->active_tool = HelloWorld::NoTool;
    }
};

TEST_F(ToolHints, TheFirstPickShowsTheToolsHintAndVoice) {
    struct Case {
        int icon;
        int hint;           // task hint shown, 0 none
        const char* voice;  // first-use voice, or null
        bool quietFirst;    // every other effect stopped first
        float arrowX, arrowY;  // 0: the arrow left alone
    } cases[] = {
        {0, 0, nullptr, false, 0, 0},           // shorts
        {1, 7, "Rub It.m4a", true, 0, 0},       // towel
        {2, 3, "Clean your Hair.m4a", true, 630, 850},  // comb
        {3, 0, nullptr, false, 630, 350},       // soap
        {4, 4, nullptr, false, 570, 600},       // toothbrush
        {5, 5, nullptr, false, 630, 750},       // shampoo
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.icon);
        undressed();
        pick(c.icon);
        EXPECT_EQ(wash_->active_tool, c.icon + HelloWorld::ShortsTool);
        EXPECT_EQ(wash_->tool_hint_shown, 1);
        for (int h = 1; h <= HelloWorld::kTaskHints; ++h) {
            if (h == 2) continue;  // the thorn hint shrinks at every pick
            EXPECT_EQ(wash_->task_hints[h - 1]->fetchScale() > 0, h == c.hint) << "hint " << h;
        }
        if (c.voice) {
            EXPECT_EQ(effectsPlayed(c.voice), 1u);
        }
        EXPECT_EQ(traceIndex("sound-stop-all ") >= 0, c.quietFirst);
        if (c.arrowX > 0) {
            EXPECT_FALSE(wash_->arrow->fetchHidden());
            EXPECT_NEAR(refOf(wash_->arrow->position()).y, c.arrowY, 0.01);
            EXPECT_NEAR(refOf(wash_->arrow->position()).x, c.arrowX, 25);
        }
        // The shampoo's first use starts its spray loop, which ends with the touch.
        EXPECT_EQ(wash_->spray_sound.playing, c.icon == 5 ? 1 : 0);
        release(c.icon);
        EXPECT_EQ(wash_->spray_sound.playing, 0);
        director().reset();
    }
}

TEST_F(ToolHints, AfterTheSoapTheNextToolShowsNoHintUntilAReleaseClearsIt) {
    undressed();
    pick(3);  // soap: takes the first-use turn, shows nothing
    release(3);
    EXPECT_EQ(wash_->tool_hint_shown, 1);
    run(1.0f);
    trace_.clear();
    pick(1);  // towel: no hint, no voice
    EXPECT_FLOAT_EQ(wash_->task_hints[6]->fetchScale(), 0);
    EXPECT_EQ(effectsPlayed("Rub It.m4a"), 0u);
    release(1);
    // The towel's release clears the flag 0.2 s later.
    EXPECT_TRUE(scheduled(&HelloWorld::hint_end));
    run(0.25f);
    EXPECT_EQ(wash_->tool_hint_shown, 0);
    run(0.5f);  // free play again, 0.7 s after the pick
    pick(1);
    EXPECT_GT(wash_->task_hints[6]->fetchScale(), 0);
    EXPECT_EQ(effectsPlayed("Rub It.m4a"), 1u);
}

TEST_F(ToolHints, AReleaseBringsTheThornHintBackWhileFewThornsFell) {
    struct Case {
        int dropped;
        bool shownAgain;
    } cases[] = {{0, true}, {8, true}, {9, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dropped);
        undressed();
        run(0.5f);
        pick(4);  // the toothbrush hides the thorn hint
        run(0.2f);
        ASSERT_FLOAT_EQ(wash_->task_hints[1]->fetchScale(), 0);
        wash_->thorns_dropped = c.dropped;
        release(4);
        EXPECT_EQ(wash_->task_hints[1]->fetchScale() > 0, c.shownAgain);
        EXPECT_EQ(wash_->tool_hint_shown, 0);  // the toothbrush clears it at once
        director().reset();
    }
}

// A hint let go of while its jelly still grows it (a tool picked and dropped at
// once, the clothes in the basket before their hint is up) goes for good: the
// hide stops the grow-in, which would otherwise bring it back to full size.
TEST_F(ToolHints, AHintLetGoOfWhileItGrowsGoesForGood) {
    struct Case {
        const char* tool;
        float x, y;  // the icon or the shower handle
        int hint;
    } cases[] = {
        {"towel", 80, kIconY[1], 7},     {"comb", 80, kIconY[2], 3},      {"toothbrush", 80, kIconY[4], 4},
        {"shampoo", 80, kIconY[5], 5},  {"shower", 670, 810, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        undressed();
        KivImage* hint = wash_->task_hints[c.hint - 1];
        down(c.x, c.y);
        step();
        ASSERT_GT(hint->fetchScale(), 0) << "the first use shows the hint";
        up(c.x, c.y);
        step();
        run(1.5f);  // longer than any grow-in
        EXPECT_FLOAT_EQ(hint->fetchScale(), 0);
        EXPECT_EQ(hint->numberOfRunningActions(), 0u);
        director().reset();
    }
}

TEST_F(ToolHints, TheUndressHintGoesForGoodWhenTheClothesAreInTheBasketBeforeItIsUp) {
    open();
    breakObstacle();
    KivImage* hint = wash_->task_hints[0];
    for (int i = 0; i < 60 * 10 && hint->fetchScale() == 0; ++i) step();
    ASSERT_GT(hint->fetchScale(), 0) << "the undress hint came";
    dragShirtToBasket();
    dragTrousersToBasket();
    ASSERT_EQ(wash_->clothes_done, 1);
    ASSERT_GT(hint->numberOfRunningActions(), 0u) << "the clothes went while the hint still grew";
    run(1.5f);
    EXPECT_FLOAT_EQ(hint->fetchScale(), 0);
}

// The undress hint shows the kid's own shirt, fitted into the place its picture leaves.
TEST_F(ToolHints, TheUndressHintShowsTheKidsOwnShirt) {
    const char* shirts[] = {"Dress_shirt_4.png", "Dress_shirt_9.png", "Dress_shirt_5.png", "Dress_shirt_2.png"};
    for (int kid = 1; kid <= 4; ++kid) {
        SCOPED_TRACE(kid);
        open(kid);
        KivImage* hint = wash_->task_hints[0];
        ASSERT_EQ(hint->children().size(), 1u);
        auto* shirt = static_cast<KivImage*>(hint->children()[0]);
        EXPECT_EQ(pictureOf(shirt), shirts[kid - 1]);
        EXPECT_EQ(pictureOf(shirt), pictureOf(wash_->shirt));
        // Centred 40 pixels from the hint's left and 44 from its top, at most 64 pixels.
        EXPECT_NEAR(shirt->fetchPosition().x, 40, 0.01);
        EXPECT_NEAR(shirt->fetchPosition().y, hint->fetchHeight() - 44, 0.01);
        EXPECT_NEAR(std::max(shirt->fetchWidth(), shirt->fetchHeight()) * shirt->fetchScale(), 64, 0.01);
        director().reset();
    }
}

}  // namespace
