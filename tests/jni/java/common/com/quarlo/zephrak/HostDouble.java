package com.quarlo.zephrak;

import java.util.ArrayList;
import java.util.List;

// The host activity as the JVM tests play it: every method the game may call records its
// name, and the int methods answer what the test set. Each test build's MainActivity extends
// it and adds rtnActivity (and, in one build only, fnIsWiFi).
public class HostDouble {
    private static final List<String> calls = new ArrayList<>();
    public static volatile int language = 0;
    public static volatile int pointWallStatus = 0;
    public static volatile int onWifi = 0;
    // Non-zero: rtnActivity answers null, as before the activity exists.
    public static volatile int activityMissing = 0;

    static synchronized void record(String name) { calls.add(name); }

    // The calls made since the last take, in order, joined by commas.
    public static synchronized String takeCalls() {
        String taken = String.join(",", calls);
        calls.clear();
        return taken;
    }

    public void fnSetShowAd() { record("fnSetShowAd"); }

    public void fnSetHideAd() { record("fnSetHideAd"); }

    public void fnShowPW() { record("fnShowPW"); }

    public void fnScoreThisApp() { record("fnScoreThisApp"); }

    public void fnShowMoreApps() { record("fnShowMoreApps"); }

    public int fnGetLang() {
        record("fnGetLang");
        return language;
    }

    public int fnGetPWStatus() {
        record("fnGetPWStatus");
        return pointWallStatus;
    }

    // A host method that fails: the game must carry on as if it answered 0.
    public int fnFails() {
        record("fnFails");
        throw new IllegalStateException("the host double fails on purpose");
    }
}
