// The browser's audio backend: one Web Audio context, a gain for the music and
// one for the effects, and a source node per sound that plays.
//
// Files are read from the in-memory file system here and decoded whole by the
// browser (decodeAudioData), once per path, cached until unloaded (effects) or
// until other music replaces them (at most the playing and the last preloaded
// music stay decoded). Decoding is asynchronous: a sound played before its
// decode is done starts when it is, unless it was stopped or paused meanwhile.
// A file that cannot be read or decoded is logged once, "audio: cannot decode
// PATH: reason", and plays nothing; its effect id is valid and reads as not
// playing, and music on it reads as stopped. Ids count from 1 and are never
// reused. rewindMusic() starts the music again from its beginning and plays it
// (also when paused); once the music is stopped it does nothing.
//
// Browsers keep a new context silent until the first touch, click or key;
// listeners installed on the window resume it inside that gesture. Until the
// context has run once, sounds keep time by the wall clock: on the first
// gesture each one starts where it would be by then, and a one-shot that
// would have ended by then never plays (and reads as ended on time, so the
// game does not wait on sounds nobody could hear). Play positions follow the
// context's clock, so sounds freeze while the browser suspends it.
//
// Every source node is tagged before it starts: grubbinsName is the name the
// game gave (the path under its search path, "button.m4a"; the file name for
// a path outside them), grubbinsPath the whole path, so a browser test hooking
// AudioBufferSourceNode.prototype.start sees what played.
// State lives on the JavaScript side, in Module.webAudio. One backend at a
// time; the page's main thread only.
#pragma once

#include <memory>
#include <string>

#include "engine/audio_backend.h"

namespace engine::audio {

class WebAudioBackend final : public AudioBackend {
public:
    // Null, after a log line saying why, when the browser has no AudioContext
    // or another backend holds it; reason, when given, gets the cause alone.
    static std::unique_ptr<WebAudioBackend> create(std::string* reason = nullptr);
    ~WebAudioBackend() override;  // closes the context and removes the listeners
    WebAudioBackend(const WebAudioBackend&) = delete;
    WebAudioBackend& operator=(const WebAudioBackend&) = delete;

    const char* name() const override { return "webaudio"; }

    void preloadMusic(const std::string& path) override;
    void playMusic(const std::string& path, bool loop) override;
    void stopMusic(bool releaseData) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void rewindMusic() override;
    bool willPlayMusic() const override;
    bool isMusicPlaying() const override;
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

    // Sound runs on the browser's clock; this only logs decode failures
    // reported since the last call.
    void advance(double seconds) override;

private:
    WebAudioBackend() = default;

    // Hands the file's bytes to the browser for decoding unless the cache of
    // `kind` (effects or music) has the path already.
    void load(int kind, const std::string& path);
    void logDecodeFailures();

    EffectId lastId_ = 0;
    float effectsVolume_ = 1.0f;
    float musicVolume_ = 1.0f;
};

}  // namespace engine::audio
