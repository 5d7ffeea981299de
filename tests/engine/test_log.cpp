// The log and the trace bus across threads: sinks never run at the same time,
// and once removed (or replaced) a sink is not running and is never called
// again, so its owner may go away at once.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "engine/log.h"

namespace {

using namespace std::chrono_literals;

// How long a test gives another thread to do what it must not do. Passing
// tests wait this long once; it measures nothing.
constexpr auto kChance = 200ms;

// A flag one thread raises and another waits for.
class Signal {
public:
    void raise() {
        {
            std::lock_guard lock(mutex_);
            raised_ = true;
        }
        changed_.notify_all();
    }
    bool waitFor(std::chrono::milliseconds limit) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, limit, [this] { return raised_; });
    }
    bool raised() {
        std::lock_guard lock(mutex_);
        return raised_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool raised_ = false;
};

class LogThreads : public ::testing::Test {
protected:
    void SetUp() override { engine::setStderrLogging(false); }
    void TearDown() override {
        engine::setStderrLogging(true);
        engine::setTraceSink({});
    }
};

TEST_F(LogThreads, SinksOfTwoThreadsNeverRunAtTheSameTime) {
    Signal firstInside, secondInside;
    std::atomic<int> inside{0};
    std::atomic<int> most{0};
    const int sink = engine::addLogSink([&](engine::LogLevel, std::string_view text) {
        const int now = ++inside;
        most = std::max(most.load(), now);
        if (text == "first") {
            firstInside.raise();
            // Gives the second line every chance to reach its sink meanwhile.
            secondInside.waitFor(kChance);
        } else {
            secondInside.raise();
        }
        --inside;
    });
    std::thread first([] { engine::log("first"); });
    ASSERT_TRUE(firstInside.waitFor(20s));
    std::thread second([] { engine::log("second"); });
    first.join();
    second.join();
    engine::removeLogSink(sink);
    EXPECT_TRUE(secondInside.raised());
    EXPECT_EQ(most.load(), 1) << "two sinks ran at once";
}

TEST_F(LogThreads, ARemovedSinkIsNoLongerRunningWhenRemoveReturns) {
    Signal inside, letGo;
    std::atomic<bool> removed{false};
    const int sink = engine::addLogSink([&](engine::LogLevel, std::string_view) {
        inside.raise();
        letGo.waitFor(20s);
    });
    std::thread writer([] { engine::log("from a worker"); });
    ASSERT_TRUE(inside.waitFor(20s));
    std::thread remover([&] {
        engine::removeLogSink(sink);
        removed = true;
    });
    std::this_thread::sleep_for(kChance);
    EXPECT_FALSE(removed.load()) << "removeLogSink returned while its sink was still running";
    letGo.raise();
    writer.join();
    remover.join();
    EXPECT_TRUE(removed.load());
}

TEST_F(LogThreads, AReplacedTraceSinkIsNoLongerRunningWhenTheCallReturns) {
    Signal inside, letGo;
    std::atomic<bool> replaced{false};
    engine::setTraceSink([&](std::string_view, std::string_view) {
        inside.raise();
        letGo.waitFor(20s);
    });
    std::thread writer([] { engine::traceEvent("sound", "a.m4a id=1 loop=0"); });
    ASSERT_TRUE(inside.waitFor(20s));
    std::thread replacer([&] {
        engine::setTraceSink({});
        replaced = true;
    });
    std::this_thread::sleep_for(kChance);
    EXPECT_FALSE(replaced.load()) << "setTraceSink returned while the old sink was still running";
    letGo.raise();
    writer.join();
    replacer.join();
    EXPECT_TRUE(replaced.load());
}

TEST_F(LogThreads, ASinkMayLogAndRemoveItselfWhileItRuns) {
    int calls = 0;
    int sink = 0;
    sink = engine::addLogSink([&](engine::LogLevel, std::string_view text) {
        ++calls;
        if (text == "outer") {
            engine::log("inner");
            engine::removeLogSink(sink);
        }
    });
    engine::log("outer");
    engine::log("after");
    EXPECT_EQ(calls, 2);  // outer and inner; removed before "after"
}

}  // namespace
