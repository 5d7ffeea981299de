/*
 * Sets both volumes together with all_sound, the flag isOn() reads, so the two agree after each
 * switch.
 */
#include "shell/SoundSwitch.h"

#include "kit/KivSound.h"
#include "shell/Globals.h"

bool SoundSwitch::isOn() { return all_sound != 0; }

void SoundSwitch::turnOn() {
    KivSound::applyEffectsVolume(kEffectsOn);
    KivSound::applyMusicVolume(kMusicOn);
    all_sound = 1;
}

void SoundSwitch::turnOff() {
    KivSound::applyEffectsVolume(0);
    KivSound::applyMusicVolume(0);
    all_sound = 0;
}
