package com.brevona.jvmtest;

/**
 * Looks inside the loaded libgrubbins.so (through libgrubbins_probe.so, which
 * links against it and shares its engine): the running scene, the application
 * object, settings, audio, input and HTTP state, and a few demoClass calls the
 * scenes never make.
 */
public final class Probe {
    private Probe() {}

    static {
        System.loadLibrary("grubbins_probe");
    }

    /** Class of the running scene's first child ("" without a running scene). */
    public static native String runningLayer();
    public static native float[] runningSceneAnchor();
    public static native float[] runningSceneScale();
    public static native int runningSceneActions();

    /** Replaces the running scene with the design scene. */
    public static native void openDesign();
    /** Stamps the design canvas logged since it last kept its pixels (-1 outside the design scene). */
    public static native int designStamps();
    /** Where the design scene's brush last stamped, in window points. */
    public static native float[] designBrush();

    /** Address of the application object (0 before the first start). */
    public static native long application();
    public static native int allSound();
    public static native boolean isAnimating();
    public static native boolean isMusicPlaying();
    public static native long frameCount();
    public static native int activeTouches();
    public static native String renderDevice();

    public static native float settingFloat(String key, float fallback);
    public static native boolean settingBool(String key, boolean fallback);

    /** Counts posts of the notification from now on. */
    public static native void watchNotification(String name);
    public static native int notificationCount(String name);
    /** Adds a back-key counting layer to the running scene. */
    public static native void watchBackKey();
    public static native int backKeyCount();
    /** Touches that reached the running scene's layers: began, moved, ended, cancelled. */
    public static native void watchTouches();
    public static native int[] touchCounts();

    /** Sends the analytics hit for a screen from a GoogleAnalytics layer on the running scene. */
    public static native void sendHit(String screen);
    public static native int pendingHttp();

    /** Runs a demoClass operation by name ("Show_Banner", "My_LanguageCodeIs:7", ...). */
    public static native boolean demo(String operation);
    /** Host calls straight through the installed bridge; returns whether the method was found and called. */
    public static native boolean callStatic(String classPath, String method, String signature);

    /** The same from a thread the JVM did not start (attached for the call, detached when it ends). */
    public static native boolean callFromNewThread(String classPath, String method, String signature);

    /** Makes an OpenGL ES 2 context current on this thread, as the host's GL view does. */
    public static native boolean makeGlContextCurrent(int width, int height);
    public static native int glError();
    /** Puts a window-sized sprite of one colour on top of the running scene. */
    public static native void coverScene(int r, int g, int b);
    /** One pixel of the current frame, 0xRRGGBBAA (origin bottom-left). */
    public static native long framePixel(int x, int y);

    /** Java string to UTF-8 and back through the JNI helper. */
    public static native String roundTrip(String text);
    public static native int utf8Length(String text);
}
