/*
 * Checks how a Value converts between kinds, clamps numbers to int, copies and compares. The
 * conversion tests walk tables of values with the expected reading; the last one edits a copy of a
 * nested map and looks at the original.
 */
#include "engine/base/Value.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

TEST(Value, ConvertsLenientlyBetweenKinds)
{
    struct Case {
        Value value;
        bool b;
        int i;
        double d;
        std::string s;
    };
    // Conversion to int cuts towards zero, so -0.125 reads as 0 yet is true as a bool, being
    // non-zero. Text is read as a number where it holds one; "0" and "false" are false. A list
    // reads as false, 0 and empty text even when it has elements.
    const Case cases[] = {
        {Value(), false, 0, 0, ""},
        {Value(true), true, 1, 1, "true"},
        {Value(42), true, 42, 42, "42"},
        {Value(2.5f), true, 2, 2.5, "2.5"},
        {Value(-0.125), true, 0, -0.125, "-0.125"},
        {Value("17"), true, 17, 17, "17"},
        {Value("0"), false, 0, 0, "0"},
        {Value("false"), false, 0, 0, "false"},
        {Value("3.75"), true, 3, 3.75, "3.75"},
        {Value(ValueVector{Value(1)}), false, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.s);
        EXPECT_EQ(c.value.asBool(), c.b);
        EXPECT_EQ(c.value.asInt(), c.i);
        EXPECT_DOUBLE_EQ(c.value.asDouble(), c.d);
        EXPECT_EQ(c.value.asString(), c.s);
    }
}

// Files give numbers of any size: one past int's range reads as the nearest int, never as the
// undefined conversion (found by the particle-file fuzzer).
TEST(Value, NumbersOutsideIntsRangeReadAsTheNearestInt)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Fractions just past a limit, such as 2147483647.9, clamp like huge values do. NaN has no
    // nearest int and reads as 0.
    const std::pair<Value, int> cases[] = {
        {Value(1e300), INT_MAX},          {Value(-1e300), INT_MIN},         {Value(3e9f), INT_MAX},
        {Value(2147483647.9), INT_MAX},   {Value(-2147483648.9), INT_MIN},  {Value(nan), 0},
        {Value(std::numeric_limits<float>::infinity()), INT_MAX},           {Value("99999999999"), INT_MAX},
        {Value("-99999999999"), INT_MIN},
    };
    for (const auto& [value, expected] : cases) EXPECT_EQ(value.asInt(), expected) << value.asString();
}

TEST(Value, CopiesAreDeepAndCompareByContent)
{
    ValueMap inner{{"x", Value(1)}, {"name", Value("cá vàng")}};
    Value original(ValueMap{{"inner", Value(inner)}, {"list", Value(ValueVector{Value(1.5), Value(false)})}});
    Value copy = original;
    EXPECT_EQ(copy, original);
    // Changes a value two maps down; a copy that shared its inner maps would change the original's
    // x too.
    copy.asValueMap()["inner"].asValueMap()["x"] = Value(2);
    EXPECT_NE(copy, original);
    EXPECT_EQ(original.asValueMap().at("inner").asValueMap().at("x").asInt(), 1);
    // Kinds matter: 1 and 1.0 are different values.
    EXPECT_NE(Value(1), Value(1.0));
    // Reading the wrong kind gives an empty container.
    EXPECT_TRUE(Value(3).asValueMap().empty());
}
