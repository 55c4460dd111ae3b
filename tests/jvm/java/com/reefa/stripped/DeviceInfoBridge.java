package com.reefa.stripped;

/**
 * An application package whose DeviceInfoBridge is there but lacks what the native side calls:
 * isWifi and is3G answer with the wrong type, the rest is missing.
 */
public final class DeviceInfoBridge {
    private DeviceInfoBridge() {}

    public static int isWifi() {
        return 1;
    }

    public static String is3G(String unused) {
        return "yes";
    }
}
