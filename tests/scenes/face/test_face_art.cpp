// The generated face pictures as the looks show them: open eyes at rest, shut
// lids that hide the eye where the looks put them, distinct mouths and
// brows, and a back piece that draws nothing of the kid on the wall.
#include <cmath>
#include <string>
#include <vector>

#include "engine/image.h"
#include "face_fixture.h"

namespace face_test {
namespace {

class FaceArt : public FaceTest {
protected:
    static engine::Image picture(const std::string& name) {
        engine::Image image;
        EXPECT_TRUE(image.loadPng(std::string(GRUBBINS_ASSETS_DIR) + "/" + name)) << name;
        return image;
    }
    // Opacity of the picture, shown centred at `at` with scale (sx, sy), under the window point q.
    static int alphaAt(const engine::Image& image, engine::Vec2 at, float sx, float sy, engine::Vec2 q) {
        const int px = static_cast<int>(std::floor((q.x - at.x) / sx + image.width() / 2.0f));
        const int up = static_cast<int>(std::floor((q.y - at.y) / sy + image.height() / 2.0f));
        if (px < 0 || up < 0 || px >= image.width() || up >= image.height()) return 0;
        return image.data()[(static_cast<std::size_t>(image.height() - 1 - up) * image.width() + px) * 4 + 3];
    }
    // Points over a disc of the given radii (window points) round its centre.
    static std::vector<engine::Vec2> disc(engine::Vec2 centre, float rx, float ry) {
        std::vector<engine::Vec2> out = {centre};
        for (int deg = 0; deg < 360; deg += 30) {
            const float a = static_cast<float>(deg) * 3.14159265f / 180;
            out.push_back(centre + engine::Vec2(rx * std::cos(a), ry * std::sin(a)));
        }
        return out;
    }
    static std::size_t differing(const engine::Image& a, const engine::Image& b) {
        if (a.width() != b.width() || a.height() != b.height()) return static_cast<std::size_t>(-1);
        std::size_t n = 0;
        for (std::size_t i = 0; i < a.pixels().size(); i += 4) {
            for (std::size_t c = 0; c < 4; ++c) {
                if (std::abs(a.pixels()[i + c] - b.pixels()[i + c]) > 16) {
                    ++n;
                    break;
                }
            }
        }
        return n;
    }
};

// A shut lid where a look puts it (window points from its anchor), over the eye it must hide.
struct ShutLid {
    const char* look;
    char side;
    int frame;
    engine::Vec2 helloWorld, others;  // the lid's offset in the body wash, and elsewhere
};

TEST_F(FaceArt, ShutLidsHideTheWholeEyeWhereTheLooksShowThem) {
    const ShutLid cases[] = {
        {"blink", 'L', 10, {0, 0}, {0, 0}},
        {"blink", 'R', 10, {0, 0}, {0, 0}},
        {"flinch", 'L', 15, {0, -2}, {0, -2}},
        {"flinch", 'R', 13, {0, -2}, {0, -2}},
        {"right-hand eye shut", 'R', 15, {0, -10}, {0, -2}},
        {"left-hand eye shut", 'L', 15, {0, -10}, {0, -10}},
    };
    for (Variant v : kVariants) {
        for (int kid = 1; kid <= 4; ++kid) {
            const FaceRig& f = show(v, kid)->face_;
            for (const ShutLid& c : cases) {
                SCOPED_TRACE(std::string(nameOf(v)) + " kid " + std::to_string(kid) + " " + c.look);
                const bool left = c.side == 'L';
                const std::string name = "char" + std::to_string(kid) + "_eyeani_" + c.side + "_" +
                                         std::to_string(c.frame) + ".png";
                const engine::Image lid = picture(name);
                const engine::Vec2 at =
                    f.anchor(left ? Part::EyelidL : Part::EyelidR) + (v == Variant::HelloWorld ? c.helloWorld : c.others);
                // The eyeball stays on its anchor at scale s (34 x 34 pixels); the blink
                // also keeps the eye white (76 x 64 pixels) in place.
                std::vector<engine::Vec2> eye = disc(f.anchor(left ? Part::EyeballL : Part::EyeballR), 16 * f.s(), 16 * f.s());
                if (c.frame == 10) {
                    const std::vector<engine::Vec2> white =
                        disc(f.anchor(left ? Part::EyeWhiteL : Part::EyeWhiteR), 36 * f.s(), 30 * f.s());
                    eye.insert(eye.end(), white.begin(), white.end());
                }
                for (engine::Vec2 q : eye) EXPECT_EQ(alphaAt(lid, at, f.sx(), f.sy(), q), 255) << name << " at " << q.x << ", " << q.y;
            }
        }
    }
}

TEST_F(FaceArt, OpenLidsLeaveTheEyeballsFreeSoTheRestingKidLooksAwake) {
    for (Variant v : kVariants) {
        for (int kid = 1; kid <= 4; ++kid) {
            const FaceRig& f = show(v, kid)->face_;
            for (int frame = 1; frame <= 5; ++frame) {
                for (char side : {'L', 'R'}) {
                    SCOPED_TRACE(std::string(nameOf(v)) + " kid " + std::to_string(kid) + " frame " +
                                 std::to_string(frame) + " " + side);
                    const bool left = side == 'L';
                    const engine::Image lid = picture("char" + std::to_string(kid) + "_eyeani_" + side + "_" +
                                                      std::to_string(frame) + ".png");
                    const engine::Vec2 at = f.anchor(left ? Part::EyelidL : Part::EyelidR);
                    // The whole eyeball (34 x 34 pixels at s): no heavy lid on the resting
                    // eye; the smiling lower lids of frames 1 and 2 may rise to the iris
                    // but not the pupil.
                    const float r = (frame <= 2 ? 4.0f : 15.0f) * f.s();
                    for (engine::Vec2 q : disc(f.anchor(left ? Part::EyeballL : Part::EyeballR), r, r)) {
                        EXPECT_EQ(alphaAt(lid, at, f.sx(), f.sy(), q), 0);
                    }
                }
            }
        }
    }
}

TEST_F(FaceArt, EachLipAndBrowFrameOfAKidIsItsOwnPicture) {
    for (int kid = 1; kid <= 4; ++kid) {
        const std::string k = "char" + std::to_string(kid);
        std::vector<engine::Image> lips, brows;
        for (int frame = 11; frame <= 17; ++frame) lips.push_back(picture(k + "_lips_" + std::to_string(frame) + ".png"));
        for (int frame : {1, 3, 5, 6}) brows.push_back(picture(k + "_eyebrow_R_" + std::to_string(frame) + ".png"));
        for (const auto* set : {&lips, &brows}) {
            for (std::size_t i = 0; i < set->size(); ++i) {
                for (std::size_t j = i + 1; j < set->size(); ++j) {
                    EXPECT_GT(differing((*set)[i], (*set)[j]), 150u)
                        << k << (set == &lips ? " lips " : " brows ") << i << " and " << j << " look alike";
                }
            }
        }
    }
}

TEST_F(FaceArt, TheBackPieceDrawsNothingAboveTheFloor) {
    for (const char* name : {"CHa1.png", "CHa2.png", "CHa4.png"}) {
        SCOPED_TRACE(name);
        const engine::Image back = picture(name);
        ASSERT_EQ(back.height(), 880);
        // Shown fitted at (380, 500): reference y 200, under the wall's foot, is row 740
        // counted from the top; everything above it is clear.
        long visibleAbove = 0, visibleBelow = 0;
        for (int row = 0; row < back.height(); ++row) {
            for (int x = 0; x < back.width(); ++x) {
                const bool visible = back.data()[(static_cast<std::size_t>(row) * back.width() + x) * 4 + 3] > 0;
                (row < 740 ? visibleAbove : visibleBelow) += visible;
            }
        }
        EXPECT_EQ(visibleAbove, 0);
        EXPECT_GT(visibleBelow, 1000);
    }
}

}  // namespace
}  // namespace face_test
