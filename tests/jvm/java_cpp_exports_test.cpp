// JavaCpp's three native methods, called by Java from a thread of its own, and the callbacks
// they reach on the main thread.

#include "JavaSide.h"

#include "platform/JavaCppBridge.h"

#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <map>
#include <thread>

using jvmtest::TextArray;
using jvmtest::Texts;

namespace {

// A map of texts, as the callbacks' engine values hold them.
std::map<std::string, std::string> texts(const engine::ValueMap& values)
{
    // Turns each value into text so that a whole answer can be compared with == and printed when
    // it differs.
    std::map<std::string, std::string> out;
    for (const auto& [key, value] : values) out[key] = value.asString();
    return out;
}

// Each put helper registers a callback that records its answer in calls, and returns the id Java
// must answer with. Answers wait until step() runs a frame, so calls is touched only by the test's
// own thread and needs no lock.
class JavaCppExportsTest : public engine::testing::EngineTest {
protected:
    // Calls recorded by the callbacks below, with the thread each ran on.
    struct Call {
        // Only the member that fits the kind of callback is filled; the other two stay empty.
        std::map<std::string, std::string> map;
        std::vector<std::string> list;
        std::string text;
        std::thread::id thread;
    };

    std::int64_t putMap()
    {
        // The callback type named here fixes which kind of answer the id accepts: this id is
        // served by voidMapCallback and ignored by the text and list calls.
        return JavaCppBridge::put(JavaCppBridge::MapCallback(
            [this](const engine::ValueMap& values) { calls.push_back({texts(values), {}, {}, std::this_thread::get_id()}); }));
    }
    std::int64_t putList()
    {
        return JavaCppBridge::put(JavaCppBridge::ListCallback([this](const std::vector<std::string>& values) {
            calls.push_back({{}, values, {}, std::this_thread::get_id()});
        }));
    }
    std::int64_t putText()
    {
        return JavaCppBridge::put(JavaCppBridge::TextCallback(
            [this](const std::string& value) { calls.push_back({{}, {}, value, std::this_thread::get_id()}); }));
    }

    std::vector<Call> calls;
};

} // namespace

TEST_F(JavaCppExportsTest, AMapAnswerReachesItsCallbackOnceOnTheMainThread)
{
    const std::int64_t id = putMap();
    // The empty string means that the native method threw nothing into Java.
    EXPECT_EQ(jvmtest::voidMapCallback(id, Texts{"result", "id"}, Texts{"success", "42"}), "");
    EXPECT_TRUE(calls.empty()) << "nothing runs on Java's thread";
    step();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].map, (std::map<std::string, std::string>{{"result", "success"}, {"id", "42"}}));
    // The test body runs on the main thread, so its own thread id is the one expected.
    EXPECT_EQ(calls[0].thread, std::this_thread::get_id());

    // The value differs from the first answer's, so a wrong delivery could be told apart. The
    // first answer used up the id, and the late one finds nothing registered.
    EXPECT_EQ(jvmtest::voidMapCallback(id, Texts{"result", "id"}, Texts{"success", "43"}), "");
    step(2);
    EXPECT_EQ(calls.size(), 1u) << "a second answer under the same id does nothing";
}

TEST_F(JavaCppExportsTest, TextAndListAnswersArriveAsSent)
{
    // Both ids are waiting at the same time. The answers run in the order Java gave them, so the
    // text is calls[0] and the list calls[1], though one step() delivers both.
    const std::int64_t text = putText();
    const std::int64_t list = putList();
    EXPECT_EQ(jvmtest::voidCallback(text, "Nguyễn 🐟"), "");
    EXPECT_EQ(jvmtest::voidVectorCallback(list, Texts{"b", "", "a", "b"}), "");
    step();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].text, "Nguyễn 🐟");
    EXPECT_EQ(calls[1].list, (std::vector<std::string>{"b", "", "a", "b"})) << "in order, repeats kept";
}

TEST_F(JavaCppExportsTest, AnUnknownIdOrAnIdOfAnotherKindDoesNothing)
{
    const std::int64_t text = putText();
    // Neither id was handed out: one lies far above the only id registered here, the other is
    // negative.
    EXPECT_EQ(jvmtest::voidCallback(text + 1000, "stray"), "");
    EXPECT_EQ(jvmtest::voidCallback(-1, "stray"), "");
    // The id exists but belongs to a text callback. An answer of the wrong kind must be dropped
    // without removing the entry, otherwise the proper answer further down would find nothing.
    EXPECT_EQ(jvmtest::voidMapCallback(text, Texts{"result"}, Texts{"success"}), "");
    EXPECT_EQ(jvmtest::voidVectorCallback(text, Texts{"a"}), "");
    step(2);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(jvmtest::voidCallback(text, "mine"), "");
    step();
    ASSERT_EQ(calls.size(), 1u) << "the text callback still waited for its own answer";
    EXPECT_EQ(calls[0].text, "mine");
}

