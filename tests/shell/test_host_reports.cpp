// What the host reports through AndroidJNI: the ad room that scales the
// running scene, and the rewarded video's state.
#include <gtest/gtest.h>

#include "engine/message_box.h"
#include "engine/scene.h"
#include "scratch_dir.h"
#include "shell/AndroidJNI.h"
#include "shell/Globals.h"
#include "shell_fixture.h"

namespace {

// The globals and the stored banner position outlive a test, so SetUp gives them known values: 100
// percent, no scaling under way, banner not at the bottom. Tests then call the AndroidJNI
// functions directly, as the host would, and watch the scene, the settings store and the log.
class HostReports : public testing_support::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ScalePixels = 100.0f;
        IsScaleWithAnimation = false;
        engine::SettingsStore::shared().setBool("Ad_Gravity_Bottom", false);
    }
    void TearDown() override {
        // The handler installed by a test refers to that test's local variables and must not
        // outlive them.
        engine::setMessageBoxHandler({});
        ShellTest::TearDown();
    }
    // A running scene, as after the first frame of the game.
    engine::Scene* runScene() {
        engine::Scene* scene = engine::Scene::create();
        director().runWithScene(scene);
        step();
        return scene;
    }
};

// The expected ratio is the percent plus one, divided by 100: "90" gives 0.91 and "0" gives 0.01.
// Text without a leading number reads as 0, so "abc" gives 0.01 as well.
struct ScaleCase {
    bool bannerAtBottom;
    const char* text;
    // The edge that stays in place while the scene shrinks: 1 keeps the top and frees room for a
    // banner at the bottom, 0 keeps the bottom.
    float anchorY;
    float ratio;
};

