// The body-wash scene as built: per-kid and per-obstacle variants, the nodes
// and their places, the slide-in and the timers the build starts.
#include <string>

#include "bodywash_fixture.h"
#include "kit/KivParticle.h"
#include "kit/KivLayer.h"

namespace {

using bodywash_test::BodyWashTest;
using screen_test::near;

// Adds nothing to BodyWashTest but a suite name of its own. Expected places are written in
// reference coordinates: ref() turns them into scene positions for comparing, and refOf() goes the
// other way where a range is checked.
class SetUp : public BodyWashTest {};

// Opens the scene once per kid and checks what depends on the kid (pictures, hat place, body)
// beside what must not: the shirt and trousers hang at the same spot for all four, so the drag
// tests can grab them at fixed points.
TEST_F(SetUp, EachKidWearsItsOwnClothesAndHatPlace) {
    struct Case {
        int kid;
        const char* shirt;
        const char* trousers;
        float hatX, hatY;
    } cases[] = {
        {1, "Dress_shirt_4.png", "Char_1_pant.png", 440, 760},
        {2, "Dress_shirt_9.png", "Dress_pent_7.png", 440, 780},
        {3, "Dress_shirt_5.png", "Dress_pent_10.png", 445, 785},
        {4, "Dress_shirt_2.png", "Dress_pent_2.png", 440, 780},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kid);
        HelloWorld* wash = open(c.kid);
        ASSERT_NE(wash, nullptr);
        EXPECT_EQ(wash->kid, c.kid);
        EXPECT_EQ(pictureOf(wash->shirt), c.shirt);
        EXPECT_EQ(pictureOf(wash->trousers), c.trousers);
        EXPECT_TRUE(near(wash->shirt->position(), ref(448, 440)));
        EXPECT_TRUE(near(wash->trousers->position(), ref(448, 230)));
        EXPECT_EQ(wash->shirt->zOrder(), 1);
        EXPECT_FALSE(wash->shirt->fetchHidden());
        // The mud lies over the shirt from the start but stays hidden until the reveal after the
        // break.
        EXPECT_TRUE(wash->shirt_mud->fetchHidden());
        // The hat is a child of the face layer, so the position below is relative to that layer
        // and not to the scene.
        EXPECT_EQ(wash->hat->parent(), wash->face_layer);
        EXPECT_TRUE(near(wash->hat->position(), ref(c.hatX, c.hatY)));
        EXPECT_TRUE(wash->hat->fetchHidden());
        // The kid's own body from the face rig, under the face layer.
        EXPECT_EQ(pictureOf(wash->faceRig().body()), "Char" + std::to_string(c.kid) + "_Body.png");
        // Ends this kid's scene so that the next open() starts from nothing; wash is not used past
        // this point.
        director().reset();
    }
}

// Each row is one obstacle kind. The checks fall in two parts: the nodes as built, before any time
// passes, then the voice and the hint that the timers bring.
TEST_F(SetUp, EachObstacleHasItsPiecesVoiceHintAndArrow) {
    struct Case {
        int kind;
        const char* front;
        float frontY;
        const char* firstPiece;
        float pieceX, pieceY;
        int pieces;
        bool backPart;
        const char* voice;
        int hint;
        float arrowY;
    } cases[] = {
        {1, "bar_full.png", 360, "bar_1.png", 380, 207, 7, true, "I am Stuck Here Please Get me Out.m4a", 1, 450},
        {2, "brick_Full.png", 360, "brick_1.png", 340, 205, 6, false, "I am Stuck Here Please Get me Out.m4a", 2, 450},
        {3, "iceb_full.png", 360, "iceb_1.png", 321, 221, 6, false, "AAh its Freezing Please Break it fast.m4a", 3,
         450},
        {4, "icef_Face.png", 720, "icef_1.png", 350, 660, 7, false, "AAh its Freezing Please Break it fast.m4a", 3,
         730},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        HelloWorld* wash = open(1, c.kind);
        // Stops here if another obstacle was built, since the rest of the row would then compare
        // the wrong nodes.
        ASSERT_EQ(wash->obstacle_kind, c.kind);
        EXPECT_EQ(pictureOf(wash->obstacle_front), c.front);
        EXPECT_TRUE(near(wash->obstacle_front->position(), ref(448, c.frontY)));
        EXPECT_EQ(wash->obstacle_front->zOrder(), 5);
        EXPECT_EQ(wash->pieceCount(), c.pieces);
        // Slots past the kind's own count must stay null. The brick wall has 6 pieces, so indexes
        // 0 to 5 are set and the rest up to kMaxPieces are empty.
        for (int i = 0; i < HelloWorld::kMaxPieces; ++i) {
            EXPECT_EQ(wash->obstacle_pieces[i] != nullptr, i < c.pieces) << i;
            if (i < c.pieces) {
                EXPECT_TRUE(wash->obstacle_pieces[i]->fetchHidden());
                EXPECT_EQ(wash->obstacle_pieces[i]->zOrder(), 5);
            }
        }
        EXPECT_EQ(pictureOf(wash->obstacle_pieces[0]), c.firstPiece);
        EXPECT_TRUE(near(wash->obstacle_pieces[0]->position(), ref(c.pieceX, c.pieceY)));
        EXPECT_EQ(wash->obstacle_back != nullptr, c.backPart);
        // The arrow gets a wide tolerance, 20 reference units scaled by kSx plus 0.01 for
        // rounding, where the other nodes must match closely.
        EXPECT_TRUE(near(wash->arrow->position(), ref(630, c.arrowY), 20 * kSx + 0.01f));
        EXPECT_FLOAT_EQ(wash->arrow->fetchRotation(), 90);
        // Cleared so that the count below covers only voices played during the run.
        trace_.clear();
        run(0.55f);  // the slide-in and the opening voice
        EXPECT_EQ(effectsPlayed(c.voice), 1u);
        // 0.55 + 2.0 puts the clock at 2.55 s, just past the hint's start, so its scale has left
        // zero.
        run(2.0f);  // the obstacle hint at 2.5 s
        // Hints are numbered from 1 in the table and from 0 in the array. Exactly one may have
        // grown; kinds 3 and 4 share hint 3.
        for (int h = 1; h <= 3; ++h)
            EXPECT_EQ(wash->obstacle_hints[h - 1]->fetchScale() > 0, h == c.hint) << "hint " << h;
        director().reset();
    }
}

