package com.brevona.grubbins;

/** The host's reports to the game: ad room and rewarded-video state. */
public final class AndroidJNI {
    private AndroidJNI() {}

    public static native void ScaleMyView(String percent);
    public static native void isAdColonyAdAvailable();
    public static native void AdColonyVideoShown();
}
