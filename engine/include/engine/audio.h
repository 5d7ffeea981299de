// The engine's audio front: music and sound effects by asset file name.
//
// Names are resolved through FileUtils (search paths, user art first) and
// handed to the current AudioBackend as full paths; a name that does not
// resolve is logged ("audio: file not found: NAME") and still passed on as
// given, so playEffect returns an id and the null backend records it.
// Every playEffect, stopEffect, playMusic and volume change is also a trace
// event. Without setBackend the front uses its own null backend. Game thread
// only.
#pragma once

#include <memory>
#include <string>

#include "engine/audio_backend.h"

namespace engine {

class Audio {
public:
    static Audio& shared();

    Audio();
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // Not owned; it must outlive its use here. Null goes back to the built-in
    // null backend (whose state is kept across switches).
    void setBackend(AudioBackend* backend);
    AudioBackend& backend() const { return *backend_; }

    // Music: one stream.
    void preloadMusic(const std::string& file);
    void playMusic(const std::string& file, bool loop = false);
    void stopMusic(bool releaseData = false);
    void pauseMusic();
    void resumeMusic();
    void rewindMusic();
    bool willPlayMusic() const;   // asked to play and not stopped, also while paused
    bool isMusicPlaying() const;  // started and neither paused nor stopped
    float musicVolume() const;
    void setMusicVolume(float volume);  // 0..1

    // Effects.
    float effectsVolume() const;
    void setEffectsVolume(float volume);  // 0..1, applied at once to every effect
    EffectId playEffect(const std::string& file, bool loop = false);
    void pauseEffect(EffectId id);
    void resumeEffect(EffectId id);
    void stopEffect(EffectId id);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();
    void preloadEffect(const std::string& file);
    void unloadEffect(const std::string& file);
    bool isEffectPlaying(EffectId id) const;
    bool isEffectLooping(EffectId id) const;

    // The game clock moved on by this many simulated seconds; once per frame.
    void advance(double seconds);

private:
    std::string resolve(const std::string& file) const;
    void traceVolumes() const;

    std::unique_ptr<AudioBackend> nullBackend_;
    AudioBackend* backend_;
};

}  // namespace engine
