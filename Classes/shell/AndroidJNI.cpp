// The host's reports: ad room and rewarded-video state.
#include "shell/AndroidJNI.h"

#include <climits>
#include <cstdlib>

#include "engine/log.h"
#include "engine/message_box.h"
#include "engine/settings.h"
#include "shell/Globals.h"
#include "shell/demoClass.h"

// Turns the host's reports into shared state: the ad percentage passes through parsePercent() into
// ScalePixels before the running scene is scaled, and the video reports set or clear the stored
// flag that demoClass::isAdcolonyAdAvailable() reads.
int AndroidJNI::parsePercent(const std::string& text) {
    // strtol stops at the first non-digit, so "85%" gives 85; beyond the range of long it
    // saturates, and the clamp carries that over to int.
    const long value = std::strtol(text.c_str(), nullptr, 10);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

void AndroidJNI::ScaleMyView(const std::string& percent) {
    const int value = parsePercent(percent);
    IsScaleWithAnimation = true;
    // Has to be set before the call below, which computes its ratio from it.
    ScalePixels = static_cast<float>(value);
    demoClass::ScaleMyView_Global();
    engine::log("%d View Scale", value);
}

void AndroidJNI::isAdColonyAdAvailable() {
    engine::showMessageBox("AdColony ad Available", "AdColony ad Available");
    auto& settings = engine::SettingsStore::shared();
    settings.setBool("isAdColonyAdAvailable", true);
    settings.flush();
}

void AndroidJNI::AdColonyVideoShown() {
    engine::showMessageBox("AdColony Video Compelte", "AdColony Video Compelte");
    auto& settings = engine::SettingsStore::shared();
    settings.setBool("isAdColonyAdAvailable", false);
    settings.flush();
}
