// SDL2 audio device.
#include "sdl_audio_device.h"

#include <SDL.h>

#include <cstring>

namespace engine::audio {
namespace {

constexpr int kWantedRate = 44100;
constexpr int kWantedFrames = 1024;  // 23 ms a buffer at 44.1 kHz

}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::open(std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    SDL_AudioSpec want{};
    want.freq = kWantedRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = kWantedFrames;
    want.callback = &SdlAudioDevice::callback;
    SDL_AudioSpec have{};
    // The user pointer is set below, before the device is unpaused.
    auto holder = std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice(0, 0, 0));
    want.userdata = holder.get();
    SDL_AudioDeviceID device = SDL_OpenAudioDevice(
        nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
    if (device == 0) {
        if (error) *error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        holder.reset();  // never opened: its destructor must not quit the subsystem again
        return nullptr;
    }
    holder->device_ = device;
    holder->sampleRate_ = have.freq;
    holder->bufferFrames_ = have.samples;
    return holder;
}

SdlAudioDevice::SdlAudioDevice(std::uint32_t device, int sampleRate, std::size_t bufferFrames)
    : device_(device), sampleRate_(sampleRate), bufferFrames_(bufferFrames) {}

SdlAudioDevice::~SdlAudioDevice() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);  // waits for a callback under way
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::start(RenderFn render, void* context) {
    SDL_LockAudioDevice(device_);
    render_ = render;
    context_ = context;
    SDL_UnlockAudioDevice(device_);
    SDL_PauseAudioDevice(device_, 0);
}

const char* SdlAudioDevice::driverName() const {
    const char* name = SDL_GetCurrentAudioDriver();
    return name ? name : "";
}

void SdlAudioDevice::callback(void* user, std::uint8_t* stream, int bytes) {
    auto* self = static_cast<SdlAudioDevice*>(user);
    std::size_t frames = static_cast<std::size_t>(bytes) / (2 * sizeof(float));
    if (!self->render_) {
        std::memset(stream, 0, static_cast<std::size_t>(bytes));
        return;
    }
    self->render_(self->context_, reinterpret_cast<float*>(stream), frames);
}

}  // namespace engine::audio
