// The dress-up scene as built: strips and their tags, garments and their
// stacking, the settings menu, the tabs flying in.
#include <string>

#include "dressup_fixture.h"
#include "engine/menu.h"
#include "engine/texture.h"

namespace {

using dressup_test::DressUpTest;
using screen_test::near;

// The expected state of one category's garment before anything is put on. Positions are reference
// points, which the tests turn into scene positions with ref().
struct Garment {
    const char* picture;  // at the start
    // File name pattern for the strip's ten items; numbered() puts the item number in place of
    // "%d".
    const char* thumbnails;
    float x, y;
    int z;
};
// Indexed by category - 1, so the order of the rows must follow the category numbers: shirt 1,
// pants 2, socks 3, shoes 4, cap 5, goggles 6, locket 7.
const Garment kGarments[DressUp::kCategories] = {
    {"Dress_shirt_1.png", "Shirts_thumbs (%d).png", 408, 438, 4},
    {"Dress_pent_1.png", "Pants_thumbs (%d).png", 407, 226, 3},
    {"dress_shock_1.png", "Socks_thumbs (%d).png", 407, 105, 1},
    {"Dress_shoes_1.png", "Shoes_Thumbs (%d).png", 407, 87, 2},
    {"dress_cap_1.png", "Caps_Thumbs (%d).png", 407, 830, 5},
    {"Dress_goggle_1.png", "Goggles_Thumbs (%d).png", 402, 690, 6},
    {"Dress_locket_1.png", "Lockets_thumbs (%d).png", 407, 480, 7},
};

// Fills in the item number: "Socks_thumbs (%d).png" with 3 gives "Socks_thumbs (3).png". The
// pattern must contain "%d"; without it find() returns npos and replace() throws
// std::out_of_range.
std::string numbered(const char* pattern, int n) {
    std::string s = pattern;
    s.replace(s.find("%d"), 2, std::to_string(n));
    return s;
}

// The picture a strip button carries on top of its background.
std::string thumbnailOf(const KivButtonImage* button) {
    // The last child: the button's own pictures come first.
    if (button->children().empty()) return "";
    // The cast gives null when the last child is not a KivImage; the result is then "", so the
    // caller's comparison fails instead of the test crashing.
    auto* image = dynamic_cast<KivImage*>(button->children().back());
    return image && image->texture() ? image->texture()->name() : "";
}

TEST_F(DressUpTest, EveryStripHoldsTheSpacerTheRemoveButtonAndTenItemsWithTheirTags) {
    for (int c = 1; c <= DressUp::kCategories; ++c) {
        SCOPED_TRACE(c);
        KivScroll* strip = dress_->strip(c);
        ASSERT_NE(strip, nullptr);
        EXPECT_EQ(strip->fetchCount(), 12);
        EXPECT_EQ(strip->direction(), SlideVertical);
        // Waiting beyond the right edge: its column at 880 + 680 on the canvas.
        EXPECT_TRUE(near(stripAt(c), engine::Vec2(880, 100), 0.05f));
        // The strip is raised to 4 only when its tab is tapped.
        EXPECT_EQ(strip->zOrder(), 0);

        const auto& items = strip->menu()->children();
        // An ASSERT, because the lines below index up to items[11].
        ASSERT_EQ(items.size(), 12u);
        EXPECT_EQ(items[0]->tag(), 1100);
        // The remove buttons run from 1500 for the shirts to 1506 for the lockets, clear of the
        // spacer's 1100 and the items' tags.
        EXPECT_EQ(items[1]->tag(), 1499 + c);
        EXPECT_EQ(thumbnailOf(dress_->stripButton(c, 1)), "Character_Makeup_Thumb_Lips0.png");
        for (int n = 1; n <= 10; ++n) {
            // Each category owns a block of ten tags: category 2, item 7 is 1000 + 10 + 7 = 1017,
            // and the last, category 7, item 10, is 1070. The items start at index 2, after the
            // spacer and the remove button.
            EXPECT_EQ(items[n + 1]->tag(), 1000 + 10 * (c - 1) + n);
            EXPECT_EQ(items[n + 1], dress_->stripButton(c, n + 1));
            EXPECT_EQ(thumbnailOf(dress_->stripButton(c, n + 1)), numbered(kGarments[c - 1].thumbnails, n));
        }
        // Top to bottom: spacer, remove, items 1 to 10.
        for (std::size_t i = 1; i < items.size(); ++i) EXPECT_LT(items[i]->position().y, items[i - 1]->position().y);
    }
}

TEST_F(DressUpTest, StripButtonsEndTheirStartUpPulseAtTheUniformScale) {
    KivButtonImage* spacer = dress_->stripButton(3, 0);
    EXPECT_FLOAT_EQ(spacer->scaleX(), 1.0f);  // made unscaled
    // Half a second lets the pulse finish; the scales are compared exactly, not within a
    // tolerance.
    run(0.5f);
    for (int c = 1; c <= DressUp::kCategories; ++c) {
        for (int i = 0; i < DressUp::kStripButtons; ++i) {
            EXPECT_FLOAT_EQ(dress_->stripButton(c, i)->scaleX(), kS);
            EXPECT_FLOAT_EQ(dress_->stripButton(c, i)->scaleY(), kS);
        }
    }
}

TEST_F(DressUpTest, GarmentsWaitHiddenAtTheirPlacesWithTheirStacking) {
    struct Kid {
        int kid;
        // Only the socks move with the kid: kid 3 wears them at x 410 instead of the table's 407.
        float socksX;
    } kids[] = {{1, 407}, {2, 407}, {3, 410}, {4, 407}};
    for (const Kid& k : kids) {
        SCOPED_TRACE(k.kid);
        open(k.kid);
        EXPECT_EQ(dress_->kid(), k.kid);
        for (int c = 1; c <= DressUp::kCategories; ++c) {
            const Garment& g = kGarments[c - 1];
            KivImage* garment = dress_->garment(c);
            EXPECT_EQ(pictureOf(garment), g.picture);
            EXPECT_TRUE(near(garment->position(), ref(c == 3 ? k.socksX : g.x, g.y)));
            EXPECT_EQ(garment->zOrder(), g.z);
            EXPECT_FALSE(garment->isVisible());
            // Garments are stretched per axis, kSx across and kSy up, unlike the buttons, which
            // use the one factor kS.
            EXPECT_FLOAT_EQ(garment->scaleX(), kSx);
            EXPECT_FLOAT_EQ(garment->scaleY(), kSy);
        }
    }
    // Socks under shoes under pants under the shirt; cap, goggles, locket on top.
    const int order[] = {3, 4, 2, 1, 5, 6, 7};
    // Along this order the z values run from 1 to 7. Each neighbouring pair must rise strictly,
    // since equal values would leave the stacking to the order of adding.
    for (int i = 1; i < 7; ++i) EXPECT_LT(dress_->garment(order[i - 1])->zOrder(), dress_->garment(order[i])->zOrder());
    EXPECT_EQ(dress_->currentCategory(), -1);
}

TEST_F(DressUpTest, TheSoundImageShowsTheSoundSwitch) {
    struct Case {
        int allSound;
        const char* picture;
    } cases[] = {{0, "set_6.png"}, {1, "set_7.png"}, {3, "set_7.png"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.allSound);
        // Set before open(), so that the new scene is built with this value. Both 1 and 3 show
        // set_7.png; only 0 gives the other picture.
        all_sound = c.allSound;
        open(1);
        EXPECT_EQ(pictureOf(dress_->soundButton()), c.picture);
    }
}

TEST_F(DressUpTest, TheSettingsWaitHiddenAtTheGearAndThePaintButtonStandsAbove) {
    for (KivImage* image : {dress_->homeButton(), dress_->kidsButton(), dress_->backButton(), dress_->soundButton()}) {
        EXPECT_FALSE(image->isVisible());
        EXPECT_TRUE(near(image->position(), ref(220, 65)));
        EXPECT_FLOAT_EQ(image->scaleX(), kS);
        EXPECT_EQ(image->zOrder(), 100);
    }
    EXPECT_TRUE(dress_->gear()->isVisible());
    EXPECT_EQ(pictureOf(dress_->gear()), "set_0.png");
    EXPECT_TRUE(near(dress_->paintMenu()->position(), ref(580, 850)));
    EXPECT_EQ(dress_->paintMenu()->zOrder(), 50);
}

TEST_F(DressUpTest, TabsFlyInFromTheLeftAndGrowFromNothing) {
    struct Tab {
        float startY, restY;
    } tabs[] = {{880, 870}, {760, 740}, {640, 610}, {520, 480}, {400, 350}, {280, 220}, {160, 90}};
    // Each tab also drops a little on its way in: tab 1 from 880 to 870, tab 7 from 160 to 90.
    for (int c = 1; c <= 7; ++c) EXPECT_TRUE(near(dress_->tab(c)->position(), ref(-80, tabs[c - 1].startY)));
    run(0.55f);
    // The slowest wobble (1.3 s a step) has hardly begun.
    EXPECT_LT(dress_->tab(7)->scaleX(), 0.3f * kS);
    // Long enough for the slowest tab to finish, so its scale can be compared exactly.
    run(7.0f);
    for (int c = 1; c <= 7; ++c) {
        SCOPED_TRACE(c);
        EXPECT_TRUE(near(dress_->tab(c)->position(), ref(80, tabs[c - 1].restY)));
        EXPECT_FLOAT_EQ(dress_->tab(c)->scaleX(), kS);
    }
}

TEST_F(DressUpTest, TheSceneTellsTheHostAndSendsItsScreenName) {
    // Drops the calls noted for the scene the fixture already opened; the comparison below is of
    // the whole list, in order.
    calls_.clear();
    open(2);
    // The hit itself is tested with every screen; here: the name.
    EXPECT_EQ(hostMethods(), (std::vector<std::string>{"hideMore", "mainScreenFalse"}));
}

}  // namespace
