/*
 * Checks that a JSON script is read into typed steps and that event patterns are matched against
 * events. parseScript fills a vector of steps, or returns false and leaves a message in the error
 * string. A wait_for step carries its pattern as parsed JSON, the form in which matchesPattern
 * takes both of its arguments. Refusals and matches are tables of cases run in a loop, and a
 * failing case prints its own text. No state passes from one test to the next.
 */
#include "app/Script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Kind = ScriptStep::Kind;

TEST(Script, ReadsEveryKindOfStep)
{
    std::vector<ScriptStep> steps;
    std::string error;
    ASSERT_TRUE(parseScript(R"([
        {"tap": [360, 640.5], "note": "the play button"},
        {"hold": [10, 20], "ms": 800},
        {"tap_node": "quick_play"},
        {"tap_node": "ok", "timeout_ms": 50},
        {"type": "người chơi"},
        {"back": true},
        {"wait": 250},
        {"wait_for": {"event": "scene", "name": "lobbyscene"}, "timeout_ms": 3000}
    ])",
                            steps, error))
        << error;
    // Asserted, not just expected, because the lines below index up to steps[7].
    ASSERT_EQ(steps.size(), 8u);
    EXPECT_EQ(steps[0].kind, Kind::TAP);
    EXPECT_FLOAT_EQ(steps[0].point.y, 640.5f);
    EXPECT_EQ(steps[1].kind, Kind::HOLD);
    EXPECT_DOUBLE_EQ(steps[1].ms, 800);
    EXPECT_EQ(steps[2].kind, Kind::TAP_NODE);
    EXPECT_EQ(steps[2].text, "quick_play");
    // Step 2 gives no timeout_ms and so gets the default, while step 3 keeps its own 50.
    EXPECT_DOUBLE_EQ(steps[2].timeoutMs, ScriptStep::kDefaultTimeoutMs);
    EXPECT_DOUBLE_EQ(steps[3].timeoutMs, 50);
    EXPECT_EQ(steps[4].kind, Kind::TYPE);
    EXPECT_EQ(steps[4].text, "người chơi");
    EXPECT_EQ(steps[5].kind, Kind::BACK);
    EXPECT_EQ(steps[6].kind, Kind::WAIT);
    EXPECT_DOUBLE_EQ(steps[6].ms, 250);
    EXPECT_EQ(steps[7].kind, Kind::WAIT_FOR);
    // The pattern is dereferenced on the next line, so a missing one has to end the test here.
    ASSERT_TRUE(steps[7].pattern);
    EXPECT_STREQ((*steps[7].pattern)["name"].GetString(), "lobbyscene");
    EXPECT_DOUBLE_EQ(steps[7].timeoutMs, 3000);
    // The source is the step written out again as compact JSON: the spaces of the script are gone,
    // the order of the members stays.
    EXPECT_EQ(steps[0].source, R"({"tap":[360,640.5],"note":"the play button"})");
}

TEST(Script, RefusesWhatIsNotAScriptAndNamesTheStep)
{
    struct Case {
        const char* text;
        const char* says;
    };
    // The second column is a fragment of the message, so the rest of the wording may change
    // freely. Steps count from 1 in messages: with a good first step and a bad second one the text
    // says "step 2". Two actions in a step and none at all get the same refusal, since a note is
    // not an action.
    const Case cases[] = {
        {"", "not JSON"},
        {"[{\"tap\": [1, 2]", "not JSON"},
        {R"({"tap": [1, 2]})", "a JSON array"},
        {R"([3])", "step 1 3: a step is an object"},
        {R"([{"tap": [1, 2]}, {"tap": [1]}])", "step 2"},
        {R"([{"tap": "here"}])", "takes a point"},
        {R"([{"hold": [1, 2]}])", "needs \"ms\""},
        {R"([{"wait": -5}])", "milliseconds"},
        {R"([{"wait_for": "scene"}])", "takes an object"},
        {R"([{"back": false}])", "takes true"},
        {R"([{"type": 5}])", "takes a text"},
        {R"([{"swim": true}])", "unknown action \"swim\""},
        {R"([{"tap": [1, 2], "back": true}])", "exactly one action"},
        {R"([{"note": "nothing to do"}])", "exactly one action"},
    };
    for (const Case& c : cases) {
        std::vector<ScriptStep> steps;
        std::string error;
        EXPECT_FALSE(parseScript(c.text, steps, error)) << c.text;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.text << " said: " << error;
    }
}

TEST(Script, PatternsMatchAsSubsetsAtAnyDepth)
{
    struct Case {
        const char* pattern;
        const char* event;
        bool matches;
    };
    // Extra members are allowed in an object, also in one inside a list, but the list itself must
    // have the same length: [1] does not match [1, 2]. Numbers compare by value, so 2 equals 2.0,
    // but not the text "2", and true is not 1. A null in the pattern needs a member that is there,
    // and an empty pattern matches.
    const Case cases[] = {
        {R"({"event": "scene"})", R"({"frame": 3, "event": "scene", "name": "lobbyscene"})", true},
        {R"({"event": "scene", "name": "gamescene"})", R"({"event": "scene", "name": "lobbyscene"})", false},
        {R"({"body": {"cmd": "join_room"}})", R"({"event": "recv", "body": {"cmd": "join_room", "mode": 1}})", true},
        {R"({"body": {"cmd": "join_room"}})", R"({"event": "recv", "body": "join_room"})", false},
        {R"({"seat": 2})", R"({"seat": 2.0})", true},
        {R"({"seat": 2})", R"({"seat": "2"})", false},
        {R"({"ok": true})", R"({"ok": 1})", false},
        {R"({"list": [1, {"a": 2}]})", R"({"list": [1, {"a": 2, "b": 3}]})", true},
        {R"({"list": [1]})", R"({"list": [1, 2]})", false},
        {R"({"missing": null})", R"({})", false},
        {R"({})", R"({"anything": 1})", true},
    };
    for (const Case& c : cases) {
        rapidjson::Document pattern, event;
        pattern.Parse(c.pattern);
        event.Parse(c.event);
        EXPECT_EQ(matchesPattern(pattern, event), c.matches) << c.pattern << " against " << c.event;
    }
}
