/*
 * Checks that Form::create appends paths to a shared list and that byNumber finds them by place,
 * counted from 1.
 */
#include "objects/Form.h"

#include <gtest/gtest.h>

TEST(Form, PathsAreFoundByTheirOneBasedPlace)
{
    // The list is static and may already hold paths, so places are counted from its size here;
    // with 0 before, the first is number 1.
    const std::size_t before = Form::_forms.size();
    Form& first = Form::create(7, "straight", {{0, 0, 0}, {1, 2, 3}});
    Form::create(3, "curve", {{5, 5, 90}});
    ASSERT_EQ(Form::_forms.size(), before + 2);
    EXPECT_EQ(Form::byNumber(static_cast<int>(before) + 1), &first) << "found by place, not by its id";
    EXPECT_EQ(first.getId(), 7);
    EXPECT_EQ(first.getPoints()[1].r, 3);
    EXPECT_EQ(Form::byNumber(static_cast<int>(before) + 2)->getName(), "curve");

    for (int k : {0, -1, static_cast<int>(before) + 3}) EXPECT_EQ(Form::byNumber(k), nullptr) << k;

    Form::create(1, "again", {});
    EXPECT_EQ(Form::byNumber(static_cast<int>(before) + 1), &first) << "later paths never move earlier ones";
}
