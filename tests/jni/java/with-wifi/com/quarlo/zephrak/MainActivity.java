package com.quarlo.zephrak;

// The host activity with every method the game calls.
public class MainActivity extends HostDouble {
    private static final MainActivity activity = new MainActivity();

    public static Object rtnActivity() {
        record("rtnActivity");
        return activityMissing != 0 ? null : activity;
    }

    public int fnIsWiFi() {
        record("fnIsWiFi");
        return onWifi;
    }
}
