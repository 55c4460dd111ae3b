// DeviceInfo on the Android side: each answer from a static Java method, through the real
// calls; the desktop stand-ins under java/ are steered by the tests.

#include "JavaSide.h"

#include "platform/DeviceInfo.h"
#include "platform/android/JavaClasses.h"
#include "state/Config.h"

#include "engine/java/JavaStaticMethod.h"
#include "support/EngineTest.h"
#include "unit/engine/platform/PlatformTestSupport.h"
#include "unit/platform/ChooseImage.h"

#include <gtest/gtest.h>


using engine::java::StaticMethod;
using engine::testing::LogCapture;
using engine::testing::readFile;
using engine::testing::TempFolder;
using engine::testing::writeFile;

namespace {

// A null pointer here becomes a null Java reference rather than an empty string, so a test can
// make Java answer null. The arguments go to JNI through a variadic call that checks nothing, so
// their number, order and types must agree with the signature: three strings, then void.
void setDevice(const char* id, const char* name, const char* platform)
{
    JNIEnv* env = jvmtest::env();
    jvmtest::Local<jstring> javaId(env, id ? engine::java::newString(env, id) : nullptr);
    jvmtest::Local<jstring> javaName(env, name ? engine::java::newString(env, name) : nullptr);
    jvmtest::Local<jstring> javaPlatform(env, platform ? engine::java::newString(env, platform) : nullptr);
    jvmtest::callVoid(JavaClasses::CROSS_PROMOTION, "setDevice",
                      "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", javaId.get(), javaName.get(),
                      javaPlatform.get());
}

// The braces hold one boolean for each Z of the signature, wifi first. The class path is built
// from Config::PACKAGE_NAME, so the call reaches the application's own bridge only while no
// PackageGuard has changed that name.
void setNetwork(bool wifi, bool mobileData)
{
    StaticMethod(JavaClasses::application("DeviceInfoBridge"), "setNetwork", "(ZZ)V").callVoid({wifi, mobileData});
}

// The application's package for the life of the object.
class PackageGuard {
public:
    // The old name is copied before the body overwrites the global. Since the destructor puts it
    // back, it is restored even when a fatal assertion leaves the scope early.
    explicit PackageGuard(const std::string& package) : _previous(Config::PACKAGE_NAME) { Config::PACKAGE_NAME = package; }
    ~PackageGuard() { Config::PACKAGE_NAME = _previous; }

private:
    std::string _previous;
};

} // namespace

TEST(AndroidDeviceInfoTest, TheDeviceTellsWhatItsJavaSideAnswers)
{
    // The name holds characters outside ASCII, so it also shows that text survives the way to Java
    // and back.
    setDevice("5f0c-android-id", "Pixel 8 · Nguyễn", "android");
    EXPECT_EQ(DeviceInfo::getDeviceID(), "5f0c-android-id");
    EXPECT_EQ(DeviceInfo::getDeviceName(), "Pixel 8 · Nguyễn");
    EXPECT_EQ(DeviceInfo::getPlatform(), "android");
    setDevice(nullptr, nullptr, nullptr);
    EXPECT_EQ(DeviceInfo::getDeviceID(), "") << "a null answer is the empty text";
    EXPECT_EQ(DeviceInfo::getPlatform(), "");

    EXPECT_EQ(DeviceInfo::getPackageName(), "com.reefa.zadezo") << "the package the Java classes are in";
    // All four pairs are tried because the mixed ones, (true, false) and (false, true), are what
    // tells the two flags apart: getters that were swapped would still pass with equal flags.
    for (const bool wifi : {true, false}) {
        for (const bool mobileData : {true, false}) {
            setNetwork(wifi, mobileData);
            EXPECT_EQ(DeviceInfo::getIsWifi(), wifi);
            EXPECT_EQ(DeviceInfo::getIs3G(), mobileData);
        }
    }
    // The loops end with both flags false; this leaves the Java side reporting wifi without mobile
    // data.
    setNetwork(true, false);
}

