// Fixture for the shell tests: a reset engine, a scratch writable directory
// for the settings file, the trace collected as "KIND DETAILS" lines, and a
// host bridge that records what it was asked to call.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/files.h"
#include "engine/host_bridge.h"
#include "engine/log.h"
#include "engine/settings.h"
#include "engine_fixture.h"
#include "scratch_dir.h"

namespace testing_support {

// One call the recording bridge received.
struct HostCall {
    std::string kind;  // "static", "static+instance" or "static(string)"
    std::string classPath;
    std::string method;
    std::string signature;
    std::string extra;  // instance method and signature, or the string argument
    bool operator==(const HostCall&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const HostCall& c) {
    return out << c.kind << " " << c.classPath << "." << c.method << " " << c.signature << " [" << c.extra << "]";
}

class RecordingHostBridge final : public engine::HostBridge {
public:
    explicit RecordingHostBridge(std::vector<HostCall>& calls, bool found = true) : calls_(calls), found_(found) {}
    const char* name() const override { return "recording"; }
    bool callStatic(const std::string& c, const std::string& m, const std::string& s) override {
        calls_.push_back({"static", c, m, s, ""});
        return found_;
    }
    bool callStaticThenInstance(const std::string& c, const std::string& m, const std::string& s,
                                const std::string& im, const std::string& is) override {
        calls_.push_back({"static+instance", c, m, s, im + " " + is});
        return found_;
    }
    bool callStaticWithString(const std::string& c, const std::string& m, const std::string& s,
                              const std::string& a) override {
        calls_.push_back({"static(string)", c, m, s, a});
        return found_;
    }

private:
    std::vector<HostCall>& calls_;
    bool found_;
};

class ShellTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::FileUtils::shared().setWritablePath(scratch_.path().string());
        engine::SettingsStore::shared().reset();
        engine::setTraceSink([this](std::string_view kind, std::string_view details) {
            trace_.push_back(std::string(kind) + " " + std::string(details));
        });
    }

    void TearDown() override {
        engine::setTraceSink({});
        engine::setHostBridge(nullptr);
        engine::SettingsStore::shared().reset();
        EngineTest::TearDown();
    }

    void recordHostCalls(bool found = true) {
        engine::setHostBridge(std::make_unique<RecordingHostBridge>(calls_, found));
    }

    // Trace lines that begin with the prefix.
    std::vector<std::string> traced(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& line : trace_) {
            if (line.rfind(prefix, 0) == 0) out.push_back(line);
        }
        return out;
    }

    ScratchDir scratch_;
    std::vector<std::string> trace_;
    std::vector<HostCall> calls_;
};

}  // namespace testing_support
