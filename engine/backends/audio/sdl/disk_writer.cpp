// Raw s16le writer for the disk output.
#include "disk_writer.h"

#include <cerrno>
#include <cmath>
#include <cstring>

#include "engine/log.h"

namespace engine::audio {

// Turns steps of the game clock into a number of frames due, then appends that many as 16-bit
// samples to a file. framesDue() keeps the running time and the count already handed out; write()
// converts the caller's samples and stores them.
std::unique_ptr<DiskWriter> DiskWriter::open(const std::string& path, int sampleRate, std::string* error) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        if (error) *error = std::strerror(errno);
        return nullptr;
    }
    return std::unique_ptr<DiskWriter>(new DiskWriter(file, path, sampleRate));
}

DiskWriter::DiskWriter(std::FILE* file, std::string path, int sampleRate)
    : file_(file), path_(std::move(path)), sampleRate_(sampleRate) {}

DiskWriter::~DiskWriter() { std::fclose(file_); }

// Rounds the running total, not the step, so errors do not add up. At 44100 Hz, steps of 0.00001 s
// total 0.441, 0.882, 1.323 and 1.764 frames, giving 0, 1, 0 and 1.
std::size_t DiskWriter::framesDue(double seconds) {
    if (!(seconds > 0.0)) return 0;  // time never runs back (and NaN is no time)
    seconds_ += seconds;
    auto target = static_cast<std::uint64_t>(std::llround(seconds_ * sampleRate_));
    std::size_t frames = target > due_ ? static_cast<std::size_t>(target - due_) : 0;
    due_ = std::max(due_, target);
    return frames;
}

void DiskWriter::write(const float* samples, std::size_t frames) {
    bytes_.resize(frames * 4);
    for (std::size_t i = 0; i < frames * 2; ++i) {
        float x = samples[i];
        x = x > 1.0f ? 1.0f : (x < -1.0f ? -1.0f : x);
        auto v = static_cast<std::int16_t>(std::lrintf(x * 32767.0f));
        // Low byte first whatever the host's byte order: -1.0 becomes -32767, 0x8001, stored as 01
        // 80.
        bytes_[2 * i] = static_cast<std::uint8_t>(v & 0xff);
        bytes_[2 * i + 1] = static_cast<std::uint8_t>((static_cast<std::uint16_t>(v) >> 8) & 0xff);
    }
    written_ += frames;
    // After one failure nothing more is written, so the error is logged once.
    if (!failure_.empty()) return;
    if (std::fwrite(bytes_.data(), 1, bytes_.size(), file_) != bytes_.size() || std::fflush(file_) != 0) {
        failure_ = "cannot write " + path_ + ": " + std::strerror(errno);
        logError("audio: %s", failure_.c_str());
    }
}

}  // namespace engine::audio
