/*
 * Stores one value of a changing kind: `_type` says which member counts, numbers and flags share a
 * union, and arrays and dictionaries sit on the heap, owned by the value. Copies are deep, while
 * moves take the contents and leave the source as None. The const readers convert without changing
 * anything, but the non-const container accessors turn the value into the kind asked for.
 */
#include "engine/base/Value.h"

#include <climits>

#include <cstdlib>
#include <sstream>

namespace engine {

const Value Value::Null{};

Value::Value(bool v) : _type(Type::Boolean), _bool(v) {}
Value::Value(int v) : _type(Type::Integer), _int(v) {}
Value::Value(float v) : _type(Type::Float), _float(v) {}
Value::Value(double v) : _type(Type::Double), _double(v) {}
// A null pointer gives an empty String, not None. Without this overload a literal would convert to
// bool.
Value::Value(const char* v) : _type(Type::String), _string(v ? v : "") {}
Value::Value(std::string v) : _type(Type::String), _string(std::move(v)) {}
Value::Value(ValueVector v) : _type(Type::Vector), _vector(std::make_unique<ValueVector>(std::move(v))) {}
Value::Value(ValueMap v) : _type(Type::Map), _map(std::make_unique<ValueMap>(std::move(v))) {}

Value::Value(const Value& other) { copyFrom(other); }

Value::Value(Value&& other) noexcept
    : _type(other._type), _double(other._double), _string(std::move(other._string)),
      _vector(std::move(other._vector)), _map(std::move(other._map))
{
    // The containers have been taken, so the source must not go on claiming to be a Vector or Map:
    // operator== dereferences the pointer on the strength of `_type`.
    other._type = Type::None;
}

Value& Value::operator=(const Value& other)
{
    if (this != &other) {
        // copyFrom() sets a container only when the source has one, so an old array or dictionary
        // would otherwise survive the assignment.
        reset();
        copyFrom(other);
    }
    return *this;
}

Value& Value::operator=(Value&& other) noexcept
{
    if (this != &other) {
        _type = other._type;
        _double = other._double;
        _string = std::move(other._string);
        _vector = std::move(other._vector);
        _map = std::move(other._map);
        other._type = Type::None;
    }
    return *this;
}

Value::~Value() = default;

void Value::reset()
{
    _type = Type::None;
    _string.clear();
    _vector.reset();
    _map.reset();
}

void Value::copyFrom(const Value& other)
{
    _type = other._type;
    _double = other._double;
    _string = other._string;
    if (other._vector) _vector = std::make_unique<ValueVector>(*other._vector);
    if (other._map) _map = std::make_unique<ValueMap>(*other._map);
}

bool Value::asBool() const
{
    switch (_type) {
    case Type::Boolean: return _bool;
    case Type::Integer: return _int != 0;
    case Type::Float: return _float != 0.0f;
    case Type::Double: return _double != 0.0;
    // Other texts count as true, "no" and "0.0" included.
    case Type::String: return !(_string.empty() || _string == "0" || _string == "false");
    default: return false;
    }
}

namespace {

// Towards zero inside int's range, the nearest end outside it, 0 for NaN: a number from a file
// can be anything, and converting one out of range is undefined.
int nearestInt(double number)
{
    // NaN is the one value that differs from itself. Otherwise 3e9 gives INT_MAX and -2.7 gives
    // -2.
    if (number != number) return 0;
    if (number >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (number <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(number);
}

} // namespace

int Value::asInt() const
{
    switch (_type) {
    case Type::Boolean: return _bool ? 1 : 0;
    case Type::Integer: return _int;
    case Type::Float: return nearestInt(_float);
    case Type::Double: return nearestInt(_double);
    // Reads leading digits only: "12abc" gives 12, "3.9" gives 3 and "abc" gives 0. Where long is
    // wider than int, the result is still clamped.
    case Type::String: return nearestInt(static_cast<double>(std::strtol(_string.c_str(), nullptr, 10)));
    default: return 0;
    }
}

float Value::asFloat() const { return static_cast<float>(asDouble()); }

double Value::asDouble() const
{
    switch (_type) {
    case Type::Boolean: return _bool ? 1.0 : 0.0;
    case Type::Integer: return _int;
    case Type::Float: return _float;
    case Type::Double: return _double;
    case Type::String: return std::strtod(_string.c_str(), nullptr);
    default: return 0.0;
    }
}

std::string Value::asString() const
{
    switch (_type) {
    case Type::Boolean: return _bool ? "true" : "false";
    case Type::Integer: return std::to_string(_int);
    case Type::Float:
    case Type::Double: {
        std::ostringstream out;
        // 9 and 17 significant digits are enough to read back the same float or double, at the
        // price of longer text: 0.1f prints as 0.100000001.
        out.precision(_type == Type::Float ? 9 : 17);
        out << (_type == Type::Float ? static_cast<double>(_float) : _double);
        return out.str();
    }
    case Type::String: return _string;
    default: return {};
    }
}

const ValueVector& Value::asValueVector() const
{
    // Static, so the returned reference stays valid after the call.
    static const ValueVector empty;
    return _vector ? *_vector : empty;
}

const ValueMap& Value::asValueMap() const
{
    static const ValueMap empty;
    return _map ? *_map : empty;
}

ValueVector& Value::asValueVector()
{
    // Asking for a writable array discards a value of another kind: an Integer 5 becomes an empty
    // Vector. Use the const overload to look without converting.
    if (!_vector) {
        reset();
        _type = Type::Vector;
        _vector = std::make_unique<ValueVector>();
    }
    return *_vector;
}

ValueMap& Value::asValueMap()
{
    if (!_map) {
        reset();
        _type = Type::Map;
        _map = std::make_unique<ValueMap>();
    }
    return *_map;
}

bool Value::operator==(const Value& other) const
{
    // Kinds are not converted for comparison, so Integer 1 and Double 1.0 differ.
    if (_type != other._type) return false;
    switch (_type) {
    case Type::None: return true;
    case Type::Boolean: return _bool == other._bool;
    case Type::Integer: return _int == other._int;
    case Type::Float: return _float == other._float;
    case Type::Double: return _double == other._double;
    case Type::String: return _string == other._string;
    // Compares the elements, not the pointers, and recurses into nested values.
    case Type::Vector: return *_vector == *other._vector;
    case Type::Map: return *_map == *other._map;
    }
    return false;
}

} // namespace engine
