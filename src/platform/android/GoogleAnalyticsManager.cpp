// Screen views go to the application's GoogleAnalyticsBridge on the Java side.

#include "platform/GoogleAnalyticsManager.h"

#include "platform/android/JavaClasses.h"

#include "engine/java/JavaStaticMethod.h"

void GoogleAnalyticsManager::sendScreenName(const std::string& name)
{
    engine::java::StaticMethod(JavaClasses::application("GoogleAnalyticsBridge"), "sendScreenNameJNI",
                               "(Ljava/lang/String;)V")
        .callVoid({name});
}
