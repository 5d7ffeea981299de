/*
 * Forwards each music and effect call to the engine's one shared audio object, so callers in
 * different places act on the same music and the same volumes. The short overloads only fill in
 * the missing argument: no looping for the play calls, no release for stopping the music. File
 * names, volumes and effect ids pass through unchanged.
 */
#include "kit/KivSound.h"

#include "engine/audio.h"

namespace {

// Fetched anew for each call instead of being kept in a static, so nothing here touches the audio
// object while the program is still loading.
engine::Audio& audio() { return engine::Audio::shared(); }

}  // namespace

void KivSound::applyPreloadMusic(const std::string& file) { audio().preloadMusic(file); }

void KivSound::playMusic(const std::string& file, bool loop) { audio().playMusic(file, loop); }

void KivSound::playMusic(const std::string& file) { audio().playMusic(file, false); }

void KivSound::stopMusic(bool release) { audio().stopMusic(release); }

void KivSound::stopMusic() { audio().stopMusic(false); }

void KivSound::pauseMusic() { audio().pauseMusic(); }

void KivSound::resumeMusic() { audio().resumeMusic(); }

void KivSound::rewindMusic() { audio().rewindMusic(); }

bool KivSound::checkPlayMusic() { return audio().willPlayMusic(); }

bool KivSound::checkMusicPlaying() { return audio().isMusicPlaying(); }

float KivSound::fetchMusicVolume() { return audio().musicVolume(); }

void KivSound::applyMusicVolume(float volume) { audio().setMusicVolume(volume); }

float KivSound::fetchEffectsVolume() { return audio().effectsVolume(); }

void KivSound::applyEffectsVolume(float volume) { audio().setEffectsVolume(volume); }

// The engine's id is returned as it is; keep it to pause, resume or stop this one effect later.
engine::EffectId KivSound::playEffect(const std::string& file, bool loop) {
    return audio().playEffect(file, loop);
}

engine::EffectId KivSound::playEffect(const std::string& file) { return audio().playEffect(file, false); }

void KivSound::pauseEffect(engine::EffectId id) { audio().pauseEffect(id); }

void KivSound::resumeEffect(engine::EffectId id) { audio().resumeEffect(id); }

void KivSound::stopEffect(engine::EffectId id) { audio().stopEffect(id); }

void KivSound::pauseAllEffects() { audio().pauseAllEffects(); }

void KivSound::resumeAllEffects() { audio().resumeAllEffects(); }

void KivSound::stopAllEffects() { audio().stopAllEffects(); }

void KivSound::preloadEffect(const std::string& file) { audio().preloadEffect(file); }

void KivSound::unloadEffect(const std::string& file) { audio().unloadEffect(file); }
