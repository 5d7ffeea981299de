// The players' GL device logs GL errors after the frame that made them (the
// desktop), or, when it looks only every n-th frame (the browser, where each
// look waits for the GPU process), after the n-th frame; none is lost either way.
#include <EGL/egl.h>

#include <string>
#include <vector>

#include "engine/log.h"
#include "gl_test_fixture.h"

namespace engine::test {
namespace {

class Gles2ErrorChecks : public GlDeviceTest {
protected:
    void SetUp() override {
        GlDeviceTest::SetUp();
        sink = addLogSink([this](LogLevel level, std::string_view text) {
            if (level == LogLevel::Error) errors.emplace_back(text);
        });
    }
    void TearDown() override {
        removeLogSink(sink);
        GlDeviceTest::TearDown();
    }
    // A frame in which the caller's GL use went wrong, or not. glEnable is
    // looked up at run time: the test needs no GL library of its own.
    void frame(bool withError) {
        using Enable = void (*)(unsigned int);
        static const auto enable = reinterpret_cast<Enable>(eglGetProcAddress("glEnable"));
        ASSERT_NE(enable, nullptr);
        device->beginFrame(kFrameWidth, kFrameHeight);
        if (withError) enable(0x7fff);  // no such capability: invalid enum
        device->endFrame();
    }

    int sink = 0;
    std::vector<std::string> errors;
};

TEST_F(Gles2ErrorChecks, AnErrorIsLoggedAfterItsFrameOrAfterTheNthFrame) {
    struct Case {
        int interval;
        int loggedAfterFrame;  // 1-based, counting from the frame with the error
        const char* line;
    };
    for (const Case c : {Case{1, 1, "GL: invalid enum after the frame"},
                         Case{0, 1, "GL: invalid enum after the frame"},  // below 1 is every frame
                         Case{3, 3, "GL: invalid enum after the last frames"}}) {
        device->endFrame();  // the fixture's open frame, and a fresh count
        device->setErrorCheckInterval(c.interval);
        errors.clear();
        for (int n = 1; n <= 3; ++n) {
            frame(n == 1);
            if (n < c.loggedAfterFrame) {
                EXPECT_TRUE(errors.empty()) << "interval " << c.interval << ", frame " << n;
            } else {
                ASSERT_EQ(errors.size(), 1u) << "interval " << c.interval << ", frame " << n;
                EXPECT_EQ(errors[0], c.line);
            }
        }
        device->beginFrame(kFrameWidth, kFrameHeight);
    }
}

}  // namespace
}  // namespace engine::test
