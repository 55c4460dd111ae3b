/*
 * Checks how a string is split at a separator and how its fields read as text or numbers, also for
 * indexes past the end and text that is no number.
 */
#include "ui/FieldList.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

TEST(FieldList, FieldsPastTheEndReadAsEmptyTextAndZero)
{
    const FieldList fields("7+Lan++", '+');
    EXPECT_EQ(fields.size(), 3u) << "the empty piece between two separators counts, the trailing one not";
    EXPECT_EQ(fields.text(1), "Lan");
    EXPECT_EQ(fields.text(2), "");
    // The text gives "7", "Lan" and "", so 3 is the first index past the end.
    for (std::size_t past : {3u, 11u, 1000u}) {
        EXPECT_EQ(fields.text(past), "");
        EXPECT_EQ(fields.number(past), 0);
    }
    EXPECT_EQ(FieldList("", '.').size(), 0u);
    EXPECT_EQ(FieldList("", '.').text(0), "");
}

TEST(FieldList, NumbersAreTheLeadingSigned64BitInteger)
{
    const struct {
        const char* field;
        std::int64_t number;
    } cases[] = {
        {"12", 12},
        {"-5000", -5000},
        {"2500000000", 2500000000},
        {"9223372036854775807", INT64_MAX},
        {"12abc", 12},
        {"", 0},
        {"abc", 0},
        {"+5", 0},
        {" 5", 0},
        {"99999999999999999999", 0}, // out of range
        {"-", 0},
    };
    // No input contains the dot, so field 0 is the whole text.
    for (const auto& c : cases) EXPECT_EQ(FieldList(c.field, '.').number(0), c.number) << c.field;
}
