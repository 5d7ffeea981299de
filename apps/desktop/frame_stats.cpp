// Per-frame figures for --stats and the F3 overlay.
#include "frame_stats.h"

#include <cerrno>
#include <chrono>
#include <cstring>

#include "engine/director.h"
#include "engine/ref.h"
#include "engine/render_device.h"

namespace {

// Steady clock, so a change of the system time cannot bend the fps; only differences between two
// readings mean anything.
double wallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

FrameStats::~FrameStats() {
    // file_ stays null without --stats or after a failed open, and fclose must not be given null.
    if (file_) std::fclose(file_);
}

bool FrameStats::open(const std::string& path) {
    path_ = path;
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) {
        error_ = "cannot create the stats file " + path + ": " + std::strerror(errno);
        return false;
    }
    // The column order here must match the fprintf in record().
    std::fputs("frame,t,update_ms,draw_ms,draw_calls,texture_binds,vertices,live_objects,rss_kb,fill\n", file_);
    return true;
}

long FrameStats::residentKb() {
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    long size = 0, resident = 0;
    const int read = std::fscanf(f, "%ld %ld", &size, &resident);
    std::fclose(f);
    if (read != 2) return 0;
    return resident * 4;  // 4 KiB pages
}

// Adds the frame to the overlay's running sums first, then writes its CSV row, so the overlay
// works with no file open. After a failed write no more rows are tried and error_ keeps the first
// reason.
void FrameStats::record(std::uint64_t frame, double simulatedSeconds, double presentMs) {
    engine::Director& director = engine::Director::shared();
    const engine::RenderStats& render = director.renderDevice()->stats();
    const double updateMs = director.lastUpdateMs(), drawMs = director.lastDrawMs() + presentMs;
    const engine::Size frameSize = director.frameSize();
    const double framePixels = static_cast<double>(frameSize.width) * frameSize.height;
    const double fill = framePixels > 0 ? render.shadedPixels / framePixels : 0;
    ++frames_;
    frameMs_ += updateMs + drawMs;
    drawCalls_ += static_cast<double>(render.drawCalls);
    fill_ += fill;
    // Negative means no window has begun: the first one starts at the first recorded frame,
    // leaving launch time out of its fps.
    if (wallStart_ < 0) wallStart_ = wallSeconds();
    if (!file_ || !error_.empty()) return;
    const int written = std::fprintf(file_, "%llu,%.3f,%.3f,%.3f,%zu,%zu,%zu,%zu,%ld,%.3f\n",
                                     static_cast<unsigned long long>(frame), simulatedSeconds, updateMs, drawMs,
                                     render.drawCalls, render.textureBinds, render.vertices, engine::Ref::liveCount(),
                                     residentKb(), fill);
    if (written < 0) error_ = "cannot write the stats file " + path_ + ": " + std::strerror(errno);
}

// Ends one averaging window and begins the next. 120 frames over 2 s with frameMs_ at 960 give 60
// fps and 8 ms; with no frames recorded every figure stays 0.
FrameStats::Summary FrameStats::takeSummary() {
    Summary s;
    const double now = wallSeconds();
    if (frames_ > 0) {
        const double n = static_cast<double>(frames_);
        // Needs time to have passed, or the division would be by zero.
        if (wallStart_ >= 0 && now > wallStart_) s.fps = n / (now - wallStart_);
        s.frameMs = frameMs_ / n;
        s.drawCalls = drawCalls_ / n;
        s.fill = fill_ / n;
    }
    frames_ = 0;
    frameMs_ = drawCalls_ = fill_ = 0;
    wallStart_ = now;
    return s;
}
