#pragma once

// Test helpers that reach the Java side with raw JNI where the engine's calls do not go (arrays),
// and the harness's own Java helpers (java/com/zavon/harness/).

#include "engine/java/JavaEnvironment.h"
#include "engine/java/JavaStrings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace jvmtest {

// The elements of a Java String[]; nullopt is a null element.
using Texts = std::vector<std::optional<std::string>>;
// A whole String[]; nullopt is a null array.
using TextArray = std::optional<Texts>;

// Deletes a local reference when it goes.
template <typename T>
class Local {
public:
    Local(JNIEnv* env, T ref) : _env(env), _ref(ref) {}
    ~Local()
    {
        if (_ref) _env->DeleteLocalRef(_ref);
    }
    Local(const Local&) = delete;
    Local& operator=(const Local&) = delete;
    T get() const { return _ref; }

private:
    JNIEnv* _env;
    T _ref;
};

inline JNIEnv* env()
{
    JNIEnv* found = engine::java::environment();
    if (!found) ADD_FAILURE() << "no Java virtual machine";
    return found;
}

inline jstring newText(JNIEnv* e, const std::optional<std::string>& text)
{
    return text ? engine::java::newString(e, *text) : nullptr;
}

inline jobjectArray newStrings(JNIEnv* e, const TextArray& texts)
{
    if (!texts) return nullptr;
    Local<jclass> stringClass(e, e->FindClass("java/lang/String"));
    jobjectArray array = e->NewObjectArray(static_cast<jsize>(texts->size()), stringClass.get(), nullptr);
    for (std::size_t i = 0; i < texts->size(); ++i) {
        Local<jstring> element(e, newText(e, (*texts)[i]));
        e->SetObjectArrayElement(array, static_cast<jsize>(i), element.get());
    }
    return array;
}

// A static method found for a raw call; a missing one fails the test.
struct StaticTarget {
    StaticTarget(JNIEnv* e, const std::string& classPath, const char* name, const char* signature)
        : type(e, engine::java::findClass(e, classPath))
    {
        if (type.get()) method = e->GetStaticMethodID(type.get(), name, signature);
        if (!method) {
            engine::java::takeException(e);
            ADD_FAILURE() << classPath << "." << name << signature << " not found";
        }
    }
    Local<jclass> type;
    jmethodID method = nullptr;
};

inline void failOnException(JNIEnv* e, const char* name)
{
    if (const auto thrown = engine::java::takeException(e)) ADD_FAILURE() << name << " threw " << *thrown;
}

template <typename... Args>
void callVoid(const std::string& classPath, const char* name, const char* signature, Args... args)
{
    JNIEnv* e = env();
    StaticTarget target(e, classPath, name, signature);
    if (!target.method) return;
    e->CallStaticVoidMethod(target.type.get(), target.method, args...);
    failOnException(e, name);
}

// Calls a static method that returns an object; the result is a local reference (nullptr when
// the call failed, which fails the test).
template <typename... Args>
jobject callObject(const std::string& classPath, const char* name, const char* signature, Args... args)
{
    JNIEnv* e = env();
    StaticTarget target(e, classPath, name, signature);
    if (!target.method) return nullptr;
    jobject result = e->CallStaticObjectMethod(target.type.get(), target.method, args...);
    failOnException(e, name);
    return result;
}

template <typename... Args>
std::string callText(const std::string& classPath, const char* name, const char* signature, Args... args)
{
    JNIEnv* e = env();
    Local<jstring> text(e, static_cast<jstring>(callObject(classPath, name, signature, args...)));
    return engine::java::toString(e, text.get());
}

template <typename... Args>
std::vector<std::string> callTexts(const std::string& classPath, const char* name, const char* signature, Args... args)
{
    JNIEnv* e = env();
    Local<jobjectArray> texts(e, static_cast<jobjectArray>(callObject(classPath, name, signature, args...)));
    return engine::java::toStrings(e, texts.get());
}

// The native side's answers, made from a Java thread of their own (JavaThread.java). Each returns
// what the call threw into Java, "" when nothing.
constexpr const char* kJavaThread = "com/zavon/harness/JavaThread";

inline std::string voidCallback(std::int64_t id, const std::optional<std::string>& value)
{
    JNIEnv* e = env();
    Local<jstring> text(e, newText(e, value));
    return callText(kJavaThread, "voidCallback", "(JLjava/lang/String;)Ljava/lang/String;", jlong(id), text.get());
}

inline std::string voidVectorCallback(std::int64_t id, const TextArray& values)
{
    JNIEnv* e = env();
    Local<jobjectArray> array(e, newStrings(e, values));
    return callText(kJavaThread, "voidVectorCallback", "(J[Ljava/lang/String;)Ljava/lang/String;", jlong(id),
                    array.get());
}

inline std::string voidMapCallback(std::int64_t id, const TextArray& keys, const TextArray& values)
{
    JNIEnv* e = env();
    Local<jobjectArray> keyArray(e, newStrings(e, keys));
    Local<jobjectArray> valueArray(e, newStrings(e, values));
    return callText(kJavaThread, "voidMapCallback", "(J[Ljava/lang/String;[Ljava/lang/String;)Ljava/lang/String;",
                    jlong(id), keyArray.get(), valueArray.get());
}

} // namespace jvmtest
