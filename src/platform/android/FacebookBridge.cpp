// Facebook lives on the Java side: the application's FacebookBridge logs the player in and
// answers through JavaCpp.voidMapCallback.

#include "platform/FacebookBridge.h"

#include "platform/JavaCppBridge.h"
#include "platform/android/JavaClasses.h"

#include "engine/java/JavaStaticMethod.h"

using engine::java::StaticMethod;

namespace {

StaticMethod bridgeMethod(const char* method, const char* signature)
{
    return StaticMethod(JavaClasses::application("FacebookBridge"), method, signature);
}

} // namespace

void FacebookBridge::loginFacebook(Done done)
{
    const std::int64_t id = JavaCppBridge::put(JavaCppBridge::MapCallback(std::move(done)));
    // Without the Java side no answer ever comes (the login screen's time-out then speaks), so
    // nothing is kept waiting for one.
    if (!bridgeMethod("loginJNI", "(J)V").callVoid({id})) JavaCppBridge::forget(id);
}

void FacebookBridge::logoutFacebook() { bridgeMethod("logoutJNI", "()V").callVoid(); }
