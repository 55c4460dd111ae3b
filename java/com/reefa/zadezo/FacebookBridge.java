package com.reefa.zadezo;

import com.zavon.integration.JavaCpp;

import java.util.concurrent.atomic.AtomicInteger;

/**
 * Facebook login and logout. On a phone these go through the Facebook SDK; this desktop stand-in
 * answers a login with what a test set ("result" = "cancel" until then), from another thread as
 * the SDK does, or holds it for the test to answer, and counts logouts.
 */
public final class FacebookBridge {
    private static volatile String[] answerKeys = {"result"};
    private static volatile String[] answerValues = {"cancel"};
    private static volatile boolean holding;
    private static volatile long heldLogin;
    private static final AtomicInteger logouts = new AtomicInteger();

    private FacebookBridge() {}

    /**
     * Logs the player in and answers {@code id} through {@link JavaCpp#voidMapCallback} with
     * "result" ("success" when the login worked), "id", "name", "first_name", "last_name",
     * "avatar" and "access_token".
     */
    public static void loginJNI(long id) {
        if (holding) {
            heldLogin = id;
            return;
        }
        final String[] keys = answerKeys;
        final String[] values = answerValues;
        new Thread(() -> JavaCpp.voidMapCallback(id, keys, values), "facebook-login").start();
    }

    public static void logoutJNI() {
        logouts.incrementAndGet();
    }

    /** Desktop: the answer to every login from now on, passed as given (nulls and all). */
    public static void answerLoginWith(String[] keys, String[] values) {
        answerKeys = keys;
        answerValues = values;
        holding = false;
    }

    /**
     * Desktop: logins from now on are not answered, as while the player is still in Facebook's
     * dialog; the test answers the last one itself, under {@link #heldLoginId}.
     */
    public static void holdLogins() {
        holding = true;
        heldLogin = 0;
    }

    /** Desktop: the id of the last login held, as text ("0" when none). */
    public static String heldLoginId() {
        return String.valueOf(heldLogin);
    }

    /** Desktop: how many logouts there were, as text. */
    public static String logoutCountText() {
        return String.valueOf(logouts.get());
    }
}
