// What the host reports to the game through the natives of its Java class
// AndroidJNI: how much room an ad banner leaves, and the rewarded video's
// state. The JNI glue converts the Java arguments and forwards here at once.
// Game thread only: the host calls on its renderer thread.
#pragma once

#include <string>

class AndroidJNI {
public:
    // The percentage of the screen height the game keeps, as decimal text;
    // text that is not a number counts as 0. Scales the running scene.
    static void ScaleMyView(const std::string& percent);
    // A rewarded video can be shown: message box, stored "isAdColonyAdAvailable" = true.
    static void isAdColonyAdAvailable();
    // The rewarded video was watched: message box, stored "isAdColonyAdAvailable" = false.
    static void AdColonyVideoShown();

    // Decimal text to an int as the host means it: leading blanks and a sign
    // allowed, digits up to the first other character, 0 without digits,
    // clamped to the int range.
    static int parsePercent(const std::string& text);
};
