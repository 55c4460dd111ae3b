/*
 * Turns the build's dotted package name into a JNI class path; an empty package leaves the bare
 * class name.
 */
#include "platform/android/JavaClasses.h"

#include "state/Config.h"

#include <algorithm>

std::string JavaClasses::application(const std::string& className)
{
    std::string path = Config::PACKAGE_NAME;
    std::replace(path.begin(), path.end(), '.', '/');
    return path.empty() ? className : path + "/" + className;
}
