// Media decoders for the asset tests (see media_probe.h).
#include "media_probe.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/samplefmt.h>
}

namespace assets {

namespace {

// Turns media files and encoded text into plain figures and bytes, with nullopt for input that
// cannot be decoded. Pictures go from a byte vector through PngReader and readPng into libpng,
// which expands them to RGBA so that one loop can count the visible pixels. Sound is decoded
// packet by packet; LevelMeter gathers energy from the decoded frames until finish turns the sums
// into levels. The base64 and gunzip decoders stand alone, but chained before png they unpack a
// picture embedded in text.
struct PngReader {
    // Borrowed, so the vector must outlive the libpng calls that read through it.
    const std::vector<unsigned char>* data;
    std::size_t at = 0;
};

void readPng(png_structp png, png_bytep out, png_size_t count) {
    auto* r = static_cast<PngReader*>(png_get_io_ptr(png));
    // png_error does not return: it jumps to the setjmp in png(). The check has to come before the
    // copy, or a cut-off file would be read past the vector's end.
    if (r->at + count > r->data->size()) png_error(png, "truncated");
    std::memcpy(out, r->data->data() + r->at, count);
    r->at += count;
}

// av_strerror fills the buffer with a generic text even for a code it does not know, so its result
// needs no check.
std::string avError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// Calls fn(i, v) for every sample v of the frame, i its sample frame (0 .. nb_samples - 1);
// false for a sample format our encoders do not produce.
template <class Fn>
bool forEachSample(const AVFrame* f, Fn fn) {
    auto fmt = static_cast<AVSampleFormat>(f->format);
    int channels = f->ch_layout.nb_channels;
    bool planar = av_sample_fmt_is_planar(fmt);
    int planes = planar ? channels : 1;
    // Planar formats keep one plane per channel; interleaved ones keep all channels in a single
    // plane. In interleaved stereo the stride is 2, so value 5 belongs to sample frame 5 / 2 = 2.
    int perPlane = planar ? f->nb_samples : f->nb_samples * channels;
    int stride = planar ? 1 : channels;
    for (int p = 0; p < planes; ++p) {
        for (int i = 0; i < perPlane; ++i) {
            double v = 0;
            switch (fmt) {
                // extended_data reaches every plane, while the frame's data array has room for
                // just eight pointers. The integer formats below are divided by their full scale,
                // so -32768 in 16 bits becomes -1.0.
                case AV_SAMPLE_FMT_FLTP: case AV_SAMPLE_FMT_FLT: v = reinterpret_cast<const float*>(f->extended_data[p])[i]; break;
                case AV_SAMPLE_FMT_S16P: case AV_SAMPLE_FMT_S16: v = reinterpret_cast<const int16_t*>(f->extended_data[p])[i] / 32768.0; break;
                case AV_SAMPLE_FMT_S32P: case AV_SAMPLE_FMT_S32: v = reinterpret_cast<const int32_t*>(f->extended_data[p])[i] / 2147483648.0; break;
                default: return false;
            }
            fn(i / stride, v);
        }
    }
    return true;
}

// Sums the squares of the decoded samples, whole and in 50 ms windows, for the two RMS figures.
class LevelMeter {
public:
    // 44100 Hz gives windows of 2205 sample frames. The lower bound of 1 matters for tiny or zero
    // rates: a window of 0 would never equal the fill count, so no window would close.
    explicit LevelMeter(int sampleRate) : window_(std::max(1, sampleRate / 20)) {}

    // False when the frame's format cannot be read.
    bool add(const AVFrame* f) {
        // Holds one summed energy per sample frame, because planar data arrives channel by channel
        // and the windows need the channels of one instant together. An unreadable format is
        // refused at the first sample, before peak or totals change.
        energy_.assign(f->nb_samples, 0.0);
        if (!forEachSample(f, [&](int i, double v) {
                peak_ = std::max(peak_, std::fabs(v));
                energy_[i] += v * v;
            }))
            return false;
        samplesPerFrame_ = f->ch_layout.nb_channels;
        // The window fill is kept between calls, so a window may span several decoded frames
        // whatever their length.
        for (double e : energy_) {
            total_ += e;
            windowSum_ += e;
            if (++windowFill_ == window_) closeWindow();
        }
        frames_ += f->nb_samples;
        return true;
    }

