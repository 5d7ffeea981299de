// The mixer: effect voices and the music stream summed into one stereo bus.
//
// The game thread talks to it only through two lock-free queues: commands in
// (play, pause, stop, volumes, music) and events out (a voice ended, the music
// ended). The mixing thread (the device callback, or the game thread for the
// disk output) applies the commands at the start of each buffer and mixes; it
// neither allocates nor decodes nor locks. Sound data is borrowed: whoever
// posts a PlayEffect keeps the buffer alive until that voice's EffectEnded.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>

#include "engine/audio_backend.h"
#include "limiter.h"
#include "pcm_buffer.h"
#include "spsc_queue.h"

namespace engine::audio {

class MusicStream;

struct MixerCommand {
    enum Kind : std::uint8_t {
        PlayEffect,
        PauseEffect,
        ResumeEffect,
        StopEffect,
        EffectsVolume,
        MusicVolume,
        StartMusic,
        PauseMusic,
        ResumeMusic,
        StopMusic,
    };
    Kind kind;
    EffectId id = 0;                 // effect commands
    const PcmBuffer* pcm = nullptr;  // PlayEffect
    bool loop = false;               // PlayEffect
    bool paused = false;             // PlayEffect: start paused
    float volume = 0.0f;             // volume commands, 0..1
    std::uint32_t serial = 0;        // StartMusic, StopMusic
};

struct MixerEvent {
    enum Kind : std::uint8_t { EffectEnded, MusicEnded };
    Kind kind;
    EffectId id = 0;           // EffectEnded: the mixer holds no more of its data
    std::uint32_t serial = 0;  // MusicEnded: the start that played to its end
};

class Mixer {
public:
    static constexpr std::size_t kMaxVoices = 256;
    static constexpr std::size_t kChunk = 256;  // frames mixed in one pass

    // `music` may be null (no music then); it must outlive the mixer.
    Mixer(int sampleRate, MusicStream* music);
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // Game thread. Commands are applied in the order posted; those that do not
    // fit the queue wait here and go with a later flush().
    void post(const MixerCommand& command);
    bool flush();  // true when none is held back
    bool poll(MixerEvent& event);

    // Mixing thread.
    void applyCommands();
    // True when the music has `frames` decoded frames waiting (or needs none:
    // stopped, paused, or ending sooner). Drops blocks of older starts.
    bool musicReady(std::size_t frames);
    // Interleaved stereo float, -1..1, `frames` frames.
    void render(float* out, std::size_t frames);
    void mix(float* out, std::size_t frames) {
        applyCommands();
        render(out, frames);
    }

    int sampleRate() const { return sampleRate_; }
    // Mixing thread, or any thread as a rough figure.
    std::size_t voiceCount() const { return voiceCount_.load(std::memory_order_relaxed); }
    // Buffers in which playing music had no decoded data ready (device only).
    std::uint64_t musicUnderruns() const { return underruns_.load(std::memory_order_relaxed); }

private:
    struct Voice {
        EffectId id;
        const PcmBuffer* pcm;
        std::size_t position;  // frames
        bool loop;
        bool paused;
        bool ended;  // waits for its EffectEnded to be queued
    };

    // A volume that moves to a new value over a few milliseconds (no clicks).
    struct Ramp {
        float value = 1.0f;
        float target = 1.0f;
        float step = 0.0f;
        std::uint32_t left = 0;
        void set(float to, std::uint32_t frames);
        float next() {
            if (left == 0) return value;
            value = --left == 0 ? target : value + step;
            return value;
        }
    };

    void apply(const MixerCommand& command);
    Voice* findVoice(EffectId id);
    void reportEnded();
    void renderChunk(float* out, std::size_t frames);
    void mixVoices(std::size_t frames);
    void readMusic(std::size_t frames);
    void dropStaleMusic();

    int sampleRate_;
    std::uint32_t rampFrames_;
    MusicStream* music_;

    SpscQueue<MixerCommand, 1024> commands_;
    SpscQueue<MixerEvent, 4096> events_;
    std::deque<MixerCommand> heldBack_;  // game thread

    std::array<Voice, kMaxVoices> voices_{};
    std::atomic<std::size_t> voiceCount_{0};
    Ramp effectsGain_;
    Ramp musicGain_;

    bool musicActive_ = false;
    bool musicPaused_ = false;
    std::uint32_t musicSerial_ = 0;
    std::size_t blockPosition_ = 0;  // frames used of the front block
    bool musicEndPending_ = false;
    std::uint32_t musicEndSerial_ = 0;
    std::atomic<std::uint64_t> underruns_{0};

    std::array<float, kChunk * kChannels> effectsBus_{};
    std::array<float, kChunk * kChannels> musicBus_{};
    Limiter limiter_;
};

}  // namespace engine::audio
