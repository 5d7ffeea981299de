// FFmpeg decoding: libavformat reads the container through our own file
// reader (so probing sees the bytes, never the name), libavcodec decodes,
// libswresample converts to stereo float at the output rate.
#include "audio_decoder.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

namespace engine::audio {
namespace {

// Turns a sound file into interleaved stereo floats, either pulled piecemeal through read() or
// whole through decodeAll(). open() builds the chain of file, reader, demuxer and codec; the
// resampler waits for the first decoded frame, whose format it needs. decodeMore() advances the
// chain and appends to pending_, from which read() hands samples out. Failures that go through
// fail() record a reason in error_ and close everything, so FFmpeg pointers may be null after such
// a call.
constexpr int kIoBufferSize = 32 * 1024;
// Consecutive decoding errors after which a stream is given up.
constexpr int kMaxConsecutiveErrors = 64;
// Longest declared length that decodeAll() reserves memory for up front.
constexpr double kMaxReservedSeconds = 60.0;

// A short read still returns its bytes; the end or an error is reported only when nothing was
// read. FFmpeg expects AVERROR_EOF there, not 0.
int readFile(void* opaque, uint8_t* buffer, int size) {
    auto* file = static_cast<std::FILE*>(opaque);
    std::size_t n = std::fread(buffer, 1, static_cast<std::size_t>(size), file);
    if (n > 0) return static_cast<int>(n);
    return std::ferror(file) ? AVERROR(EIO) : AVERROR_EOF;
}

int64_t seekFile(void* opaque, int64_t offset, int whence) {
    auto* file = static_cast<std::FILE*>(opaque);
    // FFmpeg asks for the file size through the seek callback; this must answer without moving the
    // read position.
    if (whence == AVSEEK_SIZE) {
        struct stat st {};
        return ::fstat(fileno(file), &st) == 0 ? static_cast<int64_t>(st.st_size) : AVERROR(errno);
    }
    // AVSEEK_FORCE is an FFmpeg hint bit that fseeko would not understand as part of whence.
    whence &= ~AVSEEK_FORCE;
    if (::fseeko(file, offset, whence) != 0) return AVERROR(errno);
    return ::ftello(file);
}

std::string avError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

}  // namespace

AudioDecoder::AudioDecoder(int sampleRate) : sampleRate_(sampleRate) {
    // Our own log names the file and the reason; FFmpeg's lines would only repeat it.
    static std::once_flag quiet;
    // The log level is global to the process, so it is set once for all decoders.
    std::call_once(quiet, [] { av_log_set_level(AV_LOG_QUIET); });
}

AudioDecoder::~AudioDecoder() { close(); }

// Returns false so that callers can write return fail(...). A code of 0 means FFmpeg has no reason
// to add. close() leaves error_ alone, so the message outlives the cleanup.
bool AudioDecoder::fail(const std::string& what, int code) {
    error_ = code ? what + ": " + avError(code) : what;
    close();
    return false;
}

bool AudioDecoder::open(const std::string& path) {
    close();
    path_ = path;
    error_.clear();
    file_ = std::fopen(path.c_str(), "rb");
    if (!file_) return fail("cannot open the file", AVERROR(errno));

    auto* buffer = static_cast<unsigned char*>(av_malloc(kIoBufferSize));
    io_ = avio_alloc_context(buffer, kIoBufferSize, 0, file_, readFile, nullptr, seekFile);
    format_ = avformat_alloc_context();
    if (!io_ || !format_) {
        // Without a reader context nothing owns the buffer yet, and close() could not find it.
        if (!io_) av_free(buffer);
        return fail("out of memory", 0);
    }
    format_->pb = io_;
    format_->flags |= AVFMT_FLAG_CUSTOM_IO;
    // An empty name: the demuxer is chosen from the content alone.
    if (int r = avformat_open_input(&format_, "", nullptr, nullptr); r < 0) return fail("not a sound file", r);
    if (int r = avformat_find_stream_info(format_, nullptr); r < 0) return fail("unreadable stream", r);

    const AVCodec* decoder = nullptr;
    streamIndex_ = av_find_best_stream(format_, AVMEDIA_TYPE_AUDIO, -1, -1, &decoder, 0);
    if (streamIndex_ < 0 || !decoder) return fail("no audio stream", streamIndex_ < 0 ? streamIndex_ : 0);
    // Packets of other streams, such as embedded cover art, need not be delivered.
    for (unsigned i = 0; i < format_->nb_streams; ++i)
        if (static_cast<int>(i) != streamIndex_) format_->streams[i]->discard = AVDISCARD_ALL;

    AVStream* stream = format_->streams[streamIndex_];
    codec_ = avcodec_alloc_context3(decoder);
    if (!codec_) return fail("out of memory", 0);
    if (int r = avcodec_parameters_to_context(codec_, stream->codecpar); r < 0) return fail("bad codec parameters", r);
    codec_->pkt_timebase = stream->time_base;
    if (int r = avcodec_open2(codec_, decoder, nullptr); r < 0) return fail("cannot open the codec", r);
    packet_ = av_packet_alloc();
    frame_ = av_frame_alloc();
    if (!packet_ || !frame_) return fail("out of memory", 0);
    return true;
}

// Works on a half-built or already closed decoder, since each pointer is checked or may be null.
// The order matters: the demuxer goes before the reader it uses, and the reader before its file.
// path_ and error_ are kept, for rewind() and for the caller.
void AudioDecoder::close() {
    av_frame_free(&frame_);
    av_packet_free(&packet_);
    avcodec_free_context(&codec_);
    avformat_close_input(&format_);  // leaves our reader alone (custom I/O)
    if (io_) {
        // Freed through the context because FFmpeg may have replaced the buffer that open()
        // allocated.
        av_freep(&io_->buffer);
        avio_context_free(&io_);
    }
    if (file_) {
        std::fclose(file_);
        file_ = nullptr;
    }
    swr_free(&swr_);
    swrRate_ = 0;
    swrFormat_ = -1;
    swrChannels_ = 0;
    streamIndex_ = -1;
    drainingDecoder_ = false;
    finished_ = false;
    pending_.clear();
    pendingOffset_ = 0;
}

// Starts again by reopening the file rather than seeking, so codec and resampler carry nothing
// over. It can fail like any open().
bool AudioDecoder::rewind() {
    std::string path = path_;
    return open(path);
}

bool AudioDecoder::setUpResampler(const AVFrame* frame) {
    swr_free(&swr_);
    AVChannelLayout in{};
    // Some files give only a channel count; the resampler needs a real layout, so the usual one
    // for that count is assumed.
    if (frame->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
        av_channel_layout_default(&in, frame->ch_layout.nb_channels);
    else
        av_channel_layout_copy(&in, &frame->ch_layout);
    AVChannelLayout out = AV_CHANNEL_LAYOUT_STEREO;
    int r = swr_alloc_set_opts2(&swr_, &out, AV_SAMPLE_FMT_FLT, sampleRate_, &in,
                                static_cast<AVSampleFormat>(frame->format), frame->sample_rate, 0, nullptr);
    // Saved first, because uninit resets the layout.
    int channels = in.nb_channels;
    av_channel_layout_uninit(&in);
    if (r < 0 || !swr_) return fail("cannot set up the resampler", r);
    if (channels == 1) {
        // Mono at full level on both sides (the default mix puts it 3 dB down).
        const double matrix[2] = {1.0, 1.0};
        // Must come before swr_init(). One input column and two output rows: a mono sample of 0.5
        // becomes 0.5 left and 0.5 right.
        swr_set_matrix(swr_, matrix, 1);
    }
    if (int r2 = swr_init(swr_); r2 < 0) return fail("cannot set up the resampler", r2);
    swrRate_ = frame->sample_rate;
    swrFormat_ = frame->format;
    swrChannels_ = frame->ch_layout.nb_channels;
    return true;
}

// Builds the resampler on the first frame and again whenever rate, format or channel count changes
// in mid-stream.
bool AudioDecoder::convert(const AVFrame* frame) {
    if (!swr_ || frame->sample_rate != swrRate_ || frame->format != swrFormat_ ||
        frame->ch_layout.nb_channels != swrChannels_) {
        if (swr_) flushResampler();  // keep what the old one still holds
        if (!setUpResampler(frame)) return false;
    }
    return runResampler(frame->extended_data, frame->nb_samples);
}

// Null input tells swr_convert() to give out the samples it holds back for filtering.
void AudioDecoder::flushResampler() { runResampler(nullptr, 0); }

// Grows pending_ by the upper bound, converts in place, then trims to what came out. With a
// capacity of 1100 frames and 1024 produced, 2048 floats stay; on an error the old size is
// restored.
bool AudioDecoder::runResampler(uint8_t* const* input, int inputFrames) {
    int capacity = swr_get_out_samples(swr_, inputFrames);
    if (capacity <= 0) return true;
    std::size_t old = pending_.size();
    pending_.resize(old + static_cast<std::size_t>(capacity) * kChannels);
    auto* out = reinterpret_cast<uint8_t*>(pending_.data() + old);
    int n = swr_convert(swr_, &out, capacity, const_cast<const uint8_t**>(input), inputFrames);
    pending_.resize(old + static_cast<std::size_t>(std::max(n, 0)) * kChannels);
    return n >= 0;
}

// Runs until one frame has been converted, the stream ends or decoding fails. True means the call
// made progress, not that samples were added: at the end it returns true once with finished_ set,
// and false from then on. The error count is local, so each good frame starts it afresh.
bool AudioDecoder::decodeMore() {
    int errors = 0;
    while (format_ && !finished_) {
        int r = avcodec_receive_frame(codec_, frame_);
        if (r == 0) {
            bool ok = convert(frame_);
            // A failed convert() may have closed the decoder and nulled frame_.
            if (frame_) av_frame_unref(frame_);
            if (!ok) return false;
            return true;
        }
        if (r == AVERROR_EOF) {
            if (swr_) flushResampler();  // the resampler's tail
            finished_ = true;
            return true;
        }
        if (r != AVERROR(EAGAIN)) {
            // A broken frame: skip it, but not forever.
            if (++errors > kMaxConsecutiveErrors) return fail("too many decoding errors", r);
            continue;
        }
        if (drainingDecoder_) {  // a codec that wants input while draining: nothing more will come
            finished_ = true;
            return true;
        }
        r = av_read_frame(format_, packet_);
        if (r < 0) {
            // A null packet starts draining, so that frames the codec still holds come out. A read
            // error ends the input just as the end of the file does.
            avcodec_send_packet(codec_, nullptr);
            drainingDecoder_ = true;
            continue;
        }
        if (packet_->stream_index == streamIndex_) {
            r = avcodec_send_packet(codec_, packet_);
            if (r < 0 && r != AVERROR(EAGAIN) && ++errors > kMaxConsecutiveErrors) {
                av_packet_unref(packet_);
                return fail("too many decoding errors", r);
            }
        }
        av_packet_unref(packet_);
    }
    return false;
}

// Returns fewer frames than asked only when the stream has ended or failed, and 0 when nothing is
// left.
std::size_t AudioDecoder::read(float* out, std::size_t frames) {
    while (pendingFrames() < frames && decodeMore()) {
    }
    std::size_t n = std::min(frames, pendingFrames());
    std::copy_n(pending_.data() + pendingOffset_, n * kChannels, out);
    pendingOffset_ += n * kChannels;
    if (pendingOffset_ == pending_.size()) {
        pending_.clear();
        pendingOffset_ = 0;
    } else if (pendingOffset_ > 64 * 1024) {
        // Moving the rest down on every read would be wasteful, so used samples pile up first.
        // Reading 4096 frames (8192 floats) at a time, the ninth read reaches 73728 and triggers
        // it.
        pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(pendingOffset_));
        pendingOffset_ = 0;
    }
    return n;
}

bool AudioDecoder::decodeAll(const std::string& path, PcmBuffer& out) {
    out.samples.clear();
    if (!open(path)) return false;
    // The length a header declares is only a hint: a broken or hostile file may
    // claim years. Reserve for what an effect plausibly holds; longer sound grows.
    const double declared = format_->duration > 0 ? static_cast<double>(format_->duration) / AV_TIME_BASE : 0.0;
    // Two seconds at 44100 Hz reserve (88200 + 1) * 2 = 176402 floats.
    if (declared > 0 && declared <= kMaxReservedSeconds)
        out.samples.reserve(static_cast<std::size_t>(declared * sampleRate_ + 1) * kChannels);
    constexpr std::size_t kChunk = 4096;
    std::vector<float> chunk(kChunk * kChannels);
    while (std::size_t n = read(chunk.data(), kChunk))
        out.samples.insert(out.samples.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(n * kChannels));
    close();
    // A file that breaks part way keeps what came before the damage.
    if (out.samples.empty()) {
        // An error recorded while decoding says more, so it is kept.
        if (error_.empty()) error_ = "no sound in the file";
        return false;
    }
    // Some sound was decoded, so an error met later in the file doesn't count as a failure.
    error_.clear();
    out.samples.shrink_to_fit();
    return true;
}

}  // namespace engine::audio
