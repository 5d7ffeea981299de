// The first-use hints of the tools and the arrow that follows the picks.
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

}  // namespace
