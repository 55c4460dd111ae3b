#pragma once

#include <jni.h>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <variant>

namespace engine::java {

// One argument of a static call: a text (java.lang.String), a long (J) or a boolean (Z). The
// method's signature must name the same types in the same order.
class Argument {
public:
    Argument(const std::string& text) : _value(text) {}
    // Without this a text literal would become a boolean.
    Argument(const char* text) : _value(std::string(text)) {}
    Argument(std::int64_t number) : _value(number) {}
    Argument(bool flag) : _value(flag) {}

private:
    friend class StaticMethod;
    std::variant<std::string, std::int64_t, bool> _value;
};

// A static Java method named by class path, name and signature, as in
// StaticMethod("com/zavon/crosspromotion/CrossPromotion", "getDeviceIDJNI", "()Ljava/lang/String;").
// It is looked up at every call, on the calling thread. A call returns nothing (false or no
// value) when there is no virtual machine, when the class or the method is not found (logged
// once per method as "not found") or when the method throws (logged; the exception is cleared,
// so the caller goes on as if the method were missing).
class StaticMethod {
public:
    StaticMethod(std::string classPath, std::string name, std::string signature);

    // True when the method ran to its end.
    bool callVoid(std::initializer_list<Argument> arguments = {}) const;
    std::optional<bool> callBoolean(std::initializer_list<Argument> arguments = {}) const;
    // A null String is the empty text.
    std::optional<std::string> callString(std::initializer_list<Argument> arguments = {}) const;

private:
    template <typename Result, typename Invoke>
    std::optional<Result> call(std::initializer_list<Argument> arguments, Invoke invoke) const;
    // "com/x/Y.name(signature)"
    std::string describe() const;

    std::string _classPath;
    std::string _name;
    std::string _signature;
};

} // namespace engine::java
