// Decoders used by the asset tests to prove that generated files are what their names say:
// PNG (libpng), AAC / MP3 sound (FFmpeg), gzip (zlib) and base64 (particle textures).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace assets {

struct PngInfo {
    int width = 0;
    int height = 0;
    bool hasAlpha = false;
    long long visiblePixels = 0;  // pixels with alpha above zero
};

struct SoundInfo {
    std::string codec;       // FFmpeg's codec name: "aac", "mp3", ...
    std::string container;   // FFmpeg's format name: "mov,mp4,m4a,3gp,3g2,mj2", "mp3", ...
    int sampleRate = 0;
    int channels = 0;
    long long frames = 0;    // decoded sample frames
    bool levelsRead = false; // false for a decoded sample format the probe cannot read
    double peak = 0;         // largest absolute sample value, 0..1 (above 1 where the encoder overshot)
    double rms = 0;          // over the whole file and every channel, 0..1
    double loudRms = 0;      // over the 50 ms windows within 30 dB of the loudest one: the level of
                             // what is heard, pauses of a voice line left out
};

class MediaProbe {
public:
    // Decodes the whole PNG (so a damaged one fails); nullopt with *error otherwise.
    static std::optional<PngInfo> png(const std::vector<unsigned char>& data, std::string* error);
    static std::optional<PngInfo> pngFile(const std::string& path, std::string* error);
    // Decodes every audio frame of the file's first audio stream.
    static std::optional<SoundInfo> sound(const std::string& path, std::string* error);
    static std::optional<std::vector<unsigned char>> base64(const std::string& text);
    static std::optional<std::vector<unsigned char>> gunzip(const std::vector<unsigned char>& data);
    static std::optional<std::vector<unsigned char>> readFile(const std::string& path);
};

}  // namespace assets
