#pragma once

#include <jni.h>

#include <optional>
#include <string>

namespace engine::java {

// The Java virtual machine this library runs in. Java hands it over when it loads the library
// (JNI_OnLoad, defined in JavaEnvironment.cpp), from a thread whose class loader knows the
// application's classes; that loader is kept for finding classes, since threads that native code
// starts see only the system's. A library that Java did not load has no machine, and every call
// into Java then finds nothing.

// The calling thread's environment, or nullptr without a virtual machine. A thread that Java
// did not start is attached on its first call (Java names it "native thread") and detached
// when it ends. Any thread.
JNIEnv* environment();

// A local reference to the class at `classPath` ("com/zavon/crosspromotion/CrossPromotion"),
// found through the application's class loader; nullptr, with no exception pending, when there
// is no such class.
jclass findClass(JNIEnv* env, const std::string& classPath);

// Clears the pending Java exception, if any, and returns its description ("java.lang.X: why").
std::optional<std::string> takeException(JNIEnv* env);

} // namespace engine::java
