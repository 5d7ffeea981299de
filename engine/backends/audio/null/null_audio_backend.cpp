// Null audio backend bookkeeping.
#include "null_audio_backend.h"

#include <algorithm>

namespace engine {
namespace {

// Keeps the state a player would have, without producing sound. Music is one slot with a
// three-state machine; effects are map entries that exist from playEffect until they are stopped,
// and the queries read that map. Calls with an unknown or stopped effect id change nothing, and
// queries for one answer false or an empty string.
float clampVolume(float v) { return v > 0.0f ? std::min(v, 1.0f) : 0.0f; }  // NaN goes to 0

}  // namespace

void NullAudioBackend::preloadMusic(const std::string& path) { preloadedMusic_.insert(path); }

// Takes over the slot whatever its state; preloading first is not required.
void NullAudioBackend::playMusic(const std::string& path, bool loop) {
    musicPath_ = path;
    musicLoop_ = loop;
    musicState_ = MusicState::Playing;
}

void NullAudioBackend::stopMusic(bool releaseData) {
    musicState_ = MusicState::Stopped;
    // musicPath_ itself stays, so only the preload record goes.
    if (releaseData) preloadedMusic_.erase(musicPath_);
}

void NullAudioBackend::pauseMusic() {
    if (musicState_ == MusicState::Playing) musicState_ = MusicState::Paused;
}

// Resumes from Paused only, so stopped music can't be brought back this way.
void NullAudioBackend::resumeMusic() {
    if (musicState_ == MusicState::Paused) musicState_ = MusicState::Playing;
}

// Also sets paused music playing; stopped music is neither started nor counted.
void NullAudioBackend::rewindMusic() {
    if (musicState_ == MusicState::Stopped) return;
    musicState_ = MusicState::Playing;
    ++musicRewinds_;
}

// 1.7 is stored as 1, -0.2 as 0.
void NullAudioBackend::setMusicVolume(float volume) { musicVolume_ = clampVolume(volume); }
void NullAudioBackend::setEffectsVolume(float volume) { effectsVolume_ = clampVolume(volume); }

EffectId NullAudioBackend::playEffect(const std::string& path, bool loop) {
    EffectId id = ++lastId_;
    effects_[id] = Effect{path, loop, false};
    return id;
}

void NullAudioBackend::pauseEffect(EffectId id) {
    if (auto it = effects_.find(id); it != effects_.end()) it->second.paused = true;
}

void NullAudioBackend::resumeEffect(EffectId id) {
    if (auto it = effects_.find(id); it != effects_.end()) it->second.paused = false;
}

void NullAudioBackend::stopEffect(EffectId id) { effects_.erase(id); }

void NullAudioBackend::pauseAllEffects() {
    for (auto& [id, e] : effects_) e.paused = true;
}

// Effects paused one by one beforehand are resumed too, since only a single flag is kept.
void NullAudioBackend::resumeAllEffects() {
    for (auto& [id, e] : effects_) e.paused = false;
}

// lastId_ is left alone: after clearing ids 1 and 2 the next effect is 3.
void NullAudioBackend::stopAllEffects() { effects_.clear(); }

void NullAudioBackend::preloadEffect(const std::string& path) { preloadedEffects_.insert(path); }
// Drops the preload record only; effects already playing from this path stay live.
void NullAudioBackend::unloadEffect(const std::string& path) { preloadedEffects_.erase(path); }

bool NullAudioBackend::isEffectPlaying(EffectId id) const {
    auto it = effects_.find(id);
    return it != effects_.end() && !it->second.paused;
}

bool NullAudioBackend::isEffectLooping(EffectId id) const {
    auto it = effects_.find(id);
    return it != effects_.end() && it->second.loop;
}

bool NullAudioBackend::isEffectPaused(EffectId id) const {
    auto it = effects_.find(id);
    return it != effects_.end() && it->second.paused;
}

std::string NullAudioBackend::effectPath(EffectId id) const {
    auto it = effects_.find(id);
    return it != effects_.end() ? it->second.path : std::string();
}

std::vector<EffectId> NullAudioBackend::liveEffects() const {
    std::vector<EffectId> ids;
    for (const auto& [id, e] : effects_) ids.push_back(id);
    return ids;
}

}  // namespace engine
