package com.brevona.grubbins;

import com.brevona.jvmtest.HostLog;

/**
 * A host activity that lacks most of what the game asks for: no hideMore,
 * no call_multilang, getAd returns null, and mainScreenFalse throws.
 */
public final class grubbins {
    private grubbins() {}

    public static grubbins showMore() {
        HostLog.record("showMore");
        return null;
    }

    public static grubbins getAd() {
        HostLog.record("getAd");
        return null;
    }

    public void adshow() {
        HostLog.record("adshow");
    }

    public static grubbins mainScreenFalse() {
        HostLog.record("mainScreenFalse");
        throw new IllegalStateException("the popup is not ready");
    }
}
