package com.zavon.harness;

/** Static methods for the tests of the engine's Java calls. */
public final class Fixture {
    private static volatile int calls;

    private Fixture() {}

    public static String echo(String text) {
        return text;
    }

    public static String describe(String text, long number, boolean flag) {
        return text + "|" + number + "|" + flag;
    }

    public static boolean not(boolean flag) {
        return !flag;
    }

    public static String nothing() {
        return null;
    }

    public static void count() {
        calls++;
    }

    /** The calls to count() since the last time, as text. */
    public static String takeCalls() {
        int counted = calls;
        calls = 0;
        return String.valueOf(counted);
    }

    public static boolean fail() {
        throw new IllegalStateException("on purpose");
    }

    public static String threadName() {
        return Thread.currentThread().getName();
    }

    /** Whether a live thread carries {@code name}. */
    public static boolean isThreadAlive(String name) {
        for (Thread thread : Thread.getAllStackTraces().keySet()) {
            if (thread.isAlive() && thread.getName().equals(name)) return true;
        }
        return false;
    }
}
