// The player's flags: defaults, every flag's value, bad values that name the
// flag and what was expected, and --help listing every flag with its default.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "options.h"

namespace {

// Checks how Options::parse turns a list of arguments into either filled options or an error
// message, and what the options then derive from them. Two tables carry the bulk of it: accepted
// argument lists, each with a function that inspects the result, and refused ones, each with a
// piece of the message it must give. The remaining tests cover the help text, the choice of
// analytics endpoint and the version line. Parsing is a plain call here, with no window, game or
// director behind it.
TEST(Options, DefaultsWithNoFlags) {
    Options::Parsed parsed = Options::parse({});
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    const Options& o = parsed.options;
    EXPECT_FALSE(o.headless);
    EXPECT_EQ(o.frameWidth, 640);
    EXPECT_EQ(o.frameHeight, 960);
    EXPECT_EQ(o.seed, 42u);
    // No time limit is an absent value, not zero, which is why the rows that set one read it
    // through *o.seconds.
    EXPECT_FALSE(o.seconds.has_value());
    EXPECT_EQ(o.screenshotDir, ".");
    EXPECT_EQ(o.renderer, RendererKind::Gl);
    // Fixed steps are derived, not a flag of their own: the table below shows both --headless and
    // --fast turning them on.
    EXPECT_FALSE(o.fixedSteps());
    // The output in effect with no --audio given. audioExplicit() tells this fallback from a
    // choice: --audio null makes it true, while here it stays false although an output is named.
    EXPECT_EQ(o.audioOutput(), "sdl");
    EXPECT_FALSE(o.audioExplicit());
    EXPECT_TRUE(o.trace.empty());
    EXPECT_TRUE(o.script.empty());
    EXPECT_TRUE(o.analyticsUrl.empty());
    EXPECT_FALSE(o.verbose);
    EXPECT_FALSE(o.version);
}

// One accepted command line. The check holds expectations only for the fields its flags touch; the
// defaults are covered by the test above.
struct GoodArgs {
    std::vector<std::string> args;
    std::function<void(const Options&)> check;
};

class GoodFlags : public ::testing::TestWithParam<GoodArgs> {};

// Puts a space after each argument, the last one included, so that messages can go straight on
// with the next word. Used only to label failures.
std::string joined(const std::vector<std::string>& args) {
    std::string s;
    for (const auto& a : args) s += a + " ";
    return s;
}

TEST_P(GoodFlags, SetTheirOption) {
    Options::Parsed parsed = Options::parse(GetParam().args);
    // Stops before the check runs, since the checks may dereference optional fields that a failed
    // parse need not have filled.
    ASSERT_TRUE(parsed.ok()) << joined(GetParam().args) << ": " << parsed.error;
    // The expectations sit in lambdas shared by one test body, so the trace is what tells which
    // command line a failure belongs to.
    SCOPED_TRACE(joined(GetParam().args));
    GetParam().check(parsed.options);
}

// Rows with --headless also carry --seconds, because a headless run without an end is refused;
// those that add --help or --version are let through without it. Values are given both as a
// separate argument and after an equals sign, so both spellings stay covered. The large seed is 2
// to the power 64 minus 1, the top of an unsigned 64-bit number, and guards against parsing
// through a signed or narrower type.
INSTANTIATE_TEST_SUITE_P(
    Table, GoodFlags,
    ::testing::Values(
        GoodArgs{{"--headless", "--seconds", "2"},
                 [](const Options& o) {
                     EXPECT_TRUE(o.headless);
                     EXPECT_TRUE(o.fixedSteps()) << "headless always steps 1/60 s";
                     // Compare the --headless row with --audio disk:out.raw further down: an
                     // explicit output wins over this headless fallback.
                     EXPECT_EQ(o.audioOutput(), "null") << "no sound card is assumed headless";
                     EXPECT_DOUBLE_EQ(*o.seconds, 2.0);
                 }},
        GoodArgs{{"--frame", "768x1024"},
                 [](const Options& o) {
                     EXPECT_EQ(o.frameWidth, 768);
                     EXPECT_EQ(o.frameHeight, 1024);
                 }},
        GoodArgs{{"--frame=320x480"},
                 [](const Options& o) {
                     EXPECT_EQ(o.frameWidth, 320);
                     EXPECT_EQ(o.frameHeight, 480);
                 }},
        GoodArgs{{"--assets", "a", "--art", "b", "--writable", "c"},
                 [](const Options& o) {
                     EXPECT_EQ(o.assets, "a");
                     EXPECT_EQ(o.art, "b");
                     EXPECT_EQ(o.writable, "c");
                 }},
        GoodArgs{{"--seed", "18446744073709551615"},
                 [](const Options& o) { EXPECT_EQ(o.seed, 18446744073709551615ull); }},
        GoodArgs{{"--seed=0"}, [](const Options& o) { EXPECT_EQ(o.seed, 0u); }},
        GoodArgs{{"--script", "demo.script", "--fast"},
                 [](const Options& o) {
                     EXPECT_EQ(o.script, "demo.script");
                     // --fast gives fixed steps without making the run headless, so the two must
                     // stay separate options.
                     EXPECT_TRUE(o.fixedSteps());
                     EXPECT_FALSE(o.headless);
                 }},
        GoodArgs{{"--seconds", "0.5"}, [](const Options& o) { EXPECT_DOUBLE_EQ(*o.seconds, 0.5); }},
        GoodArgs{{"--screenshot-dir", "shots", "--trace", "-"},
                 [](const Options& o) {
                     EXPECT_EQ(o.screenshotDir, "shots");
                     EXPECT_EQ(o.trace, "-");
                 }},
        GoodArgs{{"--headless", "--renderer", "null", "--seconds", "1"},
                 [](const Options& o) { EXPECT_EQ(o.renderer, RendererKind::Null); }},
        GoodArgs{{"--audio", "null"},
                 [](const Options& o) {
                     EXPECT_EQ(o.audioOutput(), "null");
                     EXPECT_TRUE(o.audioExplicit());
                 }},
        GoodArgs{{"--headless", "--seconds", "1", "--audio", "disk:out.raw"},
                 [](const Options& o) { EXPECT_EQ(o.audioOutput(), "disk:out.raw"); }},
        GoodArgs{{"--audio=sdl"}, [](const Options& o) { EXPECT_EQ(o.audioOutput(), "sdl"); }},
        GoodArgs{{"--analytics-url", "off"}, [](const Options& o) { EXPECT_EQ(o.analyticsUrl, "off"); }},
        GoodArgs{{"--scene", "DressUp", "--kid", "3"},
                 [](const Options& o) {
                     EXPECT_EQ(o.scene, "DressUp");
                     EXPECT_EQ(o.kid, 3);
                 }},
        GoodArgs{{"--analytics-url", "http://127.0.0.1:8080/collect"},
                 [](const Options& o) { EXPECT_EQ(o.analyticsUrl, "http://127.0.0.1:8080/collect"); }},
        GoodArgs{{"--help"}, [](const Options& o) { EXPECT_TRUE(o.help); }},
        GoodArgs{{"-h"}, [](const Options& o) { EXPECT_TRUE(o.help); }},
        GoodArgs{{"--version"}, [](const Options& o) { EXPECT_TRUE(o.version); }},
        GoodArgs{{"--headless", "--version"}, [](const Options& o) { EXPECT_TRUE(o.version); }},
        GoodArgs{{"-v"}, [](const Options& o) { EXPECT_TRUE(o.verbose); }},
        GoodArgs{{"--verbose", "--seconds", "1"}, [](const Options& o) { EXPECT_TRUE(o.verbose); }},
        // --help wins over combinations that would otherwise be refused.
        GoodArgs{{"--headless", "--help"}, [](const Options& o) { EXPECT_TRUE(o.help); }}));

// One refused command line. The expected text is matched anywhere in the message, so a row may
// quote just the part it cares about; it must not be empty, or it would match every message.
struct BadArgs {
    std::vector<std::string> args;
    const char* expected;  // a part of the message
};

class BadFlags : public ::testing::TestWithParam<BadArgs> {};

// Only the error is looked at. What the options hold after a refused parse is not promised by this
// test.
TEST_P(BadFlags, AreRefusedNamingTheFlagAndWhatWasExpected) {
    Options::Parsed parsed = Options::parse(GetParam().args);
    ASSERT_FALSE(parsed.ok()) << joined(GetParam().args);
    EXPECT_NE(parsed.error.find(GetParam().expected), std::string::npos)
        << joined(GetParam().args) << ": \"" << parsed.error << "\" should contain \"" << GetParam().expected << "\"";
}

// The --frame rows probe both ends of the range 1 to 8192: 0x960 is just below it and 640x9000
// above it. "Dressup" is refused where "DressUp" is accepted above, so scene names are
// case-sensitive. The last two rows hold flags that are valid by themselves but refused for what
// is not given with them, so those checks depend on the whole command line and not on one flag.
INSTANTIATE_TEST_SUITE_P(
    Table, BadFlags,
    ::testing::Values(BadArgs{{"--bogus"}, "unknown flag --bogus"},
                      BadArgs{{"-x"}, "unknown flag -x"},
                      BadArgs{{"-v=1"}, "unknown flag -v=1"},
                      BadArgs{{"--verbose=yes"}, "--verbose takes no value"},
                      BadArgs{{"script.txt"}, "unexpected argument 'script.txt'"},
                      BadArgs{{"--frame"}, "--frame needs a value: --frame WxH"},
                      BadArgs{{"--frame", "640"}, "--frame: expected WxH in whole pixels from 1 to 8192, e.g. 640x960, got '640'"},
                      BadArgs{{"--frame", "640x"}, "--frame: expected WxH"},
                      BadArgs{{"--frame", "0x960"}, "--frame: expected WxH"},
                      BadArgs{{"--frame", "640x9000"}, "--frame: expected WxH"},
                      BadArgs{{"--frame", "64.5x960"}, "--frame: expected WxH"},
                      BadArgs{{"--seed", "-1"}, "--seed: expected a whole number"},
                      BadArgs{{"--seed", "12abc"}, "got '12abc'"},
                      BadArgs{{"--seconds", "0"}, "--seconds: expected a number of seconds above 0"},
                      BadArgs{{"--seconds", "soon"}, "--seconds: expected a number of seconds above 0"},
                      BadArgs{{"--seconds", "inf"}, "--seconds: expected"},
                      BadArgs{{"--renderer", "vulkan"}, "--renderer: expected gl or null, got 'vulkan'"},
                      BadArgs{{"--audio", "alsa"}, "--audio: expected sdl, null or disk:FILE, got 'alsa'"},
                      BadArgs{{"--audio", "disk:"}, "--audio: expected sdl, null or disk:FILE"},
                      BadArgs{{"--analytics-url", "example.com"}, "--analytics-url: expected off or an http://"},
                      BadArgs{{"--scene", "Dressup"}, "--scene: expected one of SplashActivity, MainView"},
                      BadArgs{{"--kid", "5"}, "--kid: expected a kid number from 1 to 4"},
                      BadArgs{{"--headless=yes"}, "--headless takes no value"},
                      BadArgs{{"--script="}, "--script: expected a file"},
                      BadArgs{{"--renderer", "null"}, "--renderer null: needs --headless"},
                      BadArgs{{"--headless"}, "--headless: needs --script FILE or --seconds S"}));

TEST(Options, HelpListsEveryFlagWithItsDefault) {
    const std::string help = Options::helpText();
    // Kept by hand: a new flag has to be added here too, with its value placeholder exactly as the
    // help prints it.
    const char* flags[] = {"--headless",       "--frame WxH",  "--assets DIR",       "--art DIR",
                           "--writable DIR",   "--seed N",     "--script FILE",      "--fast",
                           "--seconds S",      "--screenshot-dir DIR", "--trace FILE", "--renderer gl|null",
                           "--audio sdl|null|disk:FILE", "--analytics-url URL|off", "--scene NAME", "-v, --verbose",
                           "--version", "-h, --help"};
    for (const char* flag : flags) EXPECT_NE(help.find(flag), std::string::npos) << flag;
    // Looked for anywhere in the text, not beside their flag, so a default printed under the wrong
    // flag would still pass.
    const char* defaults[] = {"Default: 640x960.", "Default: 42.", "Default: gl.", "$XDG_DATA_HOME/grubbins",
                              "$GRUBBINS_ART", "Default: sdl", "$GRUBBINS_ANALYTICS_URL"};
    for (const char* d : defaults) EXPECT_NE(help.find(d), std::string::npos) << d;
    // Every line fits a terminal.
    std::size_t start = 0;
    // Walks the text line by line. For "ab\ncd" the first line ends at 2 and the next starts at 3;
    // no further newline is found, so the end becomes 5, the start moves to 6 and the loop stops.
    while (start < help.size()) {
        std::size_t end = help.find('\n', start);
        // A last line without a newline is measured as well; otherwise npos would make the length
        // huge.
        if (end == std::string::npos) end = help.size();
        // The newline itself is not counted, so 80 characters of text still pass.
        EXPECT_LE(end - start, 80u) << help.substr(start, end - start);
        start = end + 1;
    }
}

// The order of precedence is the flag, then the environment, then off. The rows with both set show
// the flag winning, and "off" given as a flag silences an endpoint named in the environment.
TEST(Options, TheDesktopPlayerSendsHitsOnlyWhereAnEndpointIsNamed) {
    struct Case {
        std::vector<std::string> args;
        // Handed in as an argument instead of read from the process, so the result does not depend
        // on the machine's own settings. Null stands for a variable that is not set.
        const char* environment;
        const char* endpoint;
    };
    const Case cases[] = {
        {{}, nullptr, "off"},
        {{}, "", "off"},
        {{}, "http://127.0.0.1:9/collect", "http://127.0.0.1:9/collect"},
        {{"--analytics-url", "http://a.example/collect"}, nullptr, "http://a.example/collect"},
        {{"--analytics-url", "http://a.example/collect"}, "http://b.example/collect", "http://a.example/collect"},
        {{"--analytics-url", "off"}, "http://b.example/collect", "off"},
    };
    for (const Case& c : cases) {
        Options::Parsed parsed = Options::parse(c.args);
        ASSERT_TRUE(parsed.ok()) << parsed.error;
        // The message tests for null before streaming the environment value, because a null char
        // pointer must not be passed to a stream.
        EXPECT_EQ(parsed.options.analyticsEndpoint(c.environment), c.endpoint)
            << joined(c.args) << "with GRUBBINS_ANALYTICS_URL=" << (c.environment ? c.environment : "(unset)");
    }
}

TEST(Options, VersionNamesTheProgramAndTheGamesVersion) {
    // Compared whole, closing newline included, so a version change has to be made here as well.
    EXPECT_EQ(Options::versionText(), "grubbins 49.1.1 (com.brevona.grubbins)\n");
}

}  // namespace
