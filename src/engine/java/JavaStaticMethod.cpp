/*
 * Calls static Java methods from native code. The three public calls differ only in the JNI
 * function they pass to call() and in the result they make of it. call() goes through fixed steps:
 * get the thread's environment, push a local frame, find the class and the method, convert the
 * arguments, invoke, then take any exception. A step that fails ends the call with no value and
 * leaves no exception pending.
 */
#include "engine/java/JavaStaticMethod.h"

#include "engine/java/JavaEnvironment.h"
#include "engine/java/JavaStrings.h"

#include "engine/base/Log.h"

#include <mutex>
#include <set>
#include <vector>

namespace engine::java {
namespace {

// A missing method is logged the first time it is called, not at every call.
void logOnce(const std::string& message)
{
    // The whole message is the key, so one method can be logged once for a missing machine and
    // once more for a missing class.
    static std::mutex mutex;
    static std::set<std::string> logged;
    std::lock_guard<std::mutex> lock(mutex);
    if (logged.insert(message).second) logWarning(message);
}

// Pops the local frame it pushed, releasing every local reference made inside it.
class LocalFrame {
public:
    // A thread that native code started does not return to Java, which is when local references
    // are normally freed; without the frame they would pile up call after call.
    LocalFrame(JNIEnv* env, jint capacity) : _env(env), _pushed(env->PushLocalFrame(capacity) == JNI_OK) {}
    ~LocalFrame()
    {
        if (_pushed) _env->PopLocalFrame(nullptr);
    }
    bool pushed() const { return _pushed; }

private:
    JNIEnv* _env;
    bool _pushed;
};

} // namespace

StaticMethod::StaticMethod(std::string classPath, std::string name, std::string signature)
    : _classPath(std::move(classPath)), _name(std::move(name)), _signature(std::move(signature))
{
}

template <typename Result, typename Invoke>
std::optional<Result> StaticMethod::call(std::initializer_list<Argument> arguments, Invoke invoke) const
{
    // The order matters: the environment belongs to the calling thread, and the frame must be open
    // before findClass() makes the first local reference.
    JNIEnv* env = environment();
    if (!env) {
        logOnce("Java method " + describe() + " not found (no Java virtual machine)");
        return std::nullopt;
    }
    // The class, the texts and the result, with room to spare.
    LocalFrame frame(env, static_cast<jint>(arguments.size()) + 4);
    // A failed push leaves an OutOfMemoryError pending, which has to be cleared before the caller
    // makes further JNI calls.
    if (!frame.pushed()) {
        takeException(env);
        return std::nullopt;
    }
    jclass type = findClass(env, _classPath);
    if (!type) {
        logOnce("Java method " + describe() + " not found (no class " + _classPath + ")");
        return std::nullopt;
    }
    jmethodID method = env->GetStaticMethodID(type, _name.c_str(), _signature.c_str());
    if (!method) {
        takeException(env); // NoSuchMethodError
        logOnce("Java method " + describe() + " not found");
        return std::nullopt;
    }
    std::vector<jvalue> values;
    values.reserve(arguments.size());
    for (const Argument& argument : arguments) {
        // A jvalue is a union without a type tag: Java reads each slot as the signature says, so
        // the member filled here must match it.
        jvalue value{};
        if (const auto* text = std::get_if<std::string>(&argument._value)) {
            value.l = newString(env, *text);
            if (!value.l) {
                takeException(env);
                return std::nullopt;
            }
        } else if (const auto* number = std::get_if<std::int64_t>(&argument._value)) {
            value.j = static_cast<jlong>(*number);
        } else {
            value.z = std::get<bool>(argument._value) ? JNI_TRUE : JNI_FALSE;
        }
        values.push_back(value);
    }
    // The result is a native value, not a Java reference, so it outlives the frame. If the method
    // threw, it is meaningless and is dropped below.
    Result result = invoke(env, type, method, values.data());
    if (const auto thrown = takeException(env)) {
        logWarning("Java method " + describe() + " threw " + *thrown);
        return std::nullopt;
    }
    return result;
}

std::string StaticMethod::describe() const { return _classPath + "." + _name + _signature; }

bool StaticMethod::callVoid(std::initializer_list<Argument> arguments) const
{
    // The lambda returns true merely to give call() a value to hold; has_value() then tells
    // whether the method finished.
    return call<bool>(arguments, [](JNIEnv* env, jclass type, jmethodID method, const jvalue* values) {
               env->CallStaticVoidMethodA(type, method, values);
               return true;
           })
        .has_value();
}

std::optional<bool> StaticMethod::callBoolean(std::initializer_list<Argument> arguments) const
{
    return call<bool>(arguments, [](JNIEnv* env, jclass type, jmethodID method, const jvalue* values) {
        return env->CallStaticBooleanMethodA(type, method, values) == JNI_TRUE;
    });
}

std::optional<std::string> StaticMethod::callString(std::initializer_list<Argument> arguments) const
{
    return call<std::string>(arguments, [](JNIEnv* env, jclass type, jmethodID method, const jvalue* values) {
        auto text = static_cast<jstring>(env->CallStaticObjectMethodA(type, method, values));
        // Read only when the call returned: a pending exception forbids most JNI calls.
        return env->ExceptionCheck() ? std::string() : toString(env, text);
    });
}

} // namespace engine::java
