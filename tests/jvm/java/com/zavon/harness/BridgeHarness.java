package com.zavon.harness;

/**
 * Runs the native side's bridge tests inside a real Java virtual machine: loads the client's
 * native library as an application would, then the library of tests, and runs them on this
 * thread, which plays the game's main thread. Arguments go to the test runner (for example
 * --gtest_filter=JavaCppExports*). The exit code is the number of failed tests, at most 1.
 */
public final class BridgeHarness {
    private BridgeHarness() {}

    private static native int runTests(String[] arguments);

    public static void main(String[] arguments) {
        System.loadLibrary("reefa_android");
        System.loadLibrary("reefa_jvm_tests");
        int failed = runTests(arguments);
        System.out.println(failed == 0 ? "JVM harness: every test passed" : "JVM harness: some tests failed");
        System.exit(failed == 0 ? 0 : 1);
    }
}
