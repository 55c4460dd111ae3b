package com.zavon.integration;

/**
 * Answers to the native side. Native code passes a callback id along with a request; the Java
 * side answers under that id through one of these methods, from any thread. The native side
 * copies what it is given and runs the callback on its main thread; an id it does not know is
 * ignored.
 */
public final class JavaCpp {
    private JavaCpp() {}

    /** Answers with one text (null is the empty text). */
    public static native void voidCallback(long id, String value);

    /** Answers with a list of texts. */
    public static native void voidVectorCallback(long id, String[] values);

    /** Answers with keys[i] -> values[i]; arrays of different lengths pair up to the shorter. */
    public static native void voidMapCallback(long id, String[] keys, String[] values);
}
