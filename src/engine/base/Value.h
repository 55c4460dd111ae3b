#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Value;
using ValueVector = std::vector<Value>;
using ValueMap = std::unordered_map<std::string, Value>;

// The engine's variant, shaped like what a property list holds: nothing, a flag, a number,
// a text, an array or a dictionary. Conversions between kinds are lenient, as property-list
// readers expect ("12" reads as 12, 0 reads as false); a missing or unconvertible value reads
// as zero, false or the empty text, and a number beyond int's range as the nearest int.
class Value {
public:
    enum class Type { None, Boolean, Integer, Float, Double, String, Vector, Map };

    Value() = default;
    Value(bool v);
    Value(int v);
    Value(float v);
    Value(double v);
    Value(const char* v);
    Value(std::string v);
    Value(ValueVector v);
    Value(ValueMap v);
    Value(const Value& other);
    Value(Value&& other) noexcept;
    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept;
    ~Value();

    Type getType() const { return _type; }
    bool isNull() const { return _type == Type::None; }

    bool asBool() const;
    int asInt() const;
    float asFloat() const;
    double asDouble() const;
    std::string asString() const;

    // The array or dictionary held; an empty one when the value is of another kind.
    const ValueVector& asValueVector() const;
    const ValueMap& asValueMap() const;
    ValueVector& asValueVector();
    ValueMap& asValueMap();

    bool operator==(const Value& other) const;
    bool operator!=(const Value& other) const { return !(*this == other); }

    static const Value Null;

private:
    void reset();
    void copyFrom(const Value& other);

    Type _type = Type::None;
    union {
        bool _bool;
        int _int;
        float _float;
        double _double;
    };
    std::string _string;
    std::unique_ptr<ValueVector> _vector;
    std::unique_ptr<ValueMap> _map;
};

} // namespace engine
