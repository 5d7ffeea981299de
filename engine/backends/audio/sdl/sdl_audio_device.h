// The SDL2 sound device: opens the default output as stereo float and calls
// a render function from SDL's audio thread for every buffer.
//
// The rate is the device's own (44.1 kHz asked, anything accepted) so that
// decoders resample once, straight to what the device plays; SDL converts the
// sample format and channels if the hardware wants others.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace engine::audio {

class SdlAudioDevice {
public:
    // Called on SDL's audio thread; must not block, allocate or decode.
    using RenderFn = void (*)(void* context, float* out, std::size_t frames);

    // Opened paused. Null, with *error set, when there is no usable device.
    static std::unique_ptr<SdlAudioDevice> open(std::string* error);
    ~SdlAudioDevice();  // no callback runs once this returns
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // Callbacks begin.
    void start(RenderFn render, void* context);

    int sampleRate() const { return sampleRate_; }
    std::size_t bufferFrames() const { return bufferFrames_; }  // frames per callback
    const char* driverName() const;

private:
    SdlAudioDevice(std::uint32_t device, int sampleRate, std::size_t bufferFrames);
    static void callback(void* user, std::uint8_t* stream, int bytes);

    std::uint32_t device_;
    int sampleRate_;
    std::size_t bufferFrames_;
    RenderFn render_ = nullptr;
    void* context_ = nullptr;
};

}  // namespace engine::audio