TEST_F(HostReports, ScaleMyViewAnchorsTheSceneAwayFromTheBannerAndScalesIt) {
    const ScaleCase cases[] = {
        {false, "90", 0.0f, 0.91f}, {true, "90", 1.0f, 0.91f},   {false, "75", 0.0f, 0.76f},
        {true, "0", 1.0f, 0.01f},   {false, "abc", 0.0f, 0.01f}, {false, " 80px", 0.0f, 0.81f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Each case needs a new scene at scale 1, or the action would start from the previous
        // ratio.
        director().reset();
        engine::SettingsStore::shared().setBool("Ad_Gravity_Bottom", c.bannerAtBottom);
        engine::Scene* scene = runScene();
        trace_.clear();
        AndroidJNI::ScaleMyView(c.text);
        EXPECT_TRUE(IsScaleWithAnimation);
        EXPECT_FLOAT_EQ(scene->anchorPoint().x, 0.5f);
        EXPECT_FLOAT_EQ(scene->anchorPoint().y, c.anchorY);
        EXPECT_FLOAT_EQ(scene->scaleY(), 1.0f);  // the action starts at the next frame
        step(15);                                // half of 0.5 s
        // Halfway the scale lies midway between 1 and the ratio, for example 0.955 on the way to
        // 0.91. The tolerance allows for rounding in the summed frame times.
        EXPECT_NEAR(scene->scaleY(), (1.0f + c.ratio) / 2, 1e-4);
        // Only the height shrinks; the width stays as it was.
        EXPECT_FLOAT_EQ(scene->scaleX(), 1.0f);
        step(15);
        EXPECT_FLOAT_EQ(scene->scaleY(), c.ratio);
        EXPECT_FLOAT_EQ(engine::SettingsStore::shared().getFloat("Scale_Ratio"), c.ratio);
        // The ratio is written once per report, not once per frame of the animation.
        EXPECT_EQ(traced("setting Scale_Ratio=").size(), 1u);
    }
}

TEST_F(HostReports, ScaleMyViewLogsThePercentAndTheRatio) {
    runScene();
    AndroidJNI::ScaleMyView("90");
    EXPECT_TRUE(logged("Scale :e 90.000000"));
    EXPECT_TRUE(logged("Scale : 0.910000"));
    EXPECT_TRUE(logged("90 View Scale"));
    // The global keeps the percent as reported, without the one added for the ratio.
    EXPECT_FLOAT_EQ(ScalePixels, 90.0f);
}

TEST_F(HostReports, TheSameRatioAgainChangesAndWritesNothing) {
    engine::Scene* scene = runScene();
    AndroidJNI::ScaleMyView("90");
    // Longer than the 30 frames of the action, so the scene has settled at its ratio before the
    // second report.
    step(40);
    ASSERT_FLOAT_EQ(scene->scaleY(), 0.91f);
    trace_.clear();
    AndroidJNI::ScaleMyView("90");
    // An unchanged ratio starts no action, so repeated reports neither restart the animation nor
    // touch the settings.
    EXPECT_EQ(scene->numberOfRunningActions(), 0u);
    EXPECT_TRUE(traced("setting ").empty());
    step(40);
    EXPECT_FLOAT_EQ(scene->scaleY(), 0.91f);
}

TEST_F(HostReports, TheSettingsFileHoldsTheRatio) {
    runScene();
    AndroidJNI::ScaleMyView("50");
    const std::string file = testing_support::readAll(engine::SettingsStore::shared().filePath());
    EXPECT_NE(file.find("Scale_Ratio"), std::string::npos);
    engine::SettingsStore::shared().reset();  // read back from the file
    // 50 percent is stored as (50 + 1) / 100. Nothing here flushes the store, so ScaleMyView
    // itself must have brought the value to the file.
    EXPECT_FLOAT_EQ(engine::SettingsStore::shared().getFloat("Scale_Ratio"), 0.51f);
}

TEST_F(HostReports, WithoutARunningSceneScaleMyViewOnlyStoresThePercent) {
    AndroidJNI::ScaleMyView("60");
    EXPECT_FLOAT_EQ(ScalePixels, 60.0f);
    // The ratio is stored only when there is a scene to scale, while the percent is kept in any
    // case.
    EXPECT_TRUE(traced("setting Scale_Ratio").empty());
    EXPECT_TRUE(logged("60 View Scale"));
}

TEST_F(HostReports, PercentTextIsReadAsTheHostMeansIt) {
    // Leading blanks and a sign are accepted and reading stops at the first other character, so
    // "12.9" gives 12. Without digits the result is 0, and a number too large for int is held at
    // INT_MAX.
    const std::pair<const char*, int> cases[] = {
        {"90", 90}, {"-5", -5}, {"  42", 42}, {"+7", 7}, {"12.9", 12}, {"", 0}, {"x1", 0}, {"99999999999", INT_MAX},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(AndroidJNI::parsePercent(text), value) << text;
}

struct VideoCase {
    const char* name;
    void (*report)();
    const char* message;
    bool stored;
};

TEST_F(HostReports, RewardedVideoReportsShowAMessageAndStoreTheState) {
    const VideoCase cases[] = {
        {"available", AndroidJNI::isAdColonyAdAvailable, "AdColony ad Available", true},
        {"shown", AndroidJNI::AdColonyVideoShown, "AdColony Video Compelte", false},
    };
    std::vector<std::pair<std::string, std::string>> shown;
    engine::setMessageBoxHandler(
        [&](const std::string& title, const std::string& text) { shown.emplace_back(title, text); });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        shown.clear();
        // Starts from the opposite value, so a report that stores nothing is noticed.
        engine::SettingsStore::shared().setBool("isAdColonyAdAvailable", !c.stored);
        c.report();
        // Exactly one box per report, with the same text as title and message.
        EXPECT_EQ(shown, (std::vector<std::pair<std::string, std::string>>{{c.message, c.message}}));
        engine::SettingsStore::shared().reset();  // flushed: the file has it
        // The fallback is the wrong value on purpose: if the key were missing from the file, the
        // check would fail.
        EXPECT_EQ(engine::SettingsStore::shared().getBool("isAdColonyAdAvailable", !c.stored), c.stored);
    }
}

}  // namespace
