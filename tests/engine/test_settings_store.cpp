// Stored settings: typed values, the file round trip, corrupt files, the atomic
// replace and the trace of every write.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "engine/atomic_file.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/settings.h"
#include "scratch_dir.h"

namespace {

using engine::SettingsStore;
using testing_support::ScratchDir;

// Exercises the process-wide settings store against a scratch folder. SetUp points the writable
// path there and resets the store, and a test then sets values, flushes them and calls relaunch,
// which forgets the values in memory so that the next read comes from the file. Warnings and
// "setting" trace events are collected through sinks for the tests to check. The store, the path
// and the sinks are shared by the whole process, so TearDown has to undo what SetUp changed.
class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedWritable_ = engine::FileUtils::shared().writablePath();
        engine::FileUtils::shared().setWritablePath(dir_.path().string());
        // Follows the change of path, so that the first read of the test looks in the scratch
        // folder and not at values loaded from elsewhere.
        store().reset();
        sink_ = engine::addLogSink([this](engine::LogLevel level, std::string_view text) {
            if (level == engine::LogLevel::Warning) warnings_.emplace_back(text);
        });
        engine::setTraceSink([this](std::string_view kind, std::string_view details) {
            if (kind == "setting") traced_.emplace_back(details);
        });
    }
    void TearDown() override {
        // Both sinks write into this fixture, so they have to go before it does.
        engine::setTraceSink({});
        engine::removeLogSink(sink_);
        // Forgets the test's values before the old path comes back, so a later flush cannot write
        // them into that folder.
        store().reset();
        engine::FileUtils::shared().setWritablePath(savedWritable_);
    }
    static SettingsStore& store() { return SettingsStore::shared(); }
    // A store that has never seen this process's values: what the next launch reads.
    static void relaunch() { store().reset(); }
    std::string settingsFile() const { return dir_.file(SettingsStore::kFileName); }
    // Names of the settings file's temporary files in the folder.
    std::vector<std::string> temporaryFiles() const {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(dir_.path()))
            if (engine::isAtomicTempName(entry.path().filename().string(), SettingsStore::kFileName))
                found.push_back(entry.path().filename().string());
        return found;
    }

    ScratchDir dir_;
    std::string savedWritable_;
    std::vector<std::string> warnings_;
    std::vector<std::string> traced_;
    int sink_ = 0;
};

TEST_F(SettingsStoreTest, MissingFileGivesDefaultsQuietly) {
    EXPECT_TRUE(store().getBool("Ad_Gravity_Bottom", true));
    EXPECT_FALSE(store().getBool("Ad_Gravity_Bottom"));
    EXPECT_EQ(store().getInt("count", 7), 7);
    EXPECT_EQ(store().getFloat("Scale_Ratio", 1.5f), 1.5f);
    EXPECT_EQ(store().getString("name", "kid"), "kid");
    EXPECT_FALSE(store().hasKey("Scale_Ratio"));
    // A missing file is the normal state of a first launch and gives no warning, unlike a file
    // that is there but cannot be used.
    EXPECT_TRUE(warnings_.empty());
}

