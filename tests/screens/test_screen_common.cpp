// What every front screen shares: the host calls of its initialiser, its back
// key, its one analytics hit, the scene-level ad scaling; the empty popup and
// the body-wash stand-in.
#include <unistd.h>

#include <chrono>
#include <functional>

#include "engine/http_client.h"
#include "engine/keypad_dispatcher.h"
#include "kit/KivImage.h"
#include "loopback_http_server.h"
#include "scenes/bodywash/HelloWorld.h"
#include "screen_fixture.h"
#include "screens/MainView.h"
#include "screens/Popupcap.h"
#include "screens/SelectView.h"
#include "screens/ScreenAdScaling.h"
#include "screens/SplashActivity.h"
#include "shell/AndroidJNI.h"

namespace {

using screen_test::ScreenTest;
using testing_support::HostCall;

using SceneMaker = engine::Scene* (*)();

// Gives the class name of the first layer in the running scene, or an empty string when there is
// none, so that it can go straight into a string comparison or a trace.
const char* layerName() {
    engine::Scene* scene = engine::Director::shared().runningScene();
    return scene && !scene->children().empty() ? scene->children().front()->className() : "";
}

// Unlike the fixture for a single screen, this one starts no scene; each test puts up the screens
// it needs, often several in a row.
class Screens : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // Has to follow the base SetUp, which sets 0. With a kid chosen, the body wash does not
        // take its path for a missing choice.
        all_character = 2;
    }
    // The scene is built, initialiser included, before the director gets it; the step then makes
    // it the running one. Globals that the initialiser reads must be set before this call.
    void replaceWith(SceneMaker make) {
        director().replaceScene(make());
        step();
    }
    // Steps frames until every hit was answered (a hang guard, not a speed check).
    void stepUntilAnswered() {
        // Real time, not game time: the answers come over a socket, and frames can be stepped much
        // faster than they arrive.
        const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (engine::HttpClient::shared().pendingCount() > 0 && std::chrono::steady_clock::now() < guard) {
            step();
            // The pause gives the request time to get on without spinning; the count is read again
            // so that the last answer costs no extra wait.
            if (engine::HttpClient::shared().pendingCount() > 0) usleep(5000);
        }
        // A fatal assertion leaves only this helper; the calling test goes on after it.
        ASSERT_EQ(engine::HttpClient::shared().pendingCount(), 0u);
    }
};

// The same strings as the fixture's kActivity and kReturnsActivity, which are protected and so out
// of reach for the free function below.
constexpr const char* kActivityClass = "com/brevona/grubbins/grubbins";
constexpr const char* kActivitySignature = "()Lcom/brevona/grubbins/grubbins;";

// The record that the bridge makes of a plain static call, where the last field stays empty.
HostCall activity(const char* method) { return {"static", kActivityClass, method, kActivitySignature, ""}; }

