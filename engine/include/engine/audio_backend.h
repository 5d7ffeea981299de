// The contract between the engine's audio front (engine/audio.h) and an audio
// backend (sdl device with FFmpeg decoding and our mixer, disk output, null).
//
// Paths given here are full paths already resolved by the front. One music
// stream; any number of effects, each identified by an id that is never reused
// within a process. Volumes are 0..1. Game thread only (a backend may run its
// own audio thread behind this interface).
#pragma once

#include <string>

namespace engine {

using EffectId = unsigned int;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual const char* name() const = 0;

    // Music.
    virtual void preloadMusic(const std::string& path) = 0;
    virtual void playMusic(const std::string& path, bool loop) = 0;
    virtual void stopMusic(bool releaseData) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void rewindMusic() = 0;
    // True once music was asked to play and has not been stopped (also while paused).
    virtual bool willPlayMusic() const = 0;
    // True while music is audible-or-muted-by-volume, i.e. started and not paused or stopped.
    virtual bool isMusicPlaying() const = 0;
    virtual float musicVolume() const = 0;
    virtual void setMusicVolume(float volume) = 0;

    // Effects. A missing or undecodable file still gets an id (it plays nothing).
    virtual float effectsVolume() const = 0;
    virtual void setEffectsVolume(float volume) = 0;
    virtual EffectId playEffect(const std::string& path, bool loop) = 0;
    virtual void pauseEffect(EffectId id) = 0;
    virtual void resumeEffect(EffectId id) = 0;
    virtual void stopEffect(EffectId id) = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void stopAllEffects() = 0;
    virtual void preloadEffect(const std::string& path) = 0;
    virtual void unloadEffect(const std::string& path) = 0;

    // Observable state for tests and the trace.
    virtual bool isEffectPlaying(EffectId id) const = 0;  // started, not finished, stopped or paused
    virtual bool isEffectLooping(EffectId id) const = 0;

    // The game clock advanced by this many simulated seconds (called once per
    // frame by the director). Outputs that mix in step with the game (disk)
    // produce exactly this much sound; real-time devices may ignore it.
    virtual void advance(double seconds) = 0;
};

}  // namespace engine