TEST_F(SettingsStoreTest, ValuesSurviveFlushAndRelaunch) {
    // Quotes, angle brackets and the ampersand need escaping in XML, and a parser turns a plain
    // line break inside an attribute into a space. The text comes back unchanged only if the
    // writer deals with these.
    const std::string awkward = "a \"quoted\" <b> & 'c'\nsecond line \xc3\xa9";
    store().setBool("Ad_Gravity_Bottom", true);
    store().setBool("isAdColonyAdAvailable", false);
    store().setInt("negative", -42);
    store().setInt("max", 2147483647);
    store().setFloat("Scale_Ratio", 0.91f);
    // The smallest normal float, where printing with a fixed number of decimals would lose the
    // value.
    store().setFloat("tiny", 1.17549435e-38f);
    store().setString("text", awkward);
    store().setString("empty", "");
    ASSERT_TRUE(store().flush());
    relaunch();

    EXPECT_TRUE(store().getBool("Ad_Gravity_Bottom"));
    EXPECT_FALSE(store().getBool("isAdColonyAdAvailable", true));
    EXPECT_EQ(store().getInt("negative"), -42);
    EXPECT_EQ(store().getInt("max"), 2147483647);
    EXPECT_EQ(store().getFloat("Scale_Ratio"), 0.91f);  // bit for bit
    EXPECT_EQ(store().getFloat("tiny"), 1.17549435e-38f);
    EXPECT_EQ(store().getString("text"), awkward);
    // An empty text that was stored is not the same as a missing key, so the default must not take
    // its place.
    EXPECT_TRUE(store().hasKey("empty"));
    EXPECT_EQ(store().getString("empty", "default"), "");
}

TEST_F(SettingsStoreTest, LaterWritesReplaceEarlierOnes) {
    store().setFloat("Scale_Ratio", 0.5f);
    ASSERT_TRUE(store().flush());
    store().setFloat("Scale_Ratio", 1.0f);
    // Removing a key that does not exist must do no harm. The later removal covers a key that was
    // set but not yet written.
    store().removeKey("gone");
    store().setInt("gone", 3);
    store().removeKey("gone");
    ASSERT_TRUE(store().flush());
    relaunch();
    EXPECT_EQ(store().getFloat("Scale_Ratio"), 1.0f);
    EXPECT_FALSE(store().hasKey("gone"));
}

