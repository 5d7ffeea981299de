package com.brevona.engine;

import com.brevona.jvmtest.HostLog;

/** An engine activity without a message box, and with an ad call of another signature. */
public final class EngineActivity {
    private EngineActivity() {}

    public static void showInterstitialAd(int placement) {
        HostLog.record("showInterstitialAd(" + placement + ")");
    }
}
