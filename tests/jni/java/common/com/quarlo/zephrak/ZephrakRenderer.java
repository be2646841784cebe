package com.quarlo.zephrak;

// The renderer's calls into the game, as the host's GL renderer declares them.
public class ZephrakRenderer {
    public static native void nativeInit(int width, int height);

    public static native void nativeRender();

    public static native void nativeOnPause();

    public static native void nativeOnResume();
}
