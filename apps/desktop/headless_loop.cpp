// Stepping the game off screen as fast as the CPU allows.
#include "headless_loop.h"

#include <cstdio>
#include <memory>

#include "egl_offscreen_context.h"
#include "engine/clock.h"
#include "game_session.h"
#include "gles2_render_device.h"
#include "log_capture.h"

namespace {

// Runs a whole game without a window and turns the outcome into an exit status. The session is
// configured first, then the GL context and device are made if asked for, and launch() starts the
// game on them. Each pass steps a frame, presents it and records its figures until the session is
// finished.
int failure(const std::string& reason) {
    std::fprintf(stderr, "grubbins: error: %s\n", reason.c_str());
    return 1;
}

}  // namespace

int HeadlessLoop::run(const Options& options, const PlayerPaths& paths, std::vector<ScriptCommand> script) {
    // Declared first so that they outlive the session, which detaches them.
    std::unique_ptr<engine::EglOffscreenContext> context;
    // Declared after the context, so it is destroyed before it, while the GL context still exists.
    std::unique_ptr<engine::Gles2RenderDevice> device;
    GameSession session(options, paths, std::move(script), true);
    if (!session.configure()) return failure(session.error());

    const int width = options.frameWidth;
    const int height = options.frameHeight;
    if (options.renderer == RendererKind::Gl) {
        LogCapture capture;
        context = engine::EglOffscreenContext::create(width, height);
        if (!context)
            return failure("no off-screen OpenGL ES 2 context (" + capture.lastLine("EGL failed") +
                           "); --renderer null runs without one");
        device = engine::Gles2RenderDevice::create();
        if (!device) return failure("the OpenGL ES 2 device did not start (" + capture.lastLine("GL failed") + ")");
        device->setFrameFramebuffer(context->frameFramebuffer());
    }
    // With the null renderer device is still empty, so launch() gets a null pointer.
    if (!session.launch(device.get(), width, height)) return failure(session.error());

    // Simulated time advances by this much whatever the real speed: --seconds 2 ends after 120
    // steps, with the tolerance in finished() absorbing the rounding of the sum.
    constexpr double kStep = 1.0 / 60;
    while (!session.finished()) {
        if (!session.step(kStep)) return failure(session.error());
        const double presentStart = engine::Clock::realSeconds();
        if (context) context->present();
        session.recordFrame((engine::Clock::realSeconds() - presentStart) * 1000);
    }
    // Write failures don't stop the loop; they are looked at once here. The first check that fails
    // sets error() and skips the rest, so its reason is the one printed.
    if (session.traceFailed() || session.soundOutputFailed() || session.statsFailed()) return failure(session.error());
    std::fprintf(stderr, "grubbins: headless run of %llu frames, %.3f s simulated", 
                 static_cast<unsigned long long>(session.frames()), session.runTime());
    if (session.shotsSaved() > 0)
        std::fprintf(stderr, "; %d screenshot%s in %s", session.shotsSaved(), session.shotsSaved() == 1 ? "" : "s",
                     session.screenshotDir().c_str());
    std::fprintf(stderr, "\n");
    return 0;
}
