// The application object: one shared instance, launched once.
#include <gtest/gtest.h>

#include "engine/application.h"

namespace {

// Counts the launches of an application whose launch result is picked in the constructor, to show
// that run() calls onLaunch() once and then repeats its first result. The shared pointer follows
// the object's life, null before and after it, so the first test keeps its app in an inner block.
class CountingApp : public engine::Application {
public:
    explicit CountingApp(bool result) : result_(result) {}
    bool onLaunch() override {
        ++launches;
        return result_;
    }
    void onEnterBackground() override { ++backgrounds; }
    int launches = 0, backgrounds = 0;

private:
    bool result_;
};

TEST(Application, IsSharedWhileItLivesAndLaunchesOnce) {
    EXPECT_EQ(engine::Application::shared(), nullptr);
    {
        CountingApp app(true);
        EXPECT_EQ(engine::Application::shared(), &app);
        EXPECT_FALSE(app.hasLaunched());
        EXPECT_TRUE(app.run());
        EXPECT_TRUE(app.run());  // a second surface does not launch again
        EXPECT_EQ(app.launches, 1);
        engine::Application::shared()->onEnterBackground();
        EXPECT_EQ(app.backgrounds, 1);
    }
    EXPECT_EQ(engine::Application::shared(), nullptr);
}

TEST(Application, AFailedLaunchIsReportedEveryTime) {
    CountingApp app(false);
    EXPECT_FALSE(app.run());
    EXPECT_FALSE(app.run());
    // The second run() reports the stored failure without trying again.
    EXPECT_EQ(app.launches, 1);
}

}  // namespace
