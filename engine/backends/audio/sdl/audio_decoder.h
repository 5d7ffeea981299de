// Decodes a sound file with FFmpeg into interleaved stereo float at one rate.
//
// The container and codec are found from the file's content alone (the name's
// extension plays no part), so a .m4a, .mp3 or .wav named wrongly still plays.
// Any channel layout is mixed to stereo (mono goes to both sides at full
// level) and resampled with libswresample. One decoder per thread; it is used
// by the effect loader and the music worker, never by the audio callback.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "pcm_buffer.h"

struct AVFormatContext;
struct AVIOContext;
struct AVCodecContext;
struct AVPacket;
struct AVFrame;
struct SwrContext;

namespace engine::audio {

class AudioDecoder {
public:
    explicit AudioDecoder(int sampleRate);  // output rate in Hz
    ~AudioDecoder();
    AudioDecoder(const AudioDecoder&) = delete;
    AudioDecoder& operator=(const AudioDecoder&) = delete;

    // False when the file cannot be opened or holds no audio stream; error() says why.
    bool open(const std::string& path);
    void close();
    bool isOpen() const { return format_ != nullptr; }
    const std::string& path() const { return path_; }

    // Fills up to `frames` stereo frames; fewer only at the end of the stream,
    // 0 once it is over. Broken packets are skipped.
    std::size_t read(float* out, std::size_t frames);
    bool atEnd() const { return finished_ && pendingFrames() == 0; }

    // Back to the first sample (reopens the file, the one way that is exact
    // for every container).
    bool rewind();

    const std::string& error() const { return error_; }
    int sampleRate() const { return sampleRate_; }

    // The whole file decoded; false (with error() set) when it cannot be read or
    // yields no sound at all.
    bool decodeAll(const std::string& path, PcmBuffer& out);

private:
    bool fail(const std::string& what, int code);
    bool decodeMore();  // converts at least one more frame into pending_, false at the end
    bool convert(const AVFrame* frame);
    void flushResampler();
    bool runResampler(uint8_t* const* input, int inputFrames);
    bool setUpResampler(const AVFrame* frame);
    std::size_t pendingFrames() const { return (pending_.size() - pendingOffset_) / kChannels; }

    int sampleRate_;
    std::string path_;
    std::string error_;
    std::FILE* file_ = nullptr;
    AVIOContext* io_ = nullptr;
    AVFormatContext* format_ = nullptr;
    AVCodecContext* codec_ = nullptr;
    AVPacket* packet_ = nullptr;
    AVFrame* frame_ = nullptr;
    SwrContext* swr_ = nullptr;
    int streamIndex_ = -1;
    // Parameters the resampler was set up for (they may change mid-stream).
    int swrRate_ = 0, swrFormat_ = -1, swrChannels_ = 0;
    bool drainingDecoder_ = false;  // end of file seen, flushing the codec
    bool finished_ = false;         // codec and resampler fully drained
    std::vector<float> pending_;    // converted samples not yet read
    std::size_t pendingOffset_ = 0;
};

}  // namespace engine::audio
