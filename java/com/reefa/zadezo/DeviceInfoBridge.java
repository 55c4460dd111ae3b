package com.reefa.zadezo;

import com.zavon.integration.JavaCpp;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.InvalidPathException;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.nio.file.StandardCopyOption;

/**
 * The device's network, the application's package and the picture picker. On a phone these ask
 * the platform; this desktop stand-in answers what a test sets: Wi-Fi up and no mobile data
 * until told otherwise, and a picker that picks the file it was given or is cancelled.
 */
public final class DeviceInfoBridge {
    private static volatile boolean wifi = true;
    private static volatile boolean mobileData = false;
    private static volatile String pictureToPick;

    private DeviceInfoBridge() {}

    public static boolean isWifi() {
        return wifi;
    }

    public static boolean is3G() {
        return mobileData;
    }

    public static String getPackageNameJNI() {
        return DeviceInfoBridge.class.getPackage().getName();
    }

    /**
     * Lets the player pick a picture and stores it at {@code path}, then answers {@code id} with
     * "success", or "cancel" when none was picked, or "error" when it could not be stored (the
     * file at {@code path} is then left as it was). The answer comes from another thread, as the
     * platform's picker answers from its own.
     */
    public static void pickImage(String path, long id) {
        final String picture = pictureToPick;
        new Thread(() -> JavaCpp.voidCallback(id, store(picture, path)), "image-picker").start();
    }

    private static String store(String picture, String path) {
        if (picture == null) return "cancel";
        if (path == null) return "error";
        try {
            Path target = Paths.get(path);
            Path part = target.resolveSibling(target.getFileName() + ".part");
            Files.copy(Paths.get(picture), part, StandardCopyOption.REPLACE_EXISTING);
            Files.move(part, target, StandardCopyOption.REPLACE_EXISTING, StandardCopyOption.ATOMIC_MOVE);
            return "success";
        } catch (IOException | InvalidPathException e) {
            return "error";
        }
    }

    /** Desktop: which connections are up from now on. */
    public static void setNetwork(boolean wifiUp, boolean mobileDataUp) {
        wifi = wifiUp;
        mobileData = mobileDataUp;
    }

    /** Desktop: the file the player picks from now on; null: the player cancels. */
    public static void setPictureToPick(String picture) {
        pictureToPick = picture;
    }
}