    // Call once, after the last add. The tail shorter than a window is closed first and averaged
    // over its own length, so it is not diluted by silence that is not there.
    void finish(SoundInfo& info) {
        if (windowFill_ > 0) closeWindow();
        info.peak = peak_;
        // With no frames there are no windows, and max_element would return an end iterator that
        // must not be dereferenced. The RMS fields keep their defaults.
        if (frames_ == 0) return;
        info.rms = std::sqrt(total_ / (frames_ * samplesPerFrame_));
        double loudest = *std::max_element(windows_.begin(), windows_.end());
        double sum = 0;
        int count = 0;
        for (double w : windows_) {
            // The windows hold mean squares, so the factor is a power ratio; in amplitude it is
            // about 0.032. The loudest window passes its own test, so count is at least 1, and for
            // pure silence every window passes and the result is 0.
            if (w >= loudest * 1e-3) {  // -30 dB
                sum += w;
                ++count;
            }
        }
        info.loudRms = std::sqrt(sum / count);
    }

private:
    void closeWindow() {
        windows_.push_back(windowSum_ / (windowFill_ * samplesPerFrame_));
        windowSum_ = 0;
        windowFill_ = 0;
    }

    int window_;
    int samplesPerFrame_ = 1;
    std::vector<double> energy_;
    std::vector<double> windows_;  // mean square of each window
    double windowSum_ = 0;
    int windowFill_ = 0;
    double total_ = 0;
    long long frames_ = 0;
    double peak_ = 0;
};

}  // namespace

std::optional<PngInfo> MediaProbe::png(const std::vector<unsigned char>& data, std::string* error) {
    // The size test comes first because png_sig_cmp reads eight bytes. The reader still starts at
    // offset 0, as libpng has not been told that the signature was consumed.
    if (data.size() < 8 || png_sig_cmp(data.data(), 0, 8) != 0) {
        if (error) *error = "not a PNG";
        return std::nullopt;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    PngReader reader{&data};
    std::vector<unsigned char> pixels;
    std::vector<png_bytep> rows;
    PngInfo result;
    // Any libpng error from here on, including the one raised by readPng, lands in this branch,
    // which frees both structs.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        if (error) *error = "damaged PNG";
        return std::nullopt;
    }
    png_set_read_fn(png, &reader, readPng);
    png_read_info(png, info);
    result.width = static_cast<int>(png_get_image_width(png, info));
    result.height = static_cast<int>(png_get_image_height(png, info));
    int type = png_get_color_type(png, info);
    // Asked before the transformations below, since they give every picture an alpha channel. A
    // tRNS chunk counts as alpha too, as in a palette picture with transparent entries.
    result.hasAlpha = (type & PNG_COLOR_MASK_ALPHA) || png_get_valid(png, info, PNG_INFO_tRNS);
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    // Must follow the transformations and precede png_get_rowbytes, which then gives the converted
    // row size of four bytes per pixel. The buffer and the alpha loop at the end rely on that
    // layout.
    png_read_update_info(png, info);
    std::size_t stride = png_get_rowbytes(png, info);
    pixels.resize(stride * result.height);
    for (int y = 0; y < result.height; ++y) rows.push_back(pixels.data() + y * stride);
    png_read_image(png, rows.data());
    // Reads the chunks after the pixels as well, so damage there also fails the picture.
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    for (std::size_t i = 3; i < pixels.size(); i += 4) result.visiblePixels += pixels[i] != 0;
    return result;
}

std::optional<std::vector<unsigned char>> MediaProbe::readFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return std::nullopt;
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

std::optional<PngInfo> MediaProbe::pngFile(const std::string& path, std::string* error) {
    auto data = readFile(path);
    if (!data) {
        if (error) *error = "cannot read " + path;
        return std::nullopt;
    }
    return png(*data, error);
}

std::optional<SoundInfo> MediaProbe::sound(const std::string& path, std::string* error) {
    av_log_set_level(AV_LOG_ERROR);  // the MP3 decoder's notes on gapless trimming are not faults
    AVFormatContext* raw = nullptr;
    int rc = avformat_open_input(&raw, path.c_str(), nullptr, nullptr);
    // A failed open frees the context itself, so there is nothing to release yet.
    if (rc < 0) {
        if (error) *error = "cannot open: " + avError(rc);
        return std::nullopt;
    }
    std::unique_ptr<AVFormatContext, void (*)(AVFormatContext*)> format(raw, [](AVFormatContext* f) { avformat_close_input(&f); });
    if ((rc = avformat_find_stream_info(format.get(), nullptr)) < 0) {
        if (error) *error = "no stream info: " + avError(rc);
        return std::nullopt;
    }
    const AVCodec* codec = nullptr;
    int stream = av_find_best_stream(format.get(), AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
    if (stream < 0 || !codec) {
        if (error) *error = "no audio stream";
        return std::nullopt;
    }
    std::unique_ptr<AVCodecContext, void (*)(AVCodecContext*)> decoder(avcodec_alloc_context3(codec),
                                                                        [](AVCodecContext* c) { avcodec_free_context(&c); });
    // The decoder takes rate, channels and codec setup data from the container, so this has to
    // happen before it is opened.
    avcodec_parameters_to_context(decoder.get(), format->streams[stream]->codecpar);
    if ((rc = avcodec_open2(decoder.get(), codec, nullptr)) < 0) {
        if (error) *error = "cannot open decoder: " + avError(rc);
        return std::nullopt;
    }
    SoundInfo info;
    // This is the decoder's name, which can differ from the format's: MP3 may show up as
    // "mp3float".
    info.codec = codec->name;
    info.container = format->iformat->name;
    info.sampleRate = decoder->sample_rate;
    info.channels = decoder->ch_layout.nb_channels;
    std::unique_ptr<AVPacket, void (*)(AVPacket*)> packet(av_packet_alloc(), [](AVPacket* p) { av_packet_free(&p); });
    std::unique_ptr<AVFrame, void (*)(AVFrame*)> frame(av_frame_alloc(), [](AVFrame* f) { av_frame_free(&f); });
    LevelMeter meter(info.sampleRate);
    bool levelsKnown = true;
    auto drain = [&]() {
        while (avcodec_receive_frame(decoder.get(), frame.get()) == 0) {
            info.frames += frame->nb_samples;
            // After the first unreadable frame the meter is no longer called, but the frame count
            // goes on, so the duration stays right without levels.
            levelsKnown = levelsKnown && meter.add(frame.get());
        }
    };
    while (av_read_frame(format.get(), packet.get()) >= 0) {
        if (packet->stream_index == stream) {
            if ((rc = avcodec_send_packet(decoder.get(), packet.get())) < 0) {
                if (error) *error = "decoding failed: " + avError(rc);
                return std::nullopt;
            }
            // Emptying the decoder after each packet leaves it ready to accept the next one.
            drain();
        }
        av_packet_unref(packet.get());
    }
    // A null packet marks the end of the stream and releases frames the decoder still holds back;
    // without it the tail of the sound would be missing.
    avcodec_send_packet(decoder.get(), nullptr);
    drain();
    info.levelsRead = levelsKnown;
    if (levelsKnown) meter.finish(info);
    return info;
}

std::optional<std::vector<unsigned char>> MediaProbe::base64(const std::string& text) {
    std::vector<unsigned char> out;
    unsigned value = 0;
    int bits = 0;
    for (char c : text) {
        int d;
        if (c >= 'A' && c <= 'Z') d = c - 'A';
        else if (c >= 'a' && c <= 'z') d = c - 'a' + 26;
        else if (c >= '0' && c <= '9') d = c - '0' + 52;
        else if (c == '+') d = 62;
        else if (c == '/') d = 63;
        else if (c == '=' || c == '\n' || c == '\r' || c == ' ' || c == '\t') continue;
        else return std::nullopt;
        // Old bits shift out at the top, which is harmless as just the low ones are read. "TQ=="
        // gives 19 and 16, so value is 1232 with 12 bits; 1232 >> 4 is 77, the letter M, and the 4
        // spare bits are dropped.
        value = (value << 6) | static_cast<unsigned>(d);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<unsigned char>((value >> bits) & 0xff));
        }
    }
    return out;
}

std::optional<std::vector<unsigned char>> MediaProbe::gunzip(const std::vector<unsigned char>& data) {
    z_stream z{};
    if (inflateInit2(&z, 16 + MAX_WBITS) != Z_OK) return std::nullopt;  // gzip header only
    std::vector<unsigned char> out;
    unsigned char chunk[16384];
    z.next_in = const_cast<unsigned char*>(data.data());
    z.avail_in = static_cast<uInt>(data.size());
    int rc;
    do {
        z.next_out = chunk;
        z.avail_out = sizeof chunk;
        rc = inflate(&z, Z_NO_FLUSH);
        // Truncated data ends here too: with no input left and no progress possible, inflate
        // returns Z_BUF_ERROR.
        if (rc != Z_OK && rc != Z_STREAM_END) {
            inflateEnd(&z);
            return std::nullopt;
        }
        // Takes just the filled part of the chunk; 40000 bytes of output arrive as 16384, 16384
        // and 7232.
        out.insert(out.end(), chunk, chunk + (sizeof chunk - z.avail_out));
    } while (rc != Z_STREAM_END);
    inflateEnd(&z);
    return out;
}

}  // namespace assets
