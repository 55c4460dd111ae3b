package com.zavon.harness;

import com.reefa.zadezo.GameApplication;
import com.zavon.integration.JavaCpp;

import java.util.concurrent.Callable;

/**
 * Calls into the native side from a Java thread of its own, as the platform's callbacks do, and
 * waits for the call. Each method returns what the call returned as text, or what it threw
 * ("threw " and the exception), so a test sees a Java exception that native code left pending.
 */
public final class JavaThread {
    private JavaThread() {}

    public static String voidCallback(long id, String value) {
        return run(() -> {
            JavaCpp.voidCallback(id, value);
            return "";
        });
    }

    public static String voidVectorCallback(long id, String[] values) {
        return run(() -> {
            JavaCpp.voidVectorCallback(id, values);
            return "";
        });
    }

    public static String voidMapCallback(long id, String[] keys, String[] values) {
        return run(() -> {
            JavaCpp.voidMapCallback(id, keys, values);
            return "";
        });
    }

    public static String isPushNotificationEnable() {
        return run(() -> String.valueOf(GameApplication.isPushNotificationEnable()));
    }

    private static String run(Callable<String> call) {
        final String[] outcome = {""};
        Thread thread = new Thread(() -> {
            try {
                outcome[0] = call.call();
            } catch (Throwable thrown) {
                outcome[0] = "threw " + thrown;
            }
        }, "java-side");
        thread.start();
        boolean interrupted = false;
        while (true) {
            try {
                thread.join();
                break;
            } catch (InterruptedException e) {
                interrupted = true;
            }
        }
        if (interrupted) Thread.currentThread().interrupt();
        return outcome[0];
    }
}
