// One run of the game in a player session, on the null device with no sound:
// what the session leaves behind when the run is over.
#include <gtest/gtest.h>

#include "engine/director.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/ref.h"
#include "game_session.h"
#include "scratch_dir.h"
#include "shell/AppLaunch.h"

namespace {

TEST(GameSession, EndingTheRunReleasesEverythingTheGameMade) {
    engine::setStderrLogging(false);
    engine::FileUtils& files = engine::FileUtils::shared();
    const std::vector<std::string> savedPaths = files.searchPaths();
    engine::Director::shared().reset();
    AppLaunch::sharedGlView();  // kept for the whole process by design
    const std::size_t baseline = engine::Ref::liveCount();

    testing_support::ScratchDir dir;
    Options options;
    options.headless = true;
    options.renderer = RendererKind::Null;
    options.audio = "null";
    options.analyticsUrl = "off";
    const PlayerPaths paths{dir.file("assets"), dir.file("art"), dir.file("writable")};
    {
        GameSession session(options, paths, {}, true);
        ASSERT_TRUE(session.configure()) << session.error();
        ASSERT_TRUE(session.launch(nullptr, 640, 960)) << session.error();
        for (int frame = 0; frame < 30; ++frame) ASSERT_TRUE(session.step(1.0 / 60));
        EXPECT_GT(engine::Ref::liveCount(), baseline);  // the splash is on the stage
    }
    EXPECT_EQ(engine::Ref::liveCount(), baseline) << "scenes, actions or pictures outlived the session";

    engine::Director::shared().reset();
    files.setSearchPaths(savedPaths);
    engine::setStderrLogging(true);
}

}  // namespace
