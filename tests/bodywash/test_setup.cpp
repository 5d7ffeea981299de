// The body-wash scene as built: per-kid and per-obstacle variants, the nodes
// and their places, and the timers the build starts.
#include <string>

#include "bodywash_fixture.h"
#include "kit/KivImage.h"

namespace {

using bodywash_test::BodyWashTest;
using screen_test::near;

class SetUp : public BodyWashTest {};

TEST_F(SetUp, EachKidWearsItsOwnClothesAndHatPlace) {
    struct Case {
        int kid;
        const char* shirt;
        const char* trousers;
        // Reference-canvas coordinates; ref() converts them before they are compared with the
        // hat's position.
        float hatX, hatY;
    } cases[] = {
        {1, "Dress_shirt_4.png", "Char_1_pant.png", 440, 760},
        {2, "Dress_shirt_9.png", "Dress_pent_7.png", 440, 780},
        {3, "Dress_shirt_5.png", "Dress_pent_10.png", 445, 785},
        {4, "Dress_shirt_2.png", "Dress_pent_2.png", 440, 780},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kid);
        // Only the kid varies between passes: open() reseeds the shared random source with the
        // same default seed each time, so the build starts from identical draws.
        HelloWorld* wash = open(c.kid);
        // A null scene ends the whole test here, since the checks below dereference it.
        ASSERT_NE(wash, nullptr);
        EXPECT_EQ(wash->kid, c.kid);
        EXPECT_EQ(pictureOf(wash->shirt), c.shirt);
        EXPECT_EQ(pictureOf(wash->trousers), c.trousers);
        EXPECT_TRUE(near(wash->hat->position(), ref(c.hatX, c.hatY)));
        EXPECT_TRUE(wash->hat->fetchHidden());
        EXPECT_EQ(wash->shirt->zOrder(), 1);
        // Every pass builds its own scene, so wash is not used past this point.
        director().reset();
    }
}

}  // namespace
