// The browser page's address options: what a shared link can ask, and what a
// mistyped one gets (the game still starts, each problem named).
#include <gtest/gtest.h>

#include "web_options.h"

namespace {

// Checks how the page's query text becomes options plus a list of problems. Parsing does not stop
// at a mistake: a bad option adds one problem and leaves its field at the default, while the
// others are still read. The tests go from empty queries through good and bad values to a mixture
// of both.
TEST(WebOptions, AnEmptyAddressStartsAtTheSplashWithTheGamesOwnSeed) {
    for (const char* query : {"", "?", "?&&"}) {
        const WebOptions::Parsed parsed = WebOptions::parse(query);
        EXPECT_TRUE(parsed.problems.empty()) << query;
        EXPECT_EQ(parsed.options.scene, "") << query;
        EXPECT_EQ(parsed.options.kid, 0) << query;
        EXPECT_FALSE(parsed.options.seed.has_value()) << query;
        EXPECT_FALSE(parsed.options.trace) << query;
        EXPECT_EQ(parsed.options.analytics, "") << query;
    }
}

TEST(WebOptions, EveryOptionIsRead) {
    const WebOptions::Parsed parsed =
        WebOptions::parse("?scene=LegCare&kid=3&seed=18446744073709551615&trace=1&analytics=%2Fcollect%3Fx%3D1");
    EXPECT_TRUE(parsed.problems.empty());
    EXPECT_EQ(parsed.options.scene, "LegCare");
    EXPECT_EQ(parsed.options.kid, 3);
    ASSERT_TRUE(parsed.options.seed.has_value());
    // This is the largest 64-bit unsigned value, so the seed must not pass through a signed or
    // floating type.
    EXPECT_EQ(*parsed.options.seed, 18446744073709551615ull);
    EXPECT_TRUE(parsed.options.trace);
    // The escaped "=" is part of the value and does not start another option.
    EXPECT_EQ(parsed.options.analytics, "/collect?x=1");
    // The bare name switches the trace on, just as "trace=1" does.
    EXPECT_TRUE(WebOptions::parse("trace").options.trace);
    EXPECT_FALSE(WebOptions::parse("trace=0").options.trace);
}

TEST(WebOptions, ABadValueIsNamedAndLeftAtItsDefault) {
    struct Case {
        const char* query;
        const char* problemStart;
    };
    // The seed of twenty nines is above the 64-bit limit and must be refused, not wrapped round.
    const Case cases[] = {
        {"scene=Nowhere", "scene=Nowhere: not a scene; one of "},
        {"scene=", "scene=: not a scene"},
        {"kid=5", "kid=5: a kid is 1, 2, 3 or 4"},
        {"kid=0", "kid=0: a kid is"},
        {"kid=two", "kid=two: a kid is"},
        {"seed=-1", "seed=-1: not a whole number"},
        {"seed=12x", "seed=12x: not a whole number"},
        {"seed=99999999999999999999", "seed=99999999999999999999: not a whole number"},
        {"colour=red", "colour: not an option of the game"},
        // A cut-off escape is taken as it stands, not read past the end.
        {"scene=Design%4", "scene=Design%4: not a scene"},
    };
    for (const Case& c : cases) {
        const WebOptions::Parsed parsed = WebOptions::parse(c.query);
        ASSERT_EQ(parsed.problems.size(), 1u) << c.query;
        // rfind with position 0 can match only at the start, so this is a test for a prefix.
        EXPECT_EQ(parsed.problems[0].rfind(c.problemStart, 0), 0u) << c.query << " -> " << parsed.problems[0];
        EXPECT_EQ(parsed.options.scene, "") << c.query;
        EXPECT_EQ(parsed.options.kid, 0) << c.query;
        EXPECT_FALSE(parsed.options.seed.has_value()) << c.query;
    }
}

TEST(WebOptions, TheGoodOptionsOfAPartlyBadAddressStillCount) {
    const WebOptions::Parsed parsed = WebOptions::parse("?kid=9&scene=Design+&scene=DressUp&kid=2");
    // "kid=9" and "scene=Design+" give the two problems, and the later good values for the same
    // names are still taken.
    EXPECT_EQ(parsed.problems.size(), 2u);
    EXPECT_EQ(parsed.options.scene, "DressUp");
    EXPECT_EQ(parsed.options.kid, 2);
}

}  // namespace
