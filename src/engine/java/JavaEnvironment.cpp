#include "engine/java/JavaEnvironment.h"

#include "engine/java/JavaStrings.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <atomic>
#include <mutex>

namespace engine::java {
namespace {

// The oldest interface version that has everything used here; every Android release has it.
constexpr jint kJniVersion = JNI_VERSION_1_6;
// What Java calls the threads that native code started.
constexpr const char* kAttachedThreadName = "native thread";

std::atomic<JavaVM*> s_vm{nullptr};
// Set once by start(), then only read.
jobject s_classLoader = nullptr; // a global reference
jmethodID s_loadClass = nullptr;
std::mutex s_startMutex;

// Detaches, when its thread ends, the thread that environment() attached.
struct Attachment {
    bool attached = false;
    ~Attachment()
    {
        if (!attached) return;
        if (JavaVM* vm = s_vm.load()) vm->DetachCurrentThread();
    }
};
thread_local Attachment t_attachment;

// Thread.currentThread().getContextClassLoader(), as a local reference (nullptr when unknown).
jobject contextClassLoader(JNIEnv* env)
{
    jclass threadClass = env->FindClass("java/lang/Thread");
    if (!threadClass) return nullptr;
    jmethodID currentThread = env->GetStaticMethodID(threadClass, "currentThread", "()Ljava/lang/Thread;");
    jmethodID getLoader =
        currentThread ? env->GetMethodID(threadClass, "getContextClassLoader", "()Ljava/lang/ClassLoader;") : nullptr;
    jobject loader = nullptr;
    if (currentThread && getLoader) {
        jobject thread = env->CallStaticObjectMethod(threadClass, currentThread);
        if (thread && !env->ExceptionCheck()) loader = env->CallObjectMethod(thread, getLoader);
        env->DeleteLocalRef(thread);
    }
    env->DeleteLocalRef(threadClass);
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return nullptr;
    }
    return loader;
}

// Records `vm` and the class loader of the thread that is loading the library. Calling it again
// with the same machine does nothing.
void start(JavaVM* vm)
{
    std::lock_guard<std::mutex> lock(s_startMutex);
    if (!vm || s_vm.load() == vm) return;
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), kJniVersion) != JNI_OK) {
        logError("Java: the virtual machine does not offer JNI 1.6");
        return;
    }
    if (jobject loader = contextClassLoader(env)) {
        jclass loaderClass = env->GetObjectClass(loader);
        s_loadClass = env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
        env->DeleteLocalRef(loaderClass);
        if (s_loadClass) s_classLoader = env->NewGlobalRef(loader);
        env->DeleteLocalRef(loader);
        takeException(env);
    }
    s_vm.store(vm);
}

} // namespace

JNIEnv* environment()
{
    JavaVM* vm = s_vm.load();
    if (!vm) return nullptr;
    JNIEnv* env = nullptr;
    const jint state = vm->GetEnv(reinterpret_cast<void**>(&env), kJniVersion);
    if (state == JNI_OK) return env;
    if (state != JNI_EDETACHED) return nullptr;
    JavaVMAttachArgs attach{kJniVersion, const_cast<char*>(kAttachedThreadName), nullptr};
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), &attach) != JNI_OK) {
        logError("Java: cannot attach a native thread to the virtual machine");
        return nullptr;
    }
    t_attachment.attached = true;
    return env;
}

jclass findClass(JNIEnv* env, const std::string& classPath)
{
    jclass found = nullptr;
    if (s_classLoader) {
        std::string binaryName = classPath;
        std::replace(binaryName.begin(), binaryName.end(), '/', '.');
        jstring name = newString(env, binaryName);
        if (name) found = static_cast<jclass>(env->CallObjectMethod(s_classLoader, s_loadClass, name));
        env->DeleteLocalRef(name);
    } else {
        found = env->FindClass(classPath.c_str());
    }
    // ClassNotFoundException or NoClassDefFoundError: the class is not there.
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        if (found) env->DeleteLocalRef(found);
        return nullptr;
    }
    return found;
}

std::optional<std::string> takeException(JNIEnv* env)
{
    jthrowable thrown = env->ExceptionOccurred();
    if (!thrown) return std::nullopt;
    env->ExceptionClear();
    std::string description = "a Java exception";
    jclass throwableClass = env->FindClass("java/lang/Throwable");
    jmethodID toString = throwableClass ? env->GetMethodID(throwableClass, "toString", "()Ljava/lang/String;") : nullptr;
    if (toString) {
        jstring text = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
        if (!env->ExceptionCheck()) description = java::toString(env, text);
        env->DeleteLocalRef(text);
    }
    env->ExceptionClear();
    env->DeleteLocalRef(throwableClass);
    env->DeleteLocalRef(thrown);
    return description;
}

} // namespace engine::java

// Java calls this when it loads the library.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*)
{
    engine::java::start(vm);
    return engine::java::kJniVersion;
}
