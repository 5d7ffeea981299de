package com.brevona.grubbins;

import com.brevona.jvmtest.HostLog;

/** Stand-in for the host activity: records every call the game makes. */
public final class grubbins {
    private static final grubbins INSTANCE = new grubbins();

    private grubbins() {}

    public static grubbins showMore() {
        HostLog.record("showMore");
        return INSTANCE;
    }

    public static grubbins hideMore() {
        HostLog.record("hideMore");
        return INSTANCE;
    }

    public static grubbins mainScreenTrue() {
        HostLog.record("mainScreenTrue");
        return INSTANCE;
    }

    public static grubbins mainScreenFalse() {
        HostLog.record("mainScreenFalse");
        return INSTANCE;
    }

    public static grubbins getAd() {
        HostLog.record("getAd");
        return INSTANCE;
    }

    public void adshow() {
        HostLog.record("adshow");
    }

    public void adhide() {
        HostLog.record("adhide");
    }

    public static void call_multilang(String code) {
        HostLog.record("call_multilang(" + code + ")");
    }
}
