// The disk output's file: raw signed 16-bit little-endian stereo, and the
// sum that keeps it in step with the game clock. After any sequence of
// framesDue(dt) calls the file holds exactly round(sum of dt * rate) frames:
// the fractional remainder of each step carries into the next.
// Game thread only.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace engine::audio {

class DiskWriter {
public:
    // Null, with *error set, when the file cannot be created.
    static std::unique_ptr<DiskWriter> open(const std::string& path, int sampleRate, std::string* error);
    ~DiskWriter();
    DiskWriter(const DiskWriter&) = delete;
    DiskWriter& operator=(const DiskWriter&) = delete;

    // The game clock moved on by `seconds`; returns how many frames to write now.
    std::size_t framesDue(double seconds);
    // Interleaved stereo float, clamped to -1..1 and rounded; flushed at once so
    // the file can be read while the game runs.
    void write(const float* samples, std::size_t frames);

    std::uint64_t framesWritten() const { return written_; }
    // Why the file stopped taking sound (a full disk), "" while it takes it.
    const std::string& failure() const { return failure_; }
    double seconds() const { return seconds_; }
    const std::string& path() const { return path_; }

private:
    DiskWriter(std::FILE* file, std::string path, int sampleRate);

    std::FILE* file_;
    std::string path_;
    int sampleRate_;
    double seconds_ = 0.0;
    std::uint64_t due_ = 0;
    std::uint64_t written_ = 0;
    std::string failure_;
    std::vector<std::uint8_t> bytes_;
};

}  // namespace engine::audio
