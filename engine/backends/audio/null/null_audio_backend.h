// The null audio backend: no sound, only the bookkeeping the game can observe.
//
// Ids count from 1 and are never reused. It decodes nothing, so it cannot know
// when an effect would end: a non-looping effect counts as playing until it is
// stopped. Volumes are clamped to 0..1. Rewinding plays the music again from
// the start, as the real backend does. Game thread only.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/audio_backend.h"

namespace engine {

class NullAudioBackend final : public AudioBackend {
public:
    enum class MusicState { Stopped, Playing, Paused };

    const char* name() const override { return "null"; }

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

    void advance(double seconds) override { elapsed_ += seconds; }

    // What tests can look at beyond the contract.
    MusicState musicState() const { return musicState_; }
    const std::string& musicPath() const { return musicPath_; }  // last played, kept after a stop
    bool isMusicLooping() const { return musicLoop_; }
    int musicRewinds() const { return musicRewinds_; }           // rewinds while music was on
    const std::set<std::string>& preloadedMusic() const { return preloadedMusic_; }
    bool isEffectPaused(EffectId id) const;
    std::string effectPath(EffectId id) const;  // "" once stopped or never played
    std::vector<EffectId> liveEffects() const;  // playing or paused, in id order
    const std::set<std::string>& preloadedEffects() const { return preloadedEffects_; }
    double elapsedSeconds() const { return elapsed_; }

private:
    struct Effect {
        std::string path;
        bool loop = false;
        bool paused = false;
    };

    MusicState musicState_ = MusicState::Stopped;
    std::string musicPath_;
    bool musicLoop_ = false;
    int musicRewinds_ = 0;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    std::set<std::string> preloadedMusic_;
    std::set<std::string> preloadedEffects_;
    std::map<EffectId, Effect> effects_;  // live ones only
    EffectId lastId_ = 0;
    double elapsed_ = 0.0;
};

}  // namespace engine