TEST_F(Screens, EachInitialiserTellsTheHostWhatToShow) {
    struct Case {
        const char* name;
        SceneMaker make;
        std::vector<HostCall> calls;
    } cases[] = {
        {"splash", &SplashActivity::scene, {activity("hideMore")}},
        {"main menu", &MainView::scene, {activity("showMore"), activity("mainScreenTrue")}},
        {"character select",
         &SelectView::scene,
         {activity("showMore"),
          activity("mainScreenFalse"),
          {"static", "com/brevona/engine/EngineActivity", "showInterstitialAd", "()V", ""}}},
        {"body wash", &HelloWorld::scene, {activity("hideMore"), activity("mainScreenFalse")}},
        {"popup", &Popupcap::scene, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls_.clear();
        trace_.clear();
        // The scene is built but never run and no frame is stepped, so whatever is recorded comes
        // from the initialiser alone.
        c.make();
        // Compares whole records in order, so a swapped pair or a wrong signature fails as well as
        // a missing call.
        EXPECT_EQ(calls_, c.calls);
        // Every call is traced, found or not.
        EXPECT_EQ(traced("host ").size(), c.calls.size());
    }
}

TEST_F(Screens, TheBackKey) {
    struct Case {
        SceneMaker make;
        const char* stays;  // the screen shown after the key
        // Where the screen changes, these are the calls of the new screen's initialiser: leaving
        // the character select gives the main menu's showMore and mainScreenTrue. The recorder
        // keeps an instance method in another field, so hostMethods() shows only the static name.
        std::vector<std::string> hostMethods;
    } cases[] = {
        {&SplashActivity::scene, "SplashActivity", {"getInstance"}},
        {&MainView::scene, "MainView", {"getInstance"}},
        {&SelectView::scene, "MainView", {"showMore", "mainScreenTrue"}},
        {&HelloWorld::scene, "SelectView", {"showMore", "mainScreenFalse", "showInterstitialAd"}},
        {&Popupcap::scene, "Popupcap", {}},
    };
    for (const Case& c : cases) {
        replaceWith(c.make);
        SCOPED_TRACE(layerName());
        // Drops the calls made while the screen was built, leaving just those that the key causes.
        calls_.clear();
        trace_.clear();
        back();
        step();  // the key arrives; a change of screen shows at the next frame
        step();
        EXPECT_STREQ(layerName(), c.stays);
        EXPECT_EQ(hostMethods(), c.hostMethods);
        // Straight there, never through a transition.
        EXPECT_TRUE(traced("scene TransitionScene").empty());
    }
}

TEST_F(Screens, EachScreenSendsOneHitWithItsName) {
    testing_support::LoopbackHttpServer server(testing_support::LoopbackHttpServer::Mode::Answer, 200, "ok");
    // Turns analytics on for this test, since the fixture sets the endpoint to off; TearDown
    // resets it.
    GoogleAnalytics::setEndpoint(server.url("/collect"));
    struct Case {
        SceneMaker make;
        const char* screenName;  // null: no hit
    } cases[] = {{&SplashActivity::scene, nullptr},
                 {&MainView::scene, "Main_View"},
                 {&SelectView::scene, "Select_View"},
                 {&HelloWorld::scene, "Helloworld"},
                 {&Popupcap::scene, nullptr}};
    for (const Case& c : cases) {
        // Cleared before the screen is built, so that a hit sent by its initialiser is counted.
        trace_.clear();
        replaceWith(c.make);
        SCOPED_TRACE(layerName());
        stepUntilAnswered();
        const std::vector<std::string> hits = traced("http GET ");
        if (!c.screenName) {
            EXPECT_TRUE(hits.empty());
            continue;
        }
        // Fatal, because the next lines read the first element.
        ASSERT_EQ(hits.size(), 1u);
        EXPECT_EQ(hits[0], "http GET " + GoogleAnalytics::hitUrl(c.screenName));
        // With the separators on both sides the whole name must match, so a longer name that
        // merely begins the same way would fail.
        EXPECT_NE(hits[0].find("&cd=" + std::string(c.screenName) + "&"), std::string::npos);
        EXPECT_EQ(traced("http-done 200").size(), 1u);
        run(1.0f);
        // The trace was not cleared in between, so this counts the hits since the screen was built
        // and a repeat would give 2.
        EXPECT_EQ(traced("http GET ").size(), 1u) << "a screen sends its hit once";
    }
}

template <class T>
void scaleForAds(engine::Node* layer, bool bottom) {
    // The cast is unchecked: T must be the class that the paired scene maker builds. In return,
    // each screen's own methods fit one function pointer type and can stand in a table.
    auto* screen = static_cast<T*>(layer);
    if (bottom)
        screen->ScaleMyViewBottomAds();
    else
        screen->ScaleMyViewTopAds();
}

TEST_F(Screens, TheSceneLevelAdScalingOfEveryScreen) {
    struct Screen {
        SceneMaker make;
        void (*scale)(engine::Node*, bool bottom);
    } screens[] = {{&SplashActivity::scene, &scaleForAds<SplashActivity>},
                   {&MainView::scene, &scaleForAds<MainView>},
                   {&SelectView::scene, &scaleForAds<SelectView>},
                   {&HelloWorld::scene, &scaleForAds<HelloWorld>}};
    struct Banner {
        bool bottom;
        // The anchor is the edge that stays put: 1 holds the top and frees room at the bottom, 0
        // does the reverse. At a scale of 0.9, a layer 480 points high gives up 48 points.
        float anchorY;
    } banners[] = {{true, 1.0f}, {false, 0.0f}};
    for (const Screen& screen : screens) {
        for (const Banner& banner : banners) {
            // A fresh screen for each banner, because the scale and the anchor stay on the layer
            // once they are set.
            replaceWith(screen.make);
            engine::Node* layer = director().runningScene()->children().front();
            SCOPED_TRACE(std::string(layer->className()) + (banner.bottom ? " bottom" : " top"));

            // Nothing pending: nothing happens.
            screen.scale(layer, banner.bottom);
            // 40 frames are more than the 0.55 s that the real scaling is given below, so a
            // scaling started by mistake would show.
            step(40);
            EXPECT_FLOAT_EQ(layer->scaleY(), 1.0f);
            EXPECT_EQ(layer->anchorPoint(), engine::Vec2(0.5f, 0.5f));

            ScalePixels = 90.7f;  // whole percents count
            IsScaleWithAnimation = true;
            screen.scale(layer, banner.bottom);
            // The call takes the request at once, before the animation has run, which is what
            // keeps a second call from starting it again.
            EXPECT_FALSE(IsScaleWithAnimation);
            EXPECT_EQ(layer->anchorPoint(), engine::Vec2(0.5f, banner.anchorY));
            run(0.25f);
            // Halfway there the scale lies between its two ends, so it is animated and not set in
            // one go.
            EXPECT_GT(layer->scaleY(), 0.9f);
            EXPECT_LT(layer->scaleY(), 1.0f);
            run(0.3f);
            EXPECT_FLOAT_EQ(layer->scaleY(), 0.9f);
            // Only the height gives way to the banner; the width stays full.
            EXPECT_FLOAT_EQ(layer->scaleX(), 1.0f);
            // Handled: calling again changes nothing.
            screen.scale(layer, banner.bottom);
            run(0.6f);
            EXPECT_FLOAT_EQ(layer->scaleY(), 0.9f);
        }
    }
}

TEST_F(Screens, ANegativeReportScalesByItsSize) {
    replaceWith(&MainView::scene);
    auto* menu = screen<MainView>();
    // The sign is dropped: -80 scales to 0.8, just as 80 would.
    ScalePixels = -80.0f;
    IsScaleWithAnimation = true;
    menu->ScaleMyViewTopAds();
    run(0.55f);
    EXPECT_FLOAT_EQ(menu->scaleY(), 0.8f);
}

TEST_F(Screens, ThePendingRatioIsTheWholePercentOfAnyReport) {
    // The host's text is clamped to the int range, which a float cannot hold
    // exactly: the largest report is 2^31 percent.
    struct Case {
        const char* report;
        // The clamped maximum 2147483647 becomes 2147483648 as a float, and a hundredth of that is
        // 21474836.48. The lowest int has the same size, so both ends give one ratio.
        float ratio;
    } cases[] = {{"90", 0.9f},
                 {"-80", 0.8f},
                 {"99999999999", 21474836.48f},
                 {"-99999999999", 21474836.48f},
                 {"2147483647", 21474836.48f},
                 {"-2147483648", 21474836.48f}};
    replaceWith(&MainView::scene);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.report);
        AndroidJNI::ScaleMyView(c.report);
        EXPECT_FLOAT_EQ(ScreenAdScaling::pendingRatio(), c.ratio);
    }
    // Set directly, past the clamp of the text: 3e9 does not fit an int, so the whole percent must
    // be taken without going through one.
    ScalePixels = 3e9f;
    EXPECT_FLOAT_EQ(ScreenAdScaling::pendingRatio(), 3e7f);
    // The fraction is cut towards zero: -12.9 counts as 12 percent, where rounding down would give
    // 13.
    ScalePixels = -12.9f;
    EXPECT_FLOAT_EQ(ScreenAdScaling::pendingRatio(), 0.12f);
}