// Builds the same kid and obstacle twice and expects identical random places, then opens a third
// time to check that they keep to their ranges.
TEST_F(SetUp, TheSeedPicksTheObstacleAndTheRandomPlaces) {
    // Takes one random value per node, copied out before the reset because the nodes belong to the
    // scene.
    auto places = [this]() {
        std::vector<float> out;
        open(2, HelloWorld::IceBlock);
        for (KivImage* n : wash_->drops) out.push_back(n->fetchPositionX());
        for (KivImage* n : wash_->bubbles) out.push_back(n->fetchRotation());
        for (KivImage* n : wash_->tooth_foam) out.push_back(n->fetchPositionY());
        director().reset();
        return out;
    };
    const std::vector<float> first = places();
    // Compared exactly, without a tolerance: the same seed must repeat the same draws in the same
    // order, so an added or moved draw in only one of the builds would show here.
    EXPECT_EQ(places(), first);
    // Drop 1 and drops 2 to 7 within their ranges; 8 to 14 fixed.
    open(2, HelloWorld::IceBlock);
    const engine::Vec2 d1 = refOf(wash_->drops[0]->position());
    EXPECT_TRUE(d1.x >= 385 && d1.x <= 392 && d1.y >= 616 && d1.y <= 644);
    // Indexes 1 to 6 are drops 2 to 7, as the array counts from 0.
    for (int i = 1; i < 7; ++i) {
        const engine::Vec2 d = refOf(wash_->drops[i]->position());
        EXPECT_TRUE(d.x >= 400 && d.x <= 500 && d.y >= 366 && d.y <= 500) << i;
    }
    EXPECT_TRUE(near(wash_->drops[13]->position(), ref(298, 401)));
    for (KivImage* b : wash_->bubbles) {
        const engine::Vec2 p = refOf(b->position());
        EXPECT_TRUE(p.x >= 338 && p.x <= 568 && p.y >= 165 && p.y <= 750);
        // Bubbles are placed at build time but have no size until the soap passes over them.
        EXPECT_FLOAT_EQ(b->fetchScale(), 0);
    }
}

