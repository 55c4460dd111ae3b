// The native half of the JVM harness (java/com/zavon/harness/BridgeHarness.java): the test
// runner, started on the Java thread that plays the game's main thread.

#include "app/BuildSettings.h"

#include "engine/java/JavaStrings.h"
#include "engine/platform/FileUtils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Every test runs inside a local frame of its own, so the local references it makes are gone
// when it ends rather than when the whole run returns to Java; a Java exception that a test
// leaves pending fails the run.
class JavaTestFrames : public ::testing::EmptyTestEventListener {
public:
    explicit JavaTestFrames(JNIEnv* env) : _env(env) {}

    void OnTestStart(const ::testing::TestInfo&) override { _env->PushLocalFrame(64); }
    void OnTestEnd(const ::testing::TestInfo& test) override
    {
        if (_env->ExceptionCheck()) {
            std::printf("%s.%s left a Java exception pending:\n", test.test_suite_name(), test.name());
            _env->ExceptionDescribe();
            ++pendingExceptions;
        }
        _env->PopLocalFrame(nullptr);
    }

    int pendingExceptions = 0;

private:
    JNIEnv* _env;
};

} // namespace

extern "C" JNIEXPORT jint JNICALL Java_com_zavon_harness_BridgeHarness_runTests(JNIEnv* env, jclass,
                                                                               jobjectArray javaArguments)
{
    std::vector<std::string> arguments{"reefa_jvm_tests"};
    for (const std::string& argument : engine::java::toStrings(env, javaArguments)) arguments.push_back(argument);
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    int argc = static_cast<int>(argv.size());
    ::testing::InitGoogleTest(&argc, argv.data());
    // A sanitizer's runtime preloaded into the virtual machine is for this process alone: the
    // programs the tests start (the development server) run without it.
    ::unsetenv("LD_PRELOAD");

    // The resources of the source tree, and the build's settings, as the application has them.
    engine::FileUtils::getInstance()->setResourceRoot(REEFA_SOURCE_ROOT);
    BuildSettings build;
    std::string error;
    if (!BuildSettings::load(BuildSettings::kFile, build, error)) {
        std::printf("cannot read the build settings: %s\n", error.c_str());
        return 1;
    }
    build.apply();

    auto* frames = new JavaTestFrames(env); // the listener list owns it
    ::testing::UnitTest::GetInstance()->listeners().Append(frames);
    const int failed = RUN_ALL_TESTS();
    return failed != 0 || frames->pendingExceptions != 0 ? 1 : 0;
}