TEST_F(Screens, ThePopupShowsNothingTakesNoTouchesAndIgnoresTheBackKey) {
    replaceWith(&Popupcap::scene);
    auto* popup = screen<Popupcap>();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->children().empty());
    EXPECT_FALSE(popup->isTouchEnabled());
    // The popup is registered for keys and so receives the back key; it ignores it by doing
    // nothing.
    EXPECT_TRUE(popup->isKeypadEnabled());
    EXPECT_TRUE(engine::KeypadDispatcher::shared().isRegistered(popup));
    back();
    // Two frames, because a change of screen would show only at the second.
    step(2);
    EXPECT_EQ(screen<Popupcap>(), popup);
}

TEST_F(Screens, TheBodyWashShowsTheKidChosenWhenItWasBuilt) {
    for (int kid = 1; kid <= 4; ++kid) {
        SCOPED_TRACE(kid);
        all_character = kid;
        replaceWith(&HelloWorld::scene);
        // 5 - kid differs from kid for each of 1 to 4 (1 becomes 4, 2 becomes 3), so a later read
        // of the global would show the wrong number.
        all_character = 5 - kid;  // read once, when built
        step();
        HelloWorld* wash = screen<HelloWorld>();
        ASSERT_NE(wash, nullptr);
        EXPECT_EQ(wash->kid, kid);
        EXPECT_TRUE(wash->isTouchEnabled());
        EXPECT_TRUE(wash->isKeypadEnabled());
    }
}

TEST_F(Screens, TheBodyWashWithoutAChosenKidShowsTheFirstKid) {
    // Undoes the 2 from SetUp: 0 means that no kid was chosen.
    all_character = 0;
    // Cleared before the build, so the message checked below belongs to this body wash.
    logs_.clear();
    replaceWith(&HelloWorld::scene);
    HelloWorld* wash = screen<HelloWorld>();
    ASSERT_NE(wash, nullptr);
    EXPECT_EQ(wash->kid, 1);
    EXPECT_TRUE(logged("no kid was chosen"));
}

}  // namespace
