package com.morvane.htsdk;

import com.morvane.sleuth.GameBridge;

// Test double of the host application's companion: the same static methods the game calls,
// answers the tests can steer, and the clock reported back through the game's bridge from
// a thread of its own, as a real companion does after a server round trip.
public class MyAppActivity {
    private static final StringBuilder log = new StringBuilder();
    private static volatile String failing = "";
    private static volatile int checkSec = 600;
    private static volatile long clock = 1767225600L;

    private static void note(String line) {
        if (failing.equals(line.split(" ")[0])) throw new IllegalStateException("companion failed in " + failing);
        synchronized (log) { log.append(line).append(';'); }
    }

    public static void initAD(String appid) throws InterruptedException {
        note("initAD " + appid);
        Thread reporter = new Thread(() -> GameBridge.sendMessage("DorvHuTuiSDK", "secFromApk", Long.toString(clock)));
        reporter.start();
        reporter.join();
    }

    public static boolean showInter(boolean readyAd) { note("showInter " + readyAd); return readyAd; }
    public static boolean showBanner(boolean readyAd) { note("showBanner " + readyAd); return true; }
    public static void hiddenBanner() { note("hiddenBanner"); }
    public static int networkCheckSec() { note("networkCheckSec"); return checkSec; }
    public static void gotoWifiSetting() { note("gotoWifiSetting"); }

    // The companion's own full-screen advertisement closes: it says so to the game.
    public static void closeOwnInterstitial() { GameBridge.sendMessage("DorvHuTuiSDK", "closeInterAd", ""); }

    // For the tests.
    public static void failIn(String method) { failing = method; }
    public static void steer(int seconds, long clockSeconds) { checkSec = seconds; clock = clockSeconds; }
    public static String takeLog() {
        synchronized (log) {
            String text = log.toString();
            log.setLength(0);
            return text;
        }
    }
}
