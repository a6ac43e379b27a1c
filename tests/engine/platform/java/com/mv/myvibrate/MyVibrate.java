package com.mv.myvibrate;

// Test double of the phone's vibration plugin: same class name and signatures; it records
// what it was asked for instead of shaking anything.
public class MyVibrate {
    private static final StringBuilder log = new StringBuilder();
    private final String caller;

    private MyVibrate(String caller) { this.caller = caller; }

    public static MyVibrate GetInstance(String objectName) {
        if (objectName == null || objectName.isEmpty()) return null;
        return new MyVibrate(objectName);
    }

    public void DoVibrator(int milliseconds, int amplitude) {
        if (milliseconds < 0) throw new IllegalArgumentException("negative vibration time " + milliseconds);
        synchronized (log) {
            log.append(caller).append(':').append(milliseconds).append('@').append(amplitude).append(';');
        }
    }

    // For the tests: what was asked for so far, and a fresh start.
    public static String takeLog() {
        synchronized (log) {
            String text = log.toString();
            log.setLength(0);
            return text;
        }
    }
}