// Java may pass null for any string or array, and arrays of any lengths: each answer still
// arrives, nothing is read past an array's end, and no exception is left for Java.
TEST_F(JavaCppExportsTest, NullsAndArraysOfDifferentLengthsAreAnsweredSafely)
{
    using Map = std::map<std::string, std::string>;
    // Pairs are made up to the shorter array: three keys with two values give two entries. A null
    // array counts as empty, and a null element becomes the empty text, so the last row yields
    // "result" with "" and "" with "42".
    const struct {
        const char* name;
        TextArray keys;
        TextArray values;
        Map expected;
    } maps[] = {
        {"fewer values than keys", Texts{"result", "id", "name"}, Texts{"success", "42"}, Map{{"result", "success"}, {"id", "42"}}},
        {"fewer keys than values", Texts{"result"}, Texts{"success", "42"}, Map{{"result", "success"}}},
        {"no values", Texts{"result"}, Texts{}, Map{}},
        {"null keys", std::nullopt, Texts{"success"}, Map{}},
        {"null values", Texts{"result"}, std::nullopt, Map{}},
        {"null elements", Texts{"result", std::nullopt}, Texts{std::nullopt, "42"}, Map{{"result", ""}, {"", "42"}}},
    };
    for (const auto& c : maps) {
        SCOPED_TRACE(c.name);
        calls.clear();
        // Every row registers a new callback, since an id serves one answer only. Rows that expect
        // an empty map must still produce a call, or whoever asked would wait for ever.
        EXPECT_EQ(jvmtest::voidMapCallback(putMap(), c.keys, c.values), "");
        step();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].map, c.expected);
    }

    // Three answers are queued before one step(), which must deliver them all in order. The null
    // array arrives as an empty list, while the null element keeps its place as "", so "b" stays
    // second.
    calls.clear();
    EXPECT_EQ(jvmtest::voidCallback(putText(), std::nullopt), "");
    EXPECT_EQ(jvmtest::voidVectorCallback(putList(), std::nullopt), "");
    EXPECT_EQ(jvmtest::voidVectorCallback(putList(), Texts{std::nullopt, "b"}), "");
    step();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].text, "");
    EXPECT_EQ(calls[1].list, std::vector<std::string>{});
    EXPECT_EQ(calls[2].list, (std::vector<std::string>{"", "b"}));
}

// The scene that asked is gone when the answer comes: the callback finds its node no longer
// running and leaves it alone; the node it held goes with the callback (the leak check).
TEST_F(JavaCppExportsTest, AnAnswerAfterItsSceneHasGoneIsHarmless)
{
    engine::Layer* panel = engine::Layer::create();
    scene->addChild(panel);
    int touched = 0;
    // The RefPtr keeps the panel's memory valid after its scene has gone, which makes it possible
    // to ask isRunning() at all. Each of the three callbacks made from this lambda holds a
    // reference of its own.
    const auto holdingThePanel = [&touched, node = engine::RefPtr<engine::Layer>(panel)](const std::string&) {
        if (node->isRunning()) ++touched;
    };
    const std::int64_t early = JavaCppBridge::put(JavaCppBridge::TextCallback(holdingThePanel));
    const std::int64_t late = JavaCppBridge::put(JavaCppBridge::TextCallback(holdingThePanel));
    const std::int64_t forgotten = JavaCppBridge::put(JavaCppBridge::TextCallback(holdingThePanel));
    EXPECT_EQ(jvmtest::voidCallback(early, "success"), "");
    step();
    EXPECT_EQ(touched, 1) << "the panel was still on screen";

    // Drops the callback without running it and releases the panel reference it held; Java's later
    // answer under this id then finds nothing.
    JavaCppBridge::forget(forgotten);
    director->replaceScene(engine::Scene::create());
    // The fixture's pointer would otherwise still name the scene that has just been replaced.
    scene = nullptr;
    // Frames are stepped so that the replacement takes effect and the panel stops running before
    // Java answers.
    step(3);
    EXPECT_EQ(jvmtest::voidCallback(late, "success"), "");
    EXPECT_EQ(jvmtest::voidCallback(forgotten, "success"), "");
    step(2);
    // The late callback was still registered, but its isRunning() check kept it from counting; the
    // forgotten one was no longer there. The count stays at the 1 from the early answer.
    EXPECT_EQ(touched, 1);
}
