// Where the player reads and writes: flags first, then the environment, then
// the XDG data home and the folder of the binary.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "options.h"
#include "player_paths.h"

namespace {

// Resolves the asset, art and writable folders from command-line flags, environment variables and
// the executable's folder, and compares them with a table of expected paths. Each row carries its
// environment as a map that is handed over through a lookup function, so the outcome does not
// depend on the machine's own variables. The tests after the table cover relative flags, the
// drawings folder and finding the running executable.
struct PathCase {
    const char* what;
    std::map<std::string, std::string> env;
    std::vector<std::string> args;
    const char* assets;
    const char* art;
    const char* writable;
};

class Paths : public ::testing::TestWithParam<PathCase> {};

TEST_P(Paths, ResolveInOrderOfPrecedence) {
    const PathCase& c = GetParam();
    Options::Parsed parsed = Options::parse(c.args);
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    const std::map<std::string, std::string> env = c.env;
    // Answers like getenv, with null for an unset name. The pointer leads into the map above,
    // which therefore has to outlive the resolve call.
    PlayerPaths::Environment lookup = [&env](const char* name) -> const char* {
        auto it = env.find(name);
        return it == env.end() ? nullptr : it->second.c_str();
    };
    const PlayerPaths paths = PlayerPaths::resolve(parsed.options, lookup, "/opt/grubbins/build");
    EXPECT_EQ(paths.assets, c.assets) << c.what;
    EXPECT_EQ(paths.art, c.art) << c.what;
    EXPECT_EQ(paths.writable, c.writable) << c.what;
}

// By default art is a subfolder of the writable folder, and GRUBBINS_ART moves art alone. In the
// last row "/c/d/../e" is shortened to "/c/e", while "/b/" keeps its final slash.
INSTANTIATE_TEST_SUITE_P(
    Table, Paths,
    ::testing::Values(
        PathCase{"XDG data home set", {{"XDG_DATA_HOME", "/data"}, {"HOME", "/home/kid"}}, {},
                 "/opt/grubbins/build/assets", "/data/grubbins/art", "/data/grubbins"},
        PathCase{"no XDG: HOME/.local/share", {{"HOME", "/home/kid"}}, {},
                 "/opt/grubbins/build/assets", "/home/kid/.local/share/grubbins/art",
                 "/home/kid/.local/share/grubbins"},
        PathCase{"a relative XDG data home is ignored", {{"XDG_DATA_HOME", "data"}, {"HOME", "/home/kid"}}, {},
                 "/opt/grubbins/build/assets", "/home/kid/.local/share/grubbins/art",
                 "/home/kid/.local/share/grubbins"},
        PathCase{"GRUBBINS_ART", {{"HOME", "/home/kid"}, {"GRUBBINS_ART", "/mnt/art"}}, {},
                 "/opt/grubbins/build/assets", "/mnt/art", "/home/kid/.local/share/grubbins"},
        PathCase{"flags win over the environment",
                 {{"HOME", "/home/kid"}, {"GRUBBINS_ART", "/mnt/art"}, {"XDG_DATA_HOME", "/data"}},
                 {"--art", "/a", "--assets", "/b/", "--writable", "/c/d/../e"}, "/b/", "/a", "/c/e"}));

TEST(PlayerPaths, RelativeFlagsBecomeAbsolute) {
    Options::Parsed parsed = Options::parse({"--writable", "w", "--assets", "./x/assets"});
    ASSERT_TRUE(parsed.ok());
    const PlayerPaths paths =
        PlayerPaths::resolve(parsed.options, [](const char*) -> const char* { return "/home/kid"; }, "/bin");
    // Relative flags count from the working directory and not from the executable's folder "/bin";
    // the leading "./" is dropped.
    const std::string cwd = std::filesystem::current_path().string();
    EXPECT_EQ(paths.writable, cwd + "/w");
    EXPECT_EQ(paths.assets, cwd + "/x/assets");
}

TEST(PlayerPaths, DrawingsAreKeptInTheWritableFolder) {
    Options::Parsed parsed = Options::parse({"--writable", "/c/d/", "--drawings"});
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    EXPECT_TRUE(parsed.options.drawings);
    const PlayerPaths paths =
        PlayerPaths::resolve(parsed.options, [](const char*) -> const char* { return "/home/kid"; }, "/bin");
    // The final slash of the flag must not be doubled when "drawings/" is joined on.
    EXPECT_EQ(paths.drawings(), "/c/d/drawings/");
}

TEST(PlayerPaths, TheExecutableFolderIsThatOfThisProcess) {
    const std::string dir = PlayerPaths::executableDir();
    ASSERT_FALSE(dir.empty());
    // Looks for this test binary by name, so renaming the build target means changing it here as
    // well.
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(dir) / "players_tests"));
}

}  // namespace
