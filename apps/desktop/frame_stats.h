// Frame statistics of a run: the --stats CSV file (one row a frame) and the
// figures the window's F3 overlay shows.
//
// Columns: frame,t,update_ms,draw_ms,draw_calls,texture_binds,vertices,
// live_objects,rss_kb,fill — frame number, simulated seconds, wall
// milliseconds the director spent before drawing and drawing, GL draw calls,
// texture binds, vertices, live engine objects, the resident memory in KiB and
// the full frames shaded (clipped triangle areas over the frame's area,
// render targets included, so 2.5 means the frame's pixels were shaded two
// and a half times over). The device counts fill only while asked to.
// Game thread only.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

class FrameStats {
public:
    FrameStats() = default;
    ~FrameStats();
    FrameStats(const FrameStats&) = delete;
    FrameStats& operator=(const FrameStats&) = delete;

    // Creates or truncates the file and writes the header. False: see error().
    bool open(const std::string& path);
    bool isOpen() const { return file_ != nullptr; }
    // Reads the director's and the device's figures for the frame just
    // stepped; presentMs (waiting for the frame to be finished and shown) is
    // added to its drawing time.
    void record(std::uint64_t frame, double simulatedSeconds, double presentMs);
    // False once a row could not be written (see error()).
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    // Means over the frames recorded since the last call, for the overlay.
    struct Summary {
        double fps = 0;       // frames per wall second
        double frameMs = 0;   // update + draw
        double drawCalls = 0;
        double fill = 0;      // full frames shaded
    };
    Summary takeSummary();

    // Resident memory of this process in KiB (0 when it cannot be read).
    static long residentKb();

private:
    std::FILE* file_ = nullptr;
    std::string path_;
    std::string error_;
    // For the overlay.
    std::uint64_t frames_ = 0;
    double frameMs_ = 0;
    double drawCalls_ = 0;
    double fill_ = 0;
    double wallStart_ = -1;
};
