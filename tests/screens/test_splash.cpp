// The splash: its layout, only the end point of a touch counts, the back key.
#include "engine/director.h"
#include "kit/KivImage.h"
#include "screen_fixture.h"
#include "screens/MainView.h"
#include "screens/SplashActivity.h"

namespace {

using screen_test::near;
using screen_test::ScreenTest;

// Each test starts with the splash already running. splash_ stays valid only as long as this
// splash is shown, so tests that replace the scene look the screen up again.
class Splash : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        start(SplashActivity::scene());
        splash_ = screen<SplashActivity>();
        ASSERT_NE(splash_, nullptr);
    }
    SplashActivity* splash_ = nullptr;
};

// The play picture is 300 x 150 reference units around (398, 236).
constexpr float kOnPlayX = 398, kOnPlayY = 236;
// Well to the left of and above the play picture, so a touch here cannot count as a touch on it.
constexpr float kOffPlayX = 100, kOffPlayY = 800;

TEST_F(Splash, FillsTheWindowWithThePlayPictureAtItsReferencePoint) {
    // This is the middle of the 320 x 480 window in window units, while the play picture below is
    // given in reference units.
    EXPECT_TRUE(near(splash_->splashImage()->position(), engine::Vec2(160, 240)));
    EXPECT_FLOAT_EQ(splash_->splashImage()->scaleX(), kSx);
    EXPECT_FLOAT_EQ(splash_->splashImage()->scaleY(), kSy);
    EXPECT_EQ(pictureOf(splash_->splashImage()), "splash_brevona_portarit.png");
    EXPECT_TRUE(near(splash_->playImage()->position(), ref(398, 236)));
    EXPECT_FLOAT_EQ(splash_->playImage()->scaleX(), kSx);
    EXPECT_FLOAT_EQ(splash_->playImage()->scaleY(), kSy);
    // Drawn above the splash.
    const auto& children = splash_->children();
    // Must hold before the two children are read by index. A later child is drawn over an earlier
    // one.
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(children[0], splash_->splashImage());
    EXPECT_EQ(children[1], splash_->playImage());
}

TEST_F(Splash, OnlyWhereTheTouchEndsDecides) {
    struct Case {
        const char* name;
        float downX, downY, upX, upY;
        bool opensMenu;
    } cases[] = {
        {"starts outside, ends on play", kOffPlayX, kOffPlayY, kOnPlayX, kOnPlayY, true},
        {"starts and ends on play", kOnPlayX, kOnPlayY, kOnPlayX, kOnPlayY, true},
        {"starts on play, ends outside", kOnPlayX, kOnPlayY, kOffPlayX, kOffPlayY, false},
        {"starts and ends outside", kOffPlayX, kOffPlayY, kOffPlayX, kOffPlayY, false},
        {"ends just right of the play picture", kOnPlayX, kOnPlayY, 552, kOnPlayY, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A case that opened the menu has replaced the splash, so each case builds its own and
        // does not use splash_.
        director().replaceScene(SplashActivity::scene());
        step();
        ASSERT_NE(screen<SplashActivity>(), nullptr);
        logs_.clear();
        trace_.clear();

        down(c.downX, c.downY);
        step();
        // A stop halfway makes the touch a real drag, so a screen that judged by the start or the
        // path would be found out.
        move((c.downX + c.upX) / 2, (c.downY + c.upY) / 2);
        step();
        up(c.upX, c.upY);
        step(2);

        EXPECT_EQ(screen<MainView>() != nullptr, c.opensMenu);
        EXPECT_EQ(logged("method called"), c.opensMenu);
        EXPECT_EQ(countTraced("scene MainView"), c.opensMenu ? 1u : 0u);
        // The end point is logged in every case.
        const engine::Vec2 end = ref(c.upX, c.upY);
        // The logged point is the converted one, rounded to whole units by the format, so the
        // expected text is built in the same way.
        EXPECT_TRUE(logged(engine::formatString("ccp(POSX*%2.0f,POSY*%2.0f)", static_cast<double>(end.x),
                                                static_cast<double>(end.y))));
    }
}

TEST_F(Splash, TheBackKeyAsksForTheWebViewAndStays) {
    calls_.clear();
    trace_.clear();
    back();
    step(3);
    EXPECT_EQ(screen<SplashActivity>(), splash_);
    // Exactly one call must have been recorded before calls_[0] is read.
    ASSERT_EQ(calls_.size(), 1u);
    EXPECT_EQ(calls_[0],
              (testing_support::HostCall{"static", kActivity, "getInstance", kReturnsActivity, ""}));
    // The host is asked between the two log lines.
    const long open = traceIndex("log Open Web View......");
    const long host = traceIndex("host getInstance");
    const long click = traceIndex("log Back Key Click");
    // Only the first index needs a lower limit. Once it is 0 or more, the two rising comparisons
    // prove that the other lines were found too.
    ASSERT_GE(open, 0);
    EXPECT_LT(open, host);
    EXPECT_LT(host, click);
}

TEST_F(Splash, NothingElseLeavesTheSplash) {
    run(30);  // no timer of its own
    // Comparing with the pointer from SetUp shows that it is still the same splash after 30 s, not
    // a rebuilt one.
    EXPECT_EQ(screen<SplashActivity>(), splash_);
    EXPECT_TRUE(traced("sound ").empty());
}

}  // namespace
