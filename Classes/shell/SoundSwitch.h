// The game's sound switch: all_sound and the volumes it stands for. On: effects
// at 1.0, music at 0.4, all_sound 1; off: both volumes 0, all_sound 0. The game
// mutes by volume, so effects started while it is off play silently. The
// launch's all_sound 3 counts as on. Game thread only.
#pragma once

class SoundSwitch {
public:
    SoundSwitch() = delete;

    static constexpr float kEffectsOn = 1.0f;
    static constexpr float kMusicOn = 0.4f;

    static bool isOn();
    static void turnOn();
    static void turnOff();
};
