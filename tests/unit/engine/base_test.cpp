/*
 * Checks that a Value made from an int reads back as that int.
 */
#include "engine/base/Value.h"
#include <gtest/gtest.h>
TEST(Value, Placeholder) { EXPECT_EQ(engine::Value(3).asInt(), 3); }
