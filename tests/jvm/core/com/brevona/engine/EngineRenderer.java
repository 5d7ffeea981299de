package com.brevona.engine;

/** The host renderer's side of the library: the natives it calls on its GL thread. */
public final class EngineRenderer {
    private EngineRenderer() {}

    public static native void nativeInit(int width, int height);
    public static native void nativeRender();
    public static native void nativeOnPause();
    public static native void nativeOnResume();
    public static native void nativeTouchesBegin(int id, float x, float y);
    public static native void nativeTouchesMove(int[] ids, float[] xs, float[] ys);
    public static native void nativeTouchesEnd(int id, float x, float y);
    public static native void nativeTouchesCancel(int[] ids, float[] xs, float[] ys);
    /** True when the game takes the key (the back key, 4). */
    public static native boolean nativeKeyDown(int keyCode);
}
