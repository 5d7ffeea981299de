// SDL2 audio device.
#include "sdl_audio_device.h"

#include <SDL.h>
#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "engine/log.h"

namespace engine::audio {
namespace {

constexpr int kWantedRate = 44100;
constexpr int kWantedFrames = 1024;  // 23 ms a buffer at 44.1 kHz

// ALSA prints its own probing (a missing card, an unknown PCM) straight to
// standard error before SDL gets to say that there is no device. Its lines go
// into our log instead, where the trace and a verbose console still show them.
// SDL loads ALSA at run time, so it is reached the same way; the handle is
// kept open for as long as the process lives, as the handler must be.
void alsaMessage(const char* file, int line, const char* function, int error, const char* format, ...) {
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    (void)file;
    (void)line;
    log("audio: ALSA %s: %s%s%s", function ? function : "", text, error ? ": " : "", error ? std::strerror(-error) : "");
}

void quietAlsa() {
    static const bool done = [] {
        void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
        if (!alsa) return false;
        using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
        using SetHandler = int (*)(Handler);
        auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
        return set && set(&alsaMessage) == 0;
    }();
    (void)done;
}

}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::open(std::string* error) {
    quietAlsa();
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