// An application package whose bridge lacks the methods (or has them with other types), and one
// without the class: texts come back empty and flags false, and each miss is logged once.
TEST(AndroidDeviceInfoTest, WithoutItsJavaMethodsTheDeviceSaysEmptyAndFalse)
{
    LogCapture log;
    for (const char* package : {"com.reefa.stripped", "com.reefa.absent"}) {
        SCOPED_TRACE(package);
        PackageGuard guard(package);
        // The second pass asks for the same missing methods again and must add nothing to the log.
        // For the absent package, three methods asked twice give 3 lines; logging every call would
        // give 6.
        for (int call = 0; call < 2; ++call) {
            EXPECT_FALSE(DeviceInfo::getIsWifi());
            EXPECT_FALSE(DeviceInfo::getIs3G());
            EXPECT_EQ(DeviceInfo::getPackageName(), "");
        }
    }
    EXPECT_EQ(LogCapture::countContaining("com/reefa/stripped/DeviceInfoBridge.isWifi()Z not found"), 1u);
    EXPECT_EQ(LogCapture::countContaining("(no class com/reefa/absent/DeviceInfoBridge)"), 3u);
    // A failed JNI lookup leaves a Java error pending, and few JNI calls are allowed until it is
    // cleared. The native side must therefore clear it after each miss; JavaTestFrames would also
    // fail the run for one left behind.
    EXPECT_FALSE(jvmtest::env()->ExceptionCheck());
}

namespace {

class AndroidChooseImageTest : public engine::testing::EngineTest {
protected:
    // Goes back to picking nothing while the engine is still up, so a picture set by one test is
    // not handed to the next.
    void TearDown() override
    {
        pick(std::nullopt);
        EngineTest::TearDown();
    }

    // nullopt is passed as a null path, which the Java side treats as the player cancelling.
    static void pick(const std::optional<std::string>& picture)
    {
        JNIEnv* env = jvmtest::env();
        jvmtest::Local<jstring> path(env, jvmtest::newText(env, picture));
        jvmtest::callVoid(JavaClasses::application("DeviceInfoBridge"), "setPictureToPick", "(Ljava/lang/String;)V",
                          path.get());
    }

    // An empty optional equals neither true nor false, so the tests that compare this result also
    // fail when no answer came.
    std::optional<bool> choose(const std::string& target) { return engine::testing::chooseImageAndWait(director, target); }

    TempFolder folder;
};

} // namespace

TEST_F(AndroidChooseImageTest, ThePickedPictureIsStoredAtThePathAsked)
{
    // The source is a PNG and the target is named .jpg. Equal bytes at the end show that the
    // picture is copied as it is, with no conversion to suit the name.
    const std::string picture = std::string(REEFA_SOURCE_ROOT) + "/res/cross/fish.png";
    pick(picture);
    EXPECT_EQ(choose(folder / "pick_avatar.jpg"), true);
    EXPECT_EQ(readFile(folder / "pick_avatar.jpg"), readFile(picture));
}

TEST_F(AndroidChooseImageTest, ACancelOrAFailedCopyLeavesTheOldPicture)
{
    writeFile(folder / "pick_avatar.jpg", "the previous avatar");
    // The first case is a cancel, the second a path where no file was ever written, so the copy
    // has nothing to read. Both run against the same old avatar, which must not be emptied or
    // deleted before the new picture has been read.
    for (const std::optional<std::string>& picture : {std::optional<std::string>(), std::optional(folder / "vanished.png")}) {
        SCOPED_TRACE(picture.value_or("cancelled"));
        pick(picture);
        EXPECT_EQ(choose(folder / "pick_avatar.jpg"), false);
        EXPECT_EQ(readFile(folder / "pick_avatar.jpg"), "the previous avatar");
    }
}

TEST_F(AndroidChooseImageTest, WithoutAPickerTheAnswerIsNothingChosen)
{
    LogCapture log;
    // The guard is a local of the test body, so the package is restored before TearDown runs and
    // its pick() finds the real bridge again.
    PackageGuard guard("com.reefa.stripped");
    // The missing method must still lead to an answer of false, or the caller would wait for one
    // that never comes.
    EXPECT_EQ(choose(folder / "pick_avatar.jpg"), false);
    EXPECT_TRUE(folder.files().empty());
}
