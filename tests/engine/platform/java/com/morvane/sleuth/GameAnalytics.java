package com.morvane.sleuth;

// Test double of the host's analytics entry points: each call is recorded as one line.
public final class GameAnalytics {
    private static final StringBuilder log = new StringBuilder();

    private GameAnalytics() {}

    private static void note(String line) {
        synchronized (log) { log.append(line).append('\n'); }
    }

    public static void usageStart(String appKey, String channel) { note("usageStart " + appKey + " " + channel); }
    public static void usageEvent(String name) { note("usageEvent " + name); }
    public static void usageEventLabel(String name, String label) { note("usageEventLabel " + name + " " + label); }
    public static void usageEventParams(String name, String paramsJson) { note("usageEventParams " + name + " " + paramsJson); }
    public static void analyticsEnable(boolean collect, int sessionTimeoutMinutes) {
        note("analyticsEnable " + collect + " " + sessionTimeoutMinutes);
    }
    public static void analyticsEvent(String name) { note("analyticsEvent " + name); }
    public static void analyticsEventParam(String name, String param, String value) {
        if (name.equals("throw")) throw new IllegalStateException("analytics is down");
        note("analyticsEventParam " + name + " " + param + "=" + value);
    }
    public static void attributionEvent(String code) { note("attributionEvent " + code); }

    public static String takeLog() {
        synchronized (log) {
            String text = log.toString();
            log.setLength(0);
            return text;
        }
    }
}
