package com.reefa.zadezo;

import java.util.ArrayList;
import java.util.List;

/**
 * Screen views for the analytics service. On a phone they go to the service; this desktop
 * stand-in keeps them for a test to read.
 */
public final class GoogleAnalyticsBridge {
    private static final List<String> screens = new ArrayList<>();

    private GoogleAnalyticsBridge() {}

    public static void sendScreenNameJNI(String name) {
        synchronized (screens) {
            screens.add(name);
        }
    }

    /** Desktop: the screen names sent so far, oldest first; they are then forgotten. */
    public static String[] takeScreenNames() {
        synchronized (screens) {
            String[] sent = screens.toArray(new String[0]);
            screens.clear();
            return sent;
        }
    }
}
