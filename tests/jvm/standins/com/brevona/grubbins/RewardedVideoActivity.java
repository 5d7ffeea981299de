package com.brevona.grubbins;

import com.brevona.jvmtest.HostLog;

/** Stand-in for the host's rewarded-video activity. */
public final class RewardedVideoActivity {
    private RewardedVideoActivity() {}

    public static void showAdColonyVideoAd() {
        HostLog.record("showAdColonyVideoAd");
    }
}
