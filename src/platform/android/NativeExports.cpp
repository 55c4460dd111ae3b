// The native methods that the Java side calls. Each runs on a Java thread: it only copies what
// Java passed and hands it on; the answers' callbacks run on the main thread (JavaCppBridge).

#include "platform/GameNotificationCenter.h"
#include "platform/JavaCppBridge.h"

#include "engine/java/JavaStrings.h"

#include <algorithm>

// GameApplication lives in the application's package, which is a build setting: the build
// names it in REEFA_JNI_APPLICATION, the JNI prefix of the class
// (Java_com_reefa_zadezo_GameApplication).
#define REEFA_JNI_METHOD(prefix, method) REEFA_JNI_PASTE(prefix, method)
#define REEFA_JNI_PASTE(prefix, method) prefix##_##method

extern "C" {

// com.zavon.integration.JavaCpp.voidCallback(long id, String value)
JNIEXPORT void JNICALL Java_com_zavon_integration_JavaCpp_voidCallback(JNIEnv* env, jclass, jlong id, jstring value)
{
    JavaCppBridge::answer(id, engine::java::toString(env, value));
}

// com.zavon.integration.JavaCpp.voidVectorCallback(long id, String[] values)
JNIEXPORT void JNICALL Java_com_zavon_integration_JavaCpp_voidVectorCallback(JNIEnv* env, jclass, jlong id,
                                                                              jobjectArray values)
{
    JavaCppBridge::answer(id, engine::java::toStrings(env, values));
}

// com.zavon.integration.JavaCpp.voidMapCallback(long id, String[] keys, String[] values):
// keys[i] -> values[i]. Arrays of different lengths are paired up to the shorter one; the rest
// has nothing to pair with and is dropped.
JNIEXPORT void JNICALL Java_com_zavon_integration_JavaCpp_voidMapCallback(JNIEnv* env, jclass, jlong id,
                                                                           jobjectArray keys, jobjectArray values)
{
    const std::vector<std::string> names = engine::java::toStrings(env, keys);
    const std::vector<std::string> texts = engine::java::toStrings(env, values);
    engine::ValueMap map;
    for (std::size_t i = 0; i < std::min(names.size(), texts.size()); ++i) map[names[i]] = engine::Value(texts[i]);
    JavaCppBridge::answer(id, std::move(map));
}

// <application package>.GameApplication.isPushNotificationEnable(), asked before the
// application shows a push notification.
JNIEXPORT jboolean JNICALL REEFA_JNI_METHOD(REEFA_JNI_APPLICATION, isPushNotificationEnable)(JNIEnv*, jclass)
{
    return GameNotificationCenter::getInstance()->isEnable() ? JNI_TRUE : JNI_FALSE;
}

} // extern "C"
