package com.brevona.engine;

import com.brevona.jvmtest.HostLog;

/** Stand-in for the engine's host activity: full-screen ads and message boxes. */
public final class EngineActivity {
    private EngineActivity() {}

    public static void showInterstitialAd() {
        HostLog.record("showInterstitialAd");
    }

    public static void showMessageBox(String title, String text) {
        HostLog.record("showMessageBox(" + title + ", " + text + ")");
    }
}