// Checks the resting state that later steps start from. Many nodes wait outside the window without
// being hidden, so a move alone brings them in. Settings and home share one spot, with settings on
// top and home hidden beneath.
TEST_F(SetUp, NodesStartWhereTheyWaitAndHowTheyAreDrawn) {
    HelloWorld* wash = open(1, HelloWorld::BrickWall);
    struct Case {
        const char* name;
        KivImage* node;
        float x, y;
        int z;
        bool hidden;
    } cases[] = {
        {"basket front", wash->basket_front, 1010, 100, 0, false},
        {"hammer plate", wash->hammer_plate, 630, -510, 6, false},
        {"hammer", wash->hammer, 605, -133, 6, true},
        {"glass", wash->water_glass, 605, -440, 1, false},
        {"broom", wash->broom, -634, 156, 1, false},
        {"dustpan", wash->dustpan, 1634, 156, 1, false},
        {"shower body", wash->shower_body, 1580, 910, 0, true},
        {"mud splash", wash->mud_splash, 455, 512, 11, false},
        {"spit", wash->spit, 448, 600, 2, false},
        {"settings", wash->settings_button, 710, 65, 12, false},
        {"home", wash->home_button, 710, 65, 11, true},
        {"leg care", wash->legcare_button, 710, 165, 11, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(near(c.node->position(), ref(c.x, c.y)));
        EXPECT_EQ(c.node->zOrder(), c.z);
        EXPECT_EQ(c.node->fetchHidden(), c.hidden);
    }
    // The splash is not hidden, yet at scale 0 nothing of it shows; the reveal grows it to kS.
    EXPECT_FLOAT_EQ(wash->mud_splash->fetchScale(), 0);
    EXPECT_FLOAT_EQ(wash->hammer->fetchRotation(), -60);
    EXPECT_FLOAT_EQ(wash->settings_button->fetchScaleX(), kS);
    EXPECT_EQ(pictureOf(wash->sound_button), "set_7.png");  // all_sound 3
    EXPECT_EQ(wash->spray_particles->file(), "1drug_spray_particle.plist");
    // The spray is loaded once with the scene and only made visible while the shampoo is in use.
    EXPECT_FALSE(wash->spray_particles->isVisible());
    EXPECT_EQ(traced("particle 1drug_spray_particle.plist").size(), 1u);
    // Thorns on the head hang from the face layer, with their skins outside the window.
    EXPECT_EQ(wash->thorns[0]->parent(), wash->face_layer);
    EXPECT_EQ(wash->thorns[5]->parent(), wash);
    EXPECT_TRUE(near(wash->thorn_skins[0]->position(), ref(1420, 495)));
    EXPECT_FLOAT_EQ(wash->thorns[3]->fetchScaleX(), 0.8f * kSx);
    // Leaves 2, 3, 4 and 7 lie under the face parts, 1, 5 and 6 over them.
    const auto& faceItems = wash->face_layer->children();
    // Gives a node's place in the face layer's child list, which stands for the drawing order: a
    // lower index is drawn earlier and so lies underneath.
    auto indexOf = [&](const engine::Node* n) { return std::find(faceItems.begin(), faceItems.end(), n) - faceItems.begin(); };
    const auto face = indexOf(wash->faceSprite());
    // Two leaves stand for each group: indexes 1 and 6 are leaves 2 and 7, indexes 0 and 5 are
    // leaves 1 and 6.
    EXPECT_LT(indexOf(wash->leaves[1]), face);
    EXPECT_LT(indexOf(wash->leaves[6]), face);
    EXPECT_GT(indexOf(wash->leaves[0]), face);
    EXPECT_GT(indexOf(wash->leaves[5]), face);
    // The wardrobes grow out of the window's centre.
    EXPECT_FLOAT_EQ(wash->shorts_wardrobe->fetchScale(), 0);
    // The width is the unscaled one, so it reads 160 even while the scale is 0.
    EXPECT_FLOAT_EQ(wash->shorts_wardrobe->fetchWidth(), 160);
    EXPECT_TRUE(near(wash->hat_tiles[0]->position(), ref(-190, 750)));
    EXPECT_TRUE(wash->hat_close->fetchHidden());
}

// Follows the opening in time: timers set and icons outside at 0 s, the slide started by 0.5 s,
// the icons landed by 2.1 s, and their pop-up over by 5.6 s.
TEST_F(SetUp, TheToolIconsSlideInHalfSeenAndTheHammerArrives) {
    HelloWorld* wash = open();
    for (KivImage* icon : wash->tool_icons) {
        EXPECT_FLOAT_EQ(icon->fetchAlpha(), 100);
        EXPECT_LT(icon->fetchPositionX(), 0);  // outside the left edge
    }
    EXPECT_TRUE(scheduled(&HelloWorld::entry_action));
    EXPECT_TRUE(scheduled(&HelloWorld::hint_effect));
    EXPECT_TRUE(scheduled(&HelloWorld::blinkingEyeExpression));
    run(0.5f);
    // The slide-in runs once, so its timer must be gone after firing.
    EXPECT_FALSE(scheduled(&HelloWorld::entry_action));
    // With the slide started by 0.5 s at the latest, the last icon lands by 2.0 s, and the clock
    // now stands at 2.1 s.
    run(1.6f);  // the last icon lands 1.5 s after the slide-in starts
    const float ends[] = {870, 720, 570, 420, 270, 120};
    for (int i = 0; i < HelloWorld::kToolIcons; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(near(wash->tool_icons[i]->position(), ref(80, ends[i])));
        // Landing does not brighten the icons: they stay at 100 until the clothes may come off,
        // when they go to 255.
        EXPECT_FLOAT_EQ(wash->tool_icons[i]->fetchAlpha(), 100);  // until button_enable
    }
    // Each pops up from nothing: the jelly (five steps of 0.1 to 1.1 s) ends at s.
    run(3.5f);
    for (KivImage* icon : wash->tool_icons) EXPECT_NEAR(icon->fetchScaleX(), kS, 1e-4);
    // The plate has risen from its waiting place at y = -510, bringing the hammer button within
    // reach.
    EXPECT_TRUE(near(wash->hammer_plate->position(), ref(630, 310)));
    EXPECT_TRUE(near(wash->hammer_button->position(), ref(605, 333)));
}

}  // namespace
