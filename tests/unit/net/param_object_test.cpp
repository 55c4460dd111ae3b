/*
 * Exercises a JSON object of message parameters from both sides: writing with the Put calls, and
 * reading parsed text back with the Get calls. Writes are judged by the exact string that toString
 * gives, so member order and number format count. Reading a missing key or a value of another kind
 * gives a default rather than an error. Objects taken out of a parent are copies, which separate
 * edits and counts of live objects show.
 */
#include "net/ParamObject.h"

#include "support/EngineTest.h"

#include <functional>
#include <utility>
#include <vector>

namespace {

using ParamObjectTest = engine::testing::EngineTest;

ParamObject* parsed(const char* json)
{
    rapidjson::Document document;
    document.Parse(json);
    ParamObject* params = ParamObject::create();
    // The document is a local that dies on return, so the returned object has to hold the content
    // on its own. The text passed in must be valid JSON, as the parse result is not looked at.
    params->setDocumentNew(document);
    return params;
}

TEST_F(ParamObjectTest, WritesCompactJsonInInsertionOrder)
{
    struct Case {
        const char* name;
        std::function<void(ParamObject&)> fill;
        const char* json;
    };
    // The exact strings pin number formats too: a whole double keeps its decimal part (-1.0, 3.0)
    // while an int has none. A repeated key is appended, not replaced.
    const Case cases[] = {
        {"empty", [](ParamObject&) {}, "{}"},
        {"int and text", [](ParamObject& p) { p.PutInt("a", -5); p.PutUtfString("b", "x"); }, R"({"a":-5,"b":"x"})"},
        {"aimed point", [](ParamObject& p) { p.PutParamObject("v", 0.5, -1.0); }, R"({"v":{"vx":0.5,"vy":-1.0}})"},
        {"locked fish", [](ParamObject& p) { p.PutParamObject("extras", "f12"); }, R"({"extras":{"fish_id":"f12"}})"},
        {"information update", [](ParamObject& p) { p.PutParamObject("info", "name", "abc"); },
         R"({"info":[{"field":"name","value":"abc"}]})"},
        {"empty text list", [](ParamObject& p) { p.PutParamStringArray("ids", {}); }, R"({"ids":[]})"},
        {"text list", [](ParamObject& p) { p.PutParamStringArray("ids", {"3", "1"}); }, R"({"ids":["3","1"]})"},
        {"duplicate key kept twice", [](ParamObject& p) { p.PutInt("a", 1); p.PutInt("a", 2); }, R"({"a":1,"a":2})"},
        {"long as unsigned 64-bit", [](ParamObject& p) { p.PutLong("timestamp", 1700000000123LL); },
         R"({"timestamp":1700000000123})"},
        {"double reads back exactly", [](ParamObject& p) { p.PutDouble("d", 0.1); p.PutDouble("e", 3.0); },
         R"({"d":0.1,"e":3.0})"},
        {"text escaped, Vietnamese kept", [](ParamObject& p) { p.PutUtfString("t", "Bắn \"cá\"\n"); },
         "{\"t\":\"Bắn \\\"cá\\\"\\n\"}"},
    };
    for (const Case& c : cases) {
        ParamObject* params = ParamObject::create();
        c.fill(*params);
        EXPECT_EQ(params->toString(), c.json) << c.name;
    }
}

TEST_F(ParamObjectTest, CopiesKeysAndTextsItIsGiven)
{
    ParamObject* params = ParamObject::create();
    {
        std::string key = "name";
        std::string value = "abcdef";
        params->PutUtfString(key, value);
        // The new texts have the old lengths, so they would show through if the object had kept
        // pointers to these strings. The end of the scope then destroys both.
        key.assign("xxxx");
        value.assign("zzzzzz");
    }
    EXPECT_EQ(params->GetUtfString("name"), "abcdef");
}

TEST_F(ParamObjectTest, ReadsGiveTheirDefaultsForMissingKeysAndOtherKinds)
{
    // 4294967297 is 2^32 + 1, so GetInt keeps 1 while GetLong keeps it whole. An integer can be
    // read as a double, 7 giving 7.0, but 2.5 read as an integer gives the default 0, not 2.
    ParamObject* p = parsed(R"({"i":7,"neg":-3,"big":4294967297,"d":2.5,"t":true,"f":false,"one":1,)"
                            R"("s":"x","n":null,"o":{"a":1},"ai":[1,"x",3],"as":["a",2],"ao":[{"a":1},5],"a":1,"a":2})");
    EXPECT_EQ(p->GetInt("i"), 7);
    EXPECT_EQ(p->GetInt("neg"), -3);
    EXPECT_EQ(p->GetInt("big"), 1) << "an integer is read as its low 32 bits";
    EXPECT_EQ(p->GetLong("big"), 4294967297LL);
    EXPECT_EQ(p->GetInt("a"), 1) << "the first of two members wins";
    EXPECT_DOUBLE_EQ(p->GetDouble("i"), 7.0);
    EXPECT_DOUBLE_EQ(p->GetDouble("d"), 2.5);
    EXPECT_TRUE(p->GetBool("t"));
    EXPECT_FALSE(p->GetBool("f"));
    EXPECT_FALSE(p->GetBool("one")) << "only the literal true counts";
    EXPECT_FALSE(p->GetBool("s"));
    EXPECT_EQ(p->GetUtfString("n"), "");
    EXPECT_EQ(p->GetUtfString("s"), "x");
    EXPECT_EQ(p->GetUtfString("i"), "");
    EXPECT_EQ(p->GetInt("s"), 0);
    EXPECT_EQ(p->GetInt("d"), 0);
    // Elements of another kind keep their place and hold a default, so indices still match the
    // JSON array.
    EXPECT_EQ(p->GetIntArray("ai"), (std::vector<int32_t>{1, 0, 3}));
    EXPECT_EQ(p->GetStringArray("as"), (std::vector<std::string>{"a", ""}));
    EXPECT_EQ(p->GetParamObject("s"), nullptr);
    EXPECT_TRUE(p->ContainsKey("n"));

    EXPECT_FALSE(p->ContainsKey("missing"));
    EXPECT_EQ(p->GetInt("missing"), 0);
    EXPECT_EQ(p->GetLong("missing"), 0);
    EXPECT_DOUBLE_EQ(p->GetDouble("missing"), 0.0);
    EXPECT_FALSE(p->GetBool("missing"));
    EXPECT_EQ(p->GetUtfString("missing"), "");
    EXPECT_TRUE(p->GetIntArray("missing").empty());
    EXPECT_TRUE(p->GetStringArray("missing").empty());
    EXPECT_EQ(p->GetParamObject("missing"), nullptr);
    EXPECT_TRUE(p->GetParamObjectArray("missing").empty());
}

TEST_F(ParamObjectTest, NestedObjectsAreIndependentCopies)
{
    ParamObject* p = parsed(R"({"o":{"a":1},"ao":[{"a":1},5]})");
    ParamObject* inner = p->GetParamObject("o");
    ASSERT_NE(inner, nullptr);
    inner->PutInt("b", 2);
    EXPECT_EQ(inner->toString(), R"({"a":1,"b":2})");
    EXPECT_EQ(p->toString(), R"({"o":{"a":1},"ao":[{"a":1},5]})");

    const std::vector<ParamObject*> list = p->GetParamObjectArray("ao");
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->GetInt("a"), 1);
    EXPECT_EQ(list[1]->toString(), "{}") << "a non-object element becomes an empty object";
}

