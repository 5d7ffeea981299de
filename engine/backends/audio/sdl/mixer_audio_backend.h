// The real audio backend: FFmpeg decoding, our mixer, and one of three outputs.
//
//   "sdl"        the SDL2 sound device; mixing runs on SDL's audio thread and
//                advance() only exchanges state with it.
//   "disk:FILE"  raw s16le stereo 44.1 kHz written in step with the game
//                clock: advance(dt) mixes exactly the frames that dt adds (see
//                DiskWriter). To be deterministic it waits, inside advance(),
//                for every effect decode asked for so far and for the music
//                data of the span it mixes; acceptable for a test output,
//                never done for the device.
//   pulled       mixes only when pull() is called, as a device callback would
//                (benchmarks, and tests of the device path with no device).
//
// Effects are decoded once per file on a worker and cached until unloaded;
// an effect that is not decoded yet starts as soon as it is. The disk output
// starts every effect of a frame at the next advance(), in the order played,
// so its file and its log lines are the same from run to run. Music streams from a second worker. Effect and music state is
// as of the last call or advance(): an effect that ran out is seen as ended
// after the next one. A file that cannot be read or decoded is logged once,
// "audio: cannot decode NAME: reason", and plays nothing; its effect id is
// valid and reads as not playing. rewindMusic() starts the music again from
// its beginning and plays it (also when it was paused); once the music is
// stopped it does nothing. Game thread only, except pull().
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio_backend.h"
#include "effect_cache.h"
#include "mixer.h"
#include "music_stream.h"

namespace engine::audio {

class DiskWriter;
class SdlAudioDevice;

class MixerAudioBackend final : public AudioBackend {
public:
    static constexpr int kDiskRate = 44100;

    // "sdl" or "disk:FILE"; null, after a log line saying why, when the output
    // cannot be opened (no sound device, an unwritable file, an unknown name).
    // reason, when given, gets the cause alone (the sound system's or the
    // file system's words), for a caller that reports it in a message of its own.
    static std::unique_ptr<MixerAudioBackend> create(const std::string& output, std::string* reason = nullptr);
    static std::unique_ptr<MixerAudioBackend> createDevice(std::string* reason = nullptr);
    static std::unique_ptr<MixerAudioBackend> createDisk(const std::string& file, std::string* reason = nullptr);
    static std::unique_ptr<MixerAudioBackend> createPulled(int sampleRate);
    ~MixerAudioBackend() override;

    const char* name() const override;

    void preloadMusic(const std::string& path) override;
    void playMusic(const std::string& path, bool loop) override;
    void stopMusic(bool releaseData) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void rewindMusic() override;
    bool willPlayMusic() const override { return musicState_ != MusicState::Stopped; }
    bool isMusicPlaying() const override { return musicState_ == MusicState::Playing; }
    float musicVolume() const override { return musicVolume_; }
    void setMusicVolume(float volume) override;

    float effectsVolume() const override { return effectsVolume_; }
    void setEffectsVolume(float volume) override;
    EffectId playEffect(const std::string& path, bool loop) override;
    void pauseEffect(EffectId id) override;
    void resumeEffect(EffectId id) override;
    void stopEffect(EffectId id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;
    void preloadEffect(const std::string& path) override;
    void unloadEffect(const std::string& path) override;
    bool isEffectPlaying(EffectId id) const override;
    bool isEffectLooping(EffectId id) const override;

    void advance(double seconds) override;

    // Pulled output only: the next `frames` frames of interleaved stereo float.
    // Any one thread at a time, like a device callback.
    void pull(float* out, std::size_t frames);

    // Blocks until every effect asked for so far is decoded (tests, benchmarks).
    void waitForEffectDecoding() { cache_.waitUntilIdle(); }

    int sampleRate() const { return sampleRate_; }
    std::size_t deviceBufferFrames() const;   // frames per device callback; 0 without a device
    std::uint64_t framesWritten() const;      // disk output; 0 otherwise
    // Disk output: why the file stopped taking sound; "" while it takes it, and for other outputs.
    std::string outputFailure() const;
    bool isEffectCached(const std::string& path) const { return cache_.contains(path); }
    std::size_t effectsInMixer() const { return voicesInMixer_; }
    std::uint64_t musicUnderruns() const { return mixer_.musicUnderruns(); }

private:
    enum class Output { Device, Disk, Pulled };
    enum class MusicState { Stopped, Playing, Paused };

    struct Voice {
        std::shared_ptr<EffectSound> sound;
        bool loop = false;
        bool paused = false;
        bool live = true;      // not stopped and not ended
        bool inMixer = false;  // posted, its EffectEnded not yet seen
    };

    MixerAudioBackend(Output output, int sampleRate);
    static void render(void* self, float* out, std::size_t frames);

    void pump();
    void startWaitingVoices();
    bool start(EffectId id, Voice& voice);
    void logFailure(EffectSound& sound);
    void mixToDisk(std::size_t frames);
    void waitForMusic(std::size_t frames);

    Output output_;
    int sampleRate_;

    // Declared in this order so that the device stops before the mixer goes,
    // and the mixer before the data it borrows.
    MusicStream music_;
    EffectCache cache_;
    std::unordered_map<EffectId, Voice> voices_;
    std::vector<EffectId> waitingForData_;  // live voices not yet handed to the mixer, in play order
    std::size_t voicesInMixer_ = 0;
    EffectId lastId_ = 0;
    float effectsVolume_ = 1.0f;
    float musicVolume_ = 1.0f;

    MusicState musicState_ = MusicState::Stopped;
    std::string musicPath_;
    bool musicLoop_ = false;
    std::uint32_t musicSerial_ = 0;

    Mixer mixer_;
    std::unique_ptr<DiskWriter> disk_;
    std::vector<float> diskBuffer_;
    std::unique_ptr<SdlAudioDevice> device_;
};

}  // namespace engine::audio