TEST_F(SettingsStoreTest, ReadingAsAnotherTypeConvertsOrFallsBack) {
    store().setString("t", "true");
    store().setString("one", "1");
    store().setString("word", "hello");
    store().setString("half", "0.5");
    store().setString("big", "99999999999");
    store().setInt("seven", 7);
    store().setBool("yes", true);
    struct Case {
        const char* key;
        bool asBool;  // with default false
        int asInt;    // with default -1
        float asFloat;  // with default -1
    };
    // A value that does not fit the type asked for gives the caller's default, not a near match.
    // "0.5" read as an int gives -1 rather than 0, and 99999999999, beyond the largest int of
    // 2147483647, gives -1 rather than a wrapped number, though as a float it reads as 1e11.
    // Conversions do not run both ways: the text "1" reads as true, but the int 7 does not, and a
    // stored true does not read as a number.
    const Case cases[] = {
        {"t", true, -1, -1.0f},  {"one", true, 1, 1.0f},      {"word", false, -1, -1.0f},
        {"half", false, -1, 0.5f}, {"big", false, -1, 1e11f}, {"seven", false, 7, 7.0f},
        {"yes", true, -1, -1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(store().getBool(c.key, false), c.asBool);
        EXPECT_EQ(store().getInt(c.key, -1), c.asInt);
        EXPECT_EQ(store().getFloat(c.key, -1.0f), c.asFloat);
    }
}

TEST_F(SettingsStoreTest, CorruptFileGivesDefaultsAndAWarningNamingIt) {
    const char* const contents[] = {
        "",
        "<settings><setting key=\"Scale_Ratio\" type=\"float\" value=\"0.5\"/>",  // torn write
        "\x89PNG not xml at all",
        "<preferences><setting key=\"Scale_Ratio\" value=\"0.5\"/></preferences>",
    };
    // The torn file holds a complete entry of 0.5 and the last one holds the same under another
    // root element. Neither may be used, even in part: the read has to give the default of 1.0.
    for (const char* text : contents) {
        SCOPED_TRACE(text);
        dir_.write(SettingsStore::kFileName, text);
        relaunch();
        // Cleared after the relaunch, yet one warning is expected below: the reset reads nothing,
        // and the file is loaded by the first read that follows.
        warnings_.clear();
        EXPECT_EQ(store().getFloat("Scale_Ratio", 1.0f), 1.0f);
        ASSERT_EQ(warnings_.size(), 1u);
        EXPECT_NE(warnings_[0].find(settingsFile()), std::string::npos) << warnings_[0];
        // The store keeps working and the next flush writes a good file.
        store().setFloat("Scale_Ratio", 0.25f);
        ASSERT_TRUE(store().flush());
        relaunch();
        EXPECT_EQ(store().getFloat("Scale_Ratio"), 0.25f);
    }
}

TEST_F(SettingsStoreTest, ASettingsFileThatIsNoRegularFileGivesDefaultsAndSaysSo) {
    // A folder in the file's place used to ask the XML reader for 2^63 bytes;
    // a pipe would hold the start for ever.
    struct Case {
        const char* what;
        void (*make)(const std::string& path);
    };
    // The three go wrong in different ways. A folder opens but cannot be read as a file, opening a
    // pipe for reading normally waits for a writer, and the device supplies bytes without end.
    const Case cases[] = {
        {"folder", [](const std::string& path) { std::filesystem::create_directories(path + "/inside"); }},
        {"pipe", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); }},
        {"device", [](const std::string& path) { std::filesystem::create_symlink("/dev/zero", path); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The folder case leaves a folder with another inside it, which a plain remove would
        // refuse. For the device case this takes away the link and not what it points to.
        std::filesystem::remove_all(settingsFile());
        c.make(settingsFile());
        relaunch();
        warnings_.clear();
        EXPECT_EQ(store().getFloat("Scale_Ratio", 1.0f), 1.0f);
        // A second read, to show that the failed load is not tried again: there is still a single
        // warning afterwards.
        EXPECT_TRUE(store().getBool("Ad_Gravity_Bottom", true));
        ASSERT_EQ(warnings_.size(), 1u);
        // Stops at the bracket, because the reason inside it may differ between the cases.
        const std::string expected = "settings file " + settingsFile() + " is unreadable (";
        EXPECT_EQ(warnings_[0].rfind(expected, 0), 0u) << warnings_[0];
        EXPECT_NE(warnings_[0].find("using defaults"), std::string::npos) << warnings_[0];
    }
}

TEST_F(SettingsStoreTest, CrashBeforeRenameLeavesThePreviousFile) {
    store().setFloat("Scale_Ratio", 0.91f);
    store().setBool("Ad_Gravity_Bottom", true);
    ASSERT_TRUE(store().flush());

    store().setFloat("Scale_Ratio", 0.33f);
    store().setBool("Ad_Gravity_Bottom", false);
    // Makes the flush stop once the temporary file is written and before it takes the place of the
    // real one, which is what a crash at that point would leave behind.
    store().setStopBeforeRenameForTesting(true);
    EXPECT_FALSE(store().flush());
    // The new values were written in full beside the file before the "crash".
    const std::vector<std::string> temporaries = temporaryFiles();
    ASSERT_EQ(temporaries.size(), 1u);
    // 0.33f written with nine significant digits, enough for a float to be read back bit for bit.
    // Finding it shows that the new value had reached the temporary file.
    EXPECT_NE(testing_support::readAll(dir_.file(temporaries[0])).find("0.330000013"), std::string::npos);

    relaunch();
    // The old value, so the load ignores the temporary file even though its contents are newer.
    EXPECT_EQ(store().getFloat("Scale_Ratio"), 0.91f);
    EXPECT_TRUE(store().getBool("Ad_Gravity_Bottom"));

    // The next complete flush replaces the file and leaves no temporary behind.
    store().setFloat("Scale_Ratio", 0.5f);
    ASSERT_TRUE(store().flush());
    // The file left by the stopped flush must be gone as well, not just the one this flush made.
    EXPECT_EQ(temporaryFiles(), std::vector<std::string>{});
    relaunch();
    EXPECT_EQ(store().getFloat("Scale_Ratio"), 0.5f);
    EXPECT_TRUE(store().getBool("Ad_Gravity_Bottom"));
}

TEST_F(SettingsStoreTest, EveryWriteIsTraced) {
    store().setBool("Ad_Gravity_Bottom", false);
    store().setBool("isAdColonyAdAvailable", true);
    store().setFloat("Scale_Ratio", 0.91f);
    store().setFloat("Scale_Ratio", 1.0f);
    store().setInt("level", -3);
    store().setString("name", "Grub");
    store().getFloat("Scale_Ratio");  // reads are not traced
    store().flush();
    // Setting the same key twice gives two events. Floats appear in a short form here, 0.91 and 1,
    // unlike the nine digits in the file. The flush adds nothing, since the fixture collects
    // "setting" events alone.
    const std::vector<std::string> expected = {
        "Ad_Gravity_Bottom=false", "isAdColonyAdAvailable=true", "Scale_Ratio=0.91",
        "Scale_Ratio=1",           "level=-3",                   "name=Grub",
    };
    EXPECT_EQ(traced_, expected);
}

// The kill test tells a kill before, during and after a write apart by these
// two events: "store" comes while the file is still the old one, "store-done"
// once it is the new one, and a write that stops short has no "store-done".
TEST_F(SettingsStoreTest, AFlushIsAnnouncedBeforeItWritesAndOnceTheFileIsReplaced) {
    store().setFloat("Scale_Ratio", 0.25f);
    // Puts a file with 0.25 in place first, so that the events of the next flush have an old state
    // to be told apart from the new one.
    ASSERT_TRUE(store().flush());
    std::vector<std::string> events;
    engine::setTraceSink([&](std::string_view kind, std::string_view details) {
        if (kind != "store" && kind != "store-done") return;
        // Reads the real file from within the sink, while flush is still running, so it records
        // what was on disk at the moment of the event.
        const bool isNew = testing_support::readAll(settingsFile()).find("0.75") != std::string::npos;
        events.push_back(std::string(kind) + " " + std::string(details) + (isNew ? " new" : " old"));
    });
    store().setFloat("Scale_Ratio", 0.75f);
    ASSERT_TRUE(store().flush());
    EXPECT_EQ(events, (std::vector<std::string>{"store " + settingsFile() + " old",
                                                "store-done " + settingsFile() + " new"}));

    events.clear();
    store().setStopBeforeRenameForTesting(true);
    EXPECT_FALSE(store().flush());
    // It says "new" because the file already holds 0.75 from the flush before. No value has
    // changed since then, so this also shows that a flush without changes still starts a write.
    EXPECT_EQ(events, std::vector<std::string>{"store " + settingsFile() + " new"});
}

TEST_F(SettingsStoreTest, FileIsReadOnceTheWritablePathIsKnown) {
    store().setFloat("Scale_Ratio", 0.75f);
    store().setInt("from_file", 5);
    ASSERT_TRUE(store().flush());

    // An empty path stands for a folder that is not known yet. Values can be set and read in that
    // state, but there is no file to load or replace, so the flush below fails.
    engine::FileUtils::shared().setWritablePath("");
    relaunch();
    store().setFloat("Scale_Ratio", 0.2f);  // set before the directory is known
    EXPECT_FALSE(store().hasKey("from_file"));
    EXPECT_FALSE(store().flush());
    EXPECT_EQ(warnings_.size(), 1u);

    engine::FileUtils::shared().setWritablePath(dir_.path().string());
    // The file is read now that its folder is known, although the store has been in use since the
    // relaunch. Its values fill in the keys that were not set in the meantime.
    EXPECT_EQ(store().getInt("from_file"), 5);
    // The value of 0.2 set in memory is kept over the 0.75 in the file, so loading late does not
    // undo a newer setting.
    EXPECT_EQ(store().getFloat("Scale_Ratio"), 0.2f);  // the newer value wins
}

}  // namespace
