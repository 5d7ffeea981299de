// The trace: "t=SECONDS KIND DETAILS" with three decimals, one event per line
// even when details hold line breaks or several threads write at once.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "scratch_dir.h"
#include "trace_writer.h"

namespace {

// Checks the text of a trace from a single formatted line up to a file written by several threads.
// The table tests the formatting alone, without a file. The other tests open a real writer, set
// its time, write events and then read the file back or look at the reported error. A writer that
// opened keeps its later failures in ok and failure, while a failed open gives a null pointer and
// a reason.
struct LineCase {
    double seconds;
    const char* kind;
    const char* details;
    const char* line;
};

class TraceLines : public ::testing::TestWithParam<LineCase> {};

TEST_P(TraceLines, AreFormattedWithThreeDecimals) {
    const LineCase& c = GetParam();
    EXPECT_EQ(TraceWriter::formatLine(c.seconds, c.kind, c.details), c.line);
}

// Times are rounded, not cut: 1/60 gives 0.017, 2.0004 gives 2.000 and 2.0006 gives 2.001. Empty
// details leave no blank at the end of the line.
INSTANTIATE_TEST_SUITE_P(
    Table, TraceLines,
    ::testing::Values(LineCase{0, "scene", "SplashActivity", "t=0.000 scene SplashActivity\n"},
                      LineCase{1.0 / 60, "sound", "Pop.m4a id=3 loop=0", "t=0.017 sound Pop.m4a id=3 loop=0\n"},
                      LineCase{2.0004, "sound-stop", "id=3", "t=2.000 sound-stop id=3\n"},
                      LineCase{2.0006, "music", "BG Low.mp3 loop=1", "t=2.001 music BG Low.mp3 loop=1\n"},
                      LineCase{125.5, "app", "background", "t=125.500 app background\n"},
                      LineCase{3, "quit", "", "t=3.000 quit\n"},
                      LineCase{0.5, "log", "two\nlines\r", "t=0.500 log two\\nlines\\r\n"}));

TEST(TraceWriter, WritesEventsWithTheTimeSetBeforeThem) {
    testing_support::ScratchDir dir;
    const std::string path = dir.file("trace.txt");
    {
        std::string error;
        auto trace = TraceWriter::open(path, &error);
        ASSERT_NE(trace, nullptr) << error;
        // No time has been set yet, so this event carries 0.000. Each later event uses the last
        // time set.
        trace->write("log", "launch");
        trace->setTime(1.0 / 60);
        trace->write("scene", "SplashActivity");
        trace->setTime(0.5);
        trace->write("shot", "splash.png");
        EXPECT_TRUE(trace->ok());
    }
    // The writer was destroyed at the end of the inner block, so the file is complete when it is
    // read.
    EXPECT_EQ(testing_support::readAll(path),
              "t=0.000 log launch\nt=0.017 scene SplashActivity\nt=0.500 shot splash.png\n");
}

TEST(TraceWriter, LinesFromManyThreadsStayWhole) {
    testing_support::ScratchDir dir;
    const std::string path = dir.file("trace.txt");
    constexpr int kThreads = 4, kLines = 500;
    {
        auto trace = TraceWriter::open(path, nullptr);
        ASSERT_NE(trace, nullptr);
        trace->setTime(1.25);
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) {
            // The thread number is captured by value because t changes while the threads run. The
            // writer is shared by reference and outlives them, as they are joined inside its
            // block.
            threads.emplace_back([&trace, t] {
                for (int i = 0; i < kLines; ++i)
                    trace->write("log", "thread " + std::to_string(t) + " line " + std::to_string(i) + " of a fairly long text");
            });
        }
        for (auto& th : threads) th.join();
    }
    std::istringstream in(testing_support::readAll(path));
    const std::regex form(R"(t=1\.250 log thread ([0-3]) line (\d+) of a fairly long text)");
    std::vector<int> next(kThreads, 0);
    std::string line;
    int count = 0;
    while (std::getline(in, line)) {
        std::smatch m;
        // regex_match must cover the whole line, so two lines run together or one cut short would
        // fail.
        ASSERT_TRUE(std::regex_match(line, m, form)) << line;
        const int t = std::stoi(m[1]);
        // Threads may mix freely in the file; only the numbers within one thread must rise by one.
        EXPECT_EQ(std::stoi(m[2]), next[t]) << "each thread's lines keep their order";
        ++next[t];
        ++count;
    }
    // The count catches lines lost at the end of a thread, which the order check would not notice.
    EXPECT_EQ(count, kThreads * kLines);
}

TEST(TraceWriter, AFileThatCannotBeCreatedIsAnErrorWithItsReason) {
    testing_support::ScratchDir dir;
    std::string error;
    EXPECT_EQ(TraceWriter::open(dir.file("missing/folder/trace.txt"), &error), nullptr);
    EXPECT_NE(error.find("cannot create the trace file"), std::string::npos) << error;
    EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
}

TEST(TraceWriter, AFullDiskIsReported) {
    // /dev/full accepts the open and fails every write, as a full disk does.
    auto trace = TraceWriter::open("/dev/full", nullptr);
    ASSERT_NE(trace, nullptr);
    trace->write("log", "lost");
    // The failure has to show right after one short write, so a line may not just wait in a buffer
    // until the file is closed.
    EXPECT_FALSE(trace->ok());
    EXPECT_NE(trace->failure().find("No space left on device"), std::string::npos) << trace->failure();
}

}  // namespace
