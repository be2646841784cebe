package com.quarlo.zephrak;

// The host's way into the game: loading the class loads the game's native library.
public class NativeHelper {
    static { System.loadLibrary("zephrak"); }

    public static native void addgems(int count);

    // Starts `threads` threads of Java's own that each credit `count` gems `times` times, as
    // purchase callbacks would, and returns without waiting for them.
    public static Thread[] startCrediting(int threads, int times, int count) {
        Thread[] started = new Thread[threads];
        for (int i = 0; i < threads; ++i) {
            started[i] = new Thread(() -> {
                for (int n = 0; n < times; ++n) {
                    addgems(count);
                    Thread.yield(); // so that the engine's frames come between the credits
                }
            });
            started[i].start();
        }
        return started;
    }

    public static boolean allDone(Thread[] threads) {
        for (Thread thread : threads)
            if (thread.isAlive()) return false;
        return true;
    }

    public static void join(Thread[] threads) throws InterruptedException {
        for (Thread thread : threads)
            thread.join();
    }
}
