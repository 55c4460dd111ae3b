// The engine's Java calls against a real virtual machine.

#include "JavaSide.h"

#include "engine/java/JavaStaticMethod.h"

#include "unit/engine/platform/PlatformTestSupport.h"

#include <gtest/gtest.h>

#include <thread>

using engine::java::StaticMethod;
using engine::testing::LogCapture;

namespace {

// JNI wants the class path with slashes. The failure tests below also expect the log to spell the
// name this way.
constexpr const char* kFixture = "com/zavon/harness/Fixture";

StaticMethod fixture(const char* name, const char* signature) { return StaticMethod(kFixture, name, signature); }

} // namespace

TEST(JavaStaticMethodTest, TextsLongsAndBooleansGoThereAndBack)
{
    // This long is -(2^53 + 1), which a double cannot hold: a detour through floating point would
    // come back as -9007199254740992.
    EXPECT_EQ(fixture("describe", "(Ljava/lang/String;JZ)Ljava/lang/String;").callString({"cá", std::int64_t{-9007199254740993}, true}),
              "cá|-9007199254740993|true");
    EXPECT_EQ(fixture("not", "(Z)Z").callBoolean({false}), true);
    EXPECT_EQ(fixture("not", "(Z)Z").callBoolean({true}), false);
    // The answer is dropped on purpose: calls counted before this point must not add to the "2"
    // expected below.
    fixture("takeCalls", "()Ljava/lang/String;").callString();
    EXPECT_TRUE(fixture("count", "()V").callVoid());
    EXPECT_TRUE(fixture("count", "()V").callVoid());
    EXPECT_EQ(fixture("takeCalls", "()Ljava/lang/String;").callString(), "2");
}

// Java holds UTF-16; every character of the player's texts survives the way there and back,
// and bytes that are not UTF-8 arrive as U+FFFD instead of breaking the call.
TEST(JavaStaticMethodTest, TextsKeepEveryCharacterBothWays)
{
    const StaticMethod echo = fixture("echo", "(Ljava/lang/String;)Ljava/lang/String;");
    // The texts are std::string because "a\0b" needs its length of 3; read as a C string it would
    // end after "a". Broken input gives one U+FFFD per bad byte here: the cut sequence E1 BB gives
    // two, the encoded surrogate ED A0 80 three.
    const struct {
        std::string sent;
        std::string back;
    } cases[] = {
        {"", ""},
        {"Nguyễn Thị Ánh", "Nguyễn Thị Ánh"},
        {"cá 🐟 vàng", "cá 🐟 vàng"},
        {std::string("a\0b", 3), std::string("a\0b", 3)},
        {"bad \xff byte", "bad \xEF\xBF\xBD byte"},
        {"cut \xE1\xBB", "cut \xEF\xBF\xBD\xEF\xBF\xBD"},
        {"surrogate \xED\xA0\x80", "surrogate \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
    };
    for (const auto& c : cases) EXPECT_EQ(echo.callString({c.sent}), c.back) << c.sent;
    EXPECT_EQ(fixture("nothing", "()Ljava/lang/String;").callString(), "") << "a null String is the empty text";
}

TEST(JavaStaticMethodTest, AMissingClassOrMethodAnswersNothingAndIsLoggedOnce)
{
    LogCapture log;
    // Three ways to fail a lookup: no such class, no such name, and a name that exists but not
    // with that signature. JNI matches name and signature together, so "not" with (J)Z is as
    // absent as "absent".
    const struct {
        const char* classPath;
        const char* name;
        const char* signature;
        const char* logged;
    } cases[] = {
        {"com/zavon/harness/Absent", "not", "(Z)Z", "not found (no class com/zavon/harness/Absent)"},
        {kFixture, "absent", "(Z)Z", "com/zavon/harness/Fixture.absent(Z)Z not found"},
        {kFixture, "not", "(J)Z", "com/zavon/harness/Fixture.not(J)Z not found"},
    };
    // Both calls go through one object, and the count of 1 covers the two together: the second
    // must fail again without another log line.
    for (const auto& c : cases) {
        const StaticMethod method(c.classPath, c.name, c.signature);
        EXPECT_EQ(method.callBoolean({true}), std::nullopt) << c.logged;
        EXPECT_EQ(method.callBoolean({true}), std::nullopt) << c.logged;
        EXPECT_EQ(LogCapture::countContaining(c.logged), 1u) << c.logged;
    }
    // A failed JNI lookup leaves a Java error pending, and most JNI calls are not allowed until it
    // is cleared.
    EXPECT_FALSE(jvmtest::env()->ExceptionCheck());
}

TEST(JavaStaticMethodTest, AThrowingMethodAnswersNothingAndLeavesNoExceptionPending)
{
    LogCapture log;
    // The empty optional keeps a failed call apart from a Java method that answered false.
    EXPECT_EQ(fixture("fail", "()Z").callBoolean(), std::nullopt);
    EXPECT_FALSE(jvmtest::env()->ExceptionCheck());
    EXPECT_EQ(LogCapture::countContaining("Fixture.fail()Z threw java.lang.IllegalStateException: on purpose"), 1u);
    EXPECT_EQ(fixture("not", "(Z)Z").callBoolean({true}), false) << "Java goes on as before";
}

// A thread that native code started is attached for its calls and detached when it ends, so
// Java does not wait for it at exit.
TEST(JavaStaticMethodTest, ANativeThreadIsAttachedWhileItRuns)
{
    // Both objects are made on this thread and used from the worker too, so a StaticMethod must
    // not be tied to the thread that built it.
    const StaticMethod threadName = fixture("threadName", "()Ljava/lang/String;");
    const StaticMethod isAlive = fixture("isThreadAlive", "(Ljava/lang/String;)Z");
    std::optional<std::string> name;
    std::optional<bool> aliveInside;
    // The worker only stores its answers; they are checked after join, which also makes reading
    // them here free of a race.
    std::thread worker([&] {
        name = threadName.callString();
        aliveInside = isAlive.callBoolean({"native thread"});
    });
    worker.join();
    EXPECT_EQ(name, "native thread");
    EXPECT_EQ(aliveInside, true);
    // The same question was answered true inside the worker, so false here shows that the thread
    // was detached by the time join returned.
    EXPECT_EQ(isAlive.callBoolean({"native thread"}), false);
    EXPECT_NE(threadName.callString(), "native thread") << "Java's own threads keep their names";
}
