package com.brevona.engine;

import com.brevona.jvmtest.HostLog;

/** Stand-in for the engine's GL surface view: the multi-touch switch. */
public final class EngineGLSurfaceView {
    private EngineGLSurfaceView() {}

    public static void multitouchon() {
        HostLog.record("multitouchon");
    }

    public static void multitouchoff() {
        HostLog.record("multitouchoff");
    }
}
