#pragma once

#include "platform/DeviceInfo.h"

#include "integration/NetworkTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace engine::testing {

// Asks the device for a picture at `target` and steps frames until the answer (5 s at most);
// the answer must come on a later frame, and once.
inline std::optional<bool> chooseImageAndWait(Director* director, const std::string& target)
{
    std::optional<bool> answer;
    int calls = 0;
    DeviceInfo::chooseImage(target, [&](bool stored) {
        answer = stored;
        ++calls;
    });
    EXPECT_FALSE(answer) << "the answer comes on a later frame";
    stepUntil(director, [&] { return answer.has_value(); }, 5);
    stepFor(director, 0.05);
    EXPECT_LE(calls, 1);
    return answer;
}

} // namespace engine::testing
