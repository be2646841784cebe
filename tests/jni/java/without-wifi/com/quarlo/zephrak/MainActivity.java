package com.quarlo.zephrak;

// A host activity that cannot tell the network type: it has no fnIsWiFi.
public class MainActivity extends HostDouble {
    private static final MainActivity activity = new MainActivity();

    public static Object rtnActivity() {
        record("rtnActivity");
        return activityMissing != 0 ? null : activity;
    }
}
