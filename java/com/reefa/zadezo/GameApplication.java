package com.reefa.zadezo;

/**
 * The application. It shows the game server's push notifications, unless the player turned them
 * off, which the native side knows. On a phone this is the Android application and a
 * notification goes to the system; this desktop stand-in prints it.
 */
public class GameApplication {
    /** Whether the player wants push notifications (true until the player says otherwise). */
    public static native boolean isPushNotificationEnable();

    /** Shows {@code text} as a notification when the player wants them; returns whether it did. */
    public static boolean showNotification(String text) {
        if (!isPushNotificationEnable()) return false;
        System.out.println("notification: " + text);
        return true;
    }
}
