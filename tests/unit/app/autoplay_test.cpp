/*
 * Checks the script that takes the client from login into a room of each mode and back to the
 * lobby. Each list of steps is reduced to short lines by outline() and compared with a list put
 * together from shared and per-mode parts. Notes are not in the outline, so they are checked on
 * their own.
 */
#include "app/Autoplay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What each step does, in a line: "tap_node quick_play", "wait_for loginscene", ...
std::vector<std::string> outline(const std::vector<ScriptStep>& steps)
{
    std::vector<std::string> lines;
    for (const ScriptStep& step : steps) {
        switch (step.kind) {
        case ScriptStep::Kind::TAP_NODE: lines.push_back("tap_node " + step.text); break;
        case ScriptStep::Kind::WAIT_FOR: {
            // The scene named, the player's state or the message's route.
            const rapidjson::Value& pattern = *step.pattern;
            // A pattern with none of these keys adds no line, and one with two adds two, so either
            // would show up as a difference in the comparison.
            for (const char* key : {"name", "state", "route"})
                if (pattern.HasMember(key)) lines.push_back(std::string("wait_for ") + pattern[key].GetString());
            break;
        }
        case ScriptStep::Kind::WAIT: lines.push_back("wait " + std::to_string(static_cast<long>(step.ms))); break;
        case ScriptStep::Kind::BACK: lines.push_back("back"); break;
        // No expected list contains "?", so a step of another kind fails the test.
        default: lines.push_back("?"); break;
        }
    }
    return lines;
}

} // namespace

TEST(Autoplay, EachModeHasItsWayIntoTheRoomAndEveryStepANote)
{
    const std::vector<std::string> before{"wait_for loginscene", "tap_node quick_play", "wait_for lobbyscene"};
    const std::vector<std::string> stay{"wait_for gamescene", "wait_for done", "back", "wait 800",
                                        "tap_node dialog_positive"};
    // Indexed by mode, like the summaries below. Mode 1 leaves without a result dialog, so its
    // summary is empty.
    const std::vector<std::vector<std::string>> ways{
        {"tap_node play_quick"}, {"tap_node play_challenge", "wait 800", "tap_node play_now"}, {"tap_node play_free"}};
    const std::vector<std::vector<std::string>> summaries{
        {"wait_for ql_total_result", "wait 800", "tap_node dialog_positive"}, {},
        {"wait_for fl_total_result", "wait 800", "tap_node dialog_positive"}};
    for (int mode = 0; mode < 3; ++mode) {
        SCOPED_TRACE(mode);
        const std::vector<ScriptStep> steps = autoplaySteps(mode, 30);
        // For mode 1 this gives 3 + 3 + 5 + 0 + 1 = 12 lines.
        std::vector<std::string> expected = before;
        expected.insert(expected.end(), ways[mode].begin(), ways[mode].end());
        expected.insert(expected.end(), stay.begin(), stay.end());
        expected.insert(expected.end(), summaries[mode].begin(), summaries[mode].end());
        expected.push_back("wait_for lobbyscene");
        EXPECT_EQ(outline(steps), expected);
        for (const ScriptStep& step : steps) EXPECT_FALSE(step.note.empty()) << step.source;
    }
}
