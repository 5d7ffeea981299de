// The host-call front: one "host METHOD" trace line per call, arguments passed
// through unchanged, the desktop bridge as the default.
#include <gtest/gtest.h>

#include "shell_fixture.h"

namespace {

using testing_support::HostCall;
using HostBridgeFront = testing_support::ShellTest;

TEST_F(HostBridgeFront, DesktopBridgeIsTheDefaultAndFindsNothing) {
    EXPECT_STREQ(engine::hostBridge().name(), "desktop");
    EXPECT_FALSE(engine::hostCallStatic("a/B", "m", "()V"));
    // The front traces "get" and "show" although the first was not found: the trace tells what was
    // asked for, not what succeeded.
    EXPECT_FALSE(engine::hostCallStaticThenInstance("a/B", "get", "()La/B;", "show", "()V"));
    EXPECT_FALSE(engine::hostCallStaticWithString("a/B", "s", "(Ljava/lang/String;)V", "7"));
    // Nothing is found, yet every call is traced.
    EXPECT_EQ(traced("host "), (std::vector<std::string>{"host m", "host get", "host show", "host s"}));
}

TEST_F(HostBridgeFront, ForwardsEveryArgumentAndTheBridgesAnswer) {
    recordHostCalls(/*found=*/true);
    // The recorder was told to find every method, so true here is the bridge's own answer handed
    // back by the front.
    EXPECT_TRUE(engine::hostCallStatic("x/Y", "one", "()Lx/Y;"));
    EXPECT_TRUE(engine::hostCallStaticThenInstance("x/Y", "two", "()Lx/Y;", "three", "()V"));
    // The text contains a two-byte UTF-8 character, which must arrive byte for byte.
    EXPECT_TRUE(engine::hostCallStaticWithString("x/Y", "four", "(Ljava/lang/String;)V", "h\xc3\xa9llo"));
    // For the combined call the last field joins the instance method and its signature with a
    // space, as in "three ()V".
    EXPECT_EQ(calls_, (std::vector<HostCall>{
                          {"static", "x/Y", "one", "()Lx/Y;", ""},
                          {"static+instance", "x/Y", "two", "()Lx/Y;", "three ()V"},
                          {"static(string)", "x/Y", "four", "(Ljava/lang/String;)V", "h\xc3\xa9llo"},
                      }));
    EXPECT_EQ(traced("host "), (std::vector<std::string>{"host one", "host two", "host three", "host four"}));
}

TEST_F(HostBridgeFront, AMissingMethodIsReportedAndStillTraced) {
    recordHostCalls(/*found=*/false);
    EXPECT_FALSE(engine::hostCallStatic("x/Y", "gone", "()V"));
    // The call did reach the bridge; false means that the bridge found no such method.
    EXPECT_EQ(calls_.size(), 1u);
    EXPECT_EQ(traced("host "), std::vector<std::string>{"host gone"});
}

TEST_F(HostBridgeFront, InstallingNullRestoresTheDesktopBridge) {
    recordHostCalls();
    EXPECT_STREQ(engine::hostBridge().name(), "recording");
    // Null is a valid argument and selects the default bridge, so callers of hostBridge() still
    // get a usable object.
    engine::setHostBridge(nullptr);
    EXPECT_STREQ(engine::hostBridge().name(), "desktop");
    EXPECT_FALSE(engine::hostCallStatic("x/Y", "m", "()V"));
    // The recorder saw nothing, which proves that the call went to the desktop bridge.
    EXPECT_TRUE(calls_.empty());
}

}  // namespace