TEST_F(ParamObjectTest, ACappedArrayReadCopiesOnlyTheFirstElements)
{
    ParamObject* p = parsed(R"({"ao":[{"a":1},{"a":2},{"a":3}]})");
    // Only the first pair needs its type written, as the others take it. The caps ask for none,
    // for fewer than there are and for more than there are.
    for (const auto& [limit, firsts] : {std::pair<std::size_t, std::vector<int>>{0, {}}, {2, {1, 2}}, {5, {1, 2, 3}}}) {
        // Counted afresh in each round: no frame is stepped here, so the copies of earlier rounds
        // are still alive in the autorelease pool.
        const long liveBefore = engine::Ref::liveCount();
        const std::vector<ParamObject*> list = p->GetParamObjectArray("ao", limit);
        EXPECT_EQ(engine::Ref::liveCount() - liveBefore, static_cast<long>(firsts.size())) << "no copy beyond the cap";
        std::vector<int> read;
        for (const ParamObject* element : list) read.push_back(element->GetInt("a"));
        EXPECT_EQ(read, firsts) << limit;
    }
}

TEST_F(ParamObjectTest, ANonObjectRootBecomesAnEmptyObject)
{
    EXPECT_EQ(parsed("[1,2]")->toString(), "{}");
    EXPECT_EQ(parsed("5")->toString(), "{}");
}

} // namespace
