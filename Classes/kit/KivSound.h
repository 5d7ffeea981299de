// Music and sound effects under the kit's names: plain calls into the engine's
// audio front. No state and no policy of its own: it does not look at the
// game's sound switch. The game mutes by volume, so effects started while the
// sound is off still get an id and play silently. File names are package
// sound files; volumes 0.0 to 1.0. Game thread only.
#pragma once

#include <string>

#include "engine/audio_backend.h"

class KivSound {
public:
    KivSound() = delete;

    // --- Music (one stream) -------------------------------------------------
    static void applyPreloadMusic(const std::string& file);
    static void playMusic(const std::string& file, bool loop);
    static void playMusic(const std::string& file);  // once, no loop
    // release: also drop the music's data.
    static void stopMusic(bool release);
    static void stopMusic();  // keeps the data
    static void pauseMusic();
    static void resumeMusic();
    static void rewindMusic();
    // Asked to play and not stopped (also while paused).
    static bool checkPlayMusic();
    // Started and neither paused nor stopped.
    static bool checkMusicPlaying();
    static float fetchMusicVolume();
    static void applyMusicVolume(float volume);

    // --- Effects ------------------------------------------------------------
    static float fetchEffectsVolume();
    static void applyEffectsVolume(float volume);
    // The id of the new effect, whatever the volume.
    static engine::EffectId playEffect(const std::string& file, bool loop);
    static engine::EffectId playEffect(const std::string& file);  // once, no loop
    static void pauseEffect(engine::EffectId id);
    static void resumeEffect(engine::EffectId id);
    static void stopEffect(engine::EffectId id);
    static void pauseAllEffects();
    static void resumeAllEffects();
    static void stopAllEffects();
    static void preloadEffect(const std::string& file);
    static void unloadEffect(const std::string& file);
};
