package com.zavon.crosspromotion;

import java.nio.charset.StandardCharsets;
import java.util.UUID;

/**
 * What the cross-promotion module tells about the device. On a phone the answers come from the
 * platform; this desktop stand-in answers for this machine's user, and a test can set them.
 */
public final class CrossPromotion {
    private static volatile String deviceId = UUID.nameUUIDFromBytes(
            (System.getProperty("user.name", "") + "@" + System.getProperty("user.home", ""))
                    .getBytes(StandardCharsets.UTF_8)).toString();
    private static volatile String deviceName = System.getProperty("os.name", "desktop") + " "
            + System.getProperty("os.arch", "");
    private static volatile String platform = "android";

    private CrossPromotion() {}

    /** Identifies this installation, the same on every run. */
    public static String getDeviceIDJNI() {
        return deviceId;
    }

    /** The device's model. */
    public static String getDeviceNameJNI() {
        return deviceName;
    }

    /** The platform's name. */
    public static String getPlatformJNI() {
        return platform;
    }

    /** Desktop: the answers from now on (a null answer stays null: native code reads "" then). */
    public static void setDevice(String id, String name, String platformName) {
        deviceId = id;
        deviceName = name;
        platform = platformName;
    }
}
