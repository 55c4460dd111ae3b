/*
 * Wraps one JSON object whose members are added and read by key: it carries a request's parameters
 * out and a message's body in. The Put methods build a value in the object's own allocator and
 * hand it to append(), the Get methods go through find() and answer a missing key or a wrong type
 * with a neutral value instead of failing. The root has to stay an object, because the member
 * lookup and AddMember require one.
 */
#include "net/ParamObject.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <cstdint>

namespace {

// Keeps the low 32 bits of any integer, so 4294967295 reads as -1 and 4294967297 as 1. Everything
// else gives 0, including a number parsed as a double such as 3.0 and a text such as "5".
int32_t readInt(const rapidjson::Value& value)
{
    if (value.IsInt64()) return static_cast<int32_t>(static_cast<uint32_t>(value.GetInt64()));
    if (value.IsUint64()) return static_cast<int32_t>(static_cast<uint32_t>(value.GetUint64()));
    return 0;
}

} // namespace

ParamObject* ParamObject::create()
{
    return engine::createAutoreleased<ParamObject>();
}

bool ParamObject::init()
{
    _document.SetObject();
    return true;
}

std::string ParamObject::toString() const
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    _document.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

void ParamObject::setDocumentNew(const rapidjson::Value& root)
{
    // The copy is deep, so the source document may go away afterwards. A root of another type
    // becomes an empty object, which keeps find() and append() valid.
    if (root.IsObject()) {
        _document.CopyFrom(root, _allocator);
    } else {
        _document.SetObject();
    }
}

bool ParamObject::ContainsKey(const std::string& key) const
{
    return find(key) != nullptr;
}

// Returns the first member with this key, also when its value is JSON null. The pointer leads into
// the object's member storage, so it must not be kept across a later Put, which can move the
// members.
const rapidjson::Value* ParamObject::find(const std::string& key) const
{
    const auto member = _document.FindMember(rapidjson::StringRef(key.data(), key.size()));
    return member == _document.MemberEnd() ? nullptr : &member->value;
}

rapidjson::Value ParamObject::copyText(const std::string& text)
{
    // Copies the bytes into the allocator, so `text` may be a temporary; the explicit length keeps
    // zero bytes inside it.
    return rapidjson::Value(text.data(), static_cast<rapidjson::SizeType>(text.size()), _allocator);
}

// Moves `value` in and leaves the caller's variable null. No check for an existing key is made:
// putting "a" twice writes both members to the text, in that order, while the getters see the
// first.
void ParamObject::append(const std::string& key, rapidjson::Value& value)
{
    rapidjson::Value name = copyText(key);
    _document.AddMember(name, value, _allocator);
}

void ParamObject::PutInt(const std::string& key, int32_t value)
{
    rapidjson::Value v(value);
    append(key, v);
}

void ParamObject::PutLong(const std::string& key, int64_t value)
{
    // Stored as unsigned, so -1 is written as 18446744073709551615. GetLong() turns such a value
    // back into -1.
    rapidjson::Value v(static_cast<uint64_t>(value));
    append(key, v);
}

void ParamObject::PutDouble(const std::string& key, double value)
{
    rapidjson::Value v(value);
    append(key, v);
}

void ParamObject::PutUtfString(const std::string& key, const std::string& value)
{
    rapidjson::Value v = copyText(value);
    append(key, v);
}

void ParamObject::PutParamObject(const std::string& key, double vx, double vy)
{
    rapidjson::Value point(rapidjson::kObjectType);
    point.AddMember("vx", vx, _allocator);
    point.AddMember("vy", vy, _allocator);
    append(key, point);
}

void ParamObject::PutParamObject(const std::string& key, const std::string& fishId)
{
    rapidjson::Value fish(rapidjson::kObjectType);
    fish.AddMember("fish_id", copyText(fishId), _allocator);
    append(key, fish);
}

// Wraps the single pair in an array: key "k", field "a" and value "b" give
// "k":[{"field":"a","value":"b"}].
void ParamObject::PutParamObject(const std::string& key, const std::string& field, const std::string& value)
{
    rapidjson::Value update(rapidjson::kObjectType);
    update.AddMember("field", copyText(field), _allocator);
    update.AddMember("value", copyText(value), _allocator);
    rapidjson::Value list(rapidjson::kArrayType);
    list.PushBack(update, _allocator);
    append(key, list);
}

void ParamObject::PutParamStringArray(const std::string& key, const std::vector<std::string>& values)
{
    rapidjson::Value list(rapidjson::kArrayType);
    list.Reserve(static_cast<rapidjson::SizeType>(values.size()), _allocator);
    for (const std::string& text : values) list.PushBack(copyText(text), _allocator);
    append(key, list);
}

int32_t ParamObject::GetInt(const std::string& key) const
{
    const rapidjson::Value* value = find(key);
    return value ? readInt(*value) : 0;
}

int64_t ParamObject::GetLong(const std::string& key) const
{
    const rapidjson::Value* value = find(key);
    if (!value) return 0;
    if (value->IsInt64()) return value->GetInt64();
    if (value->IsUint64()) return static_cast<int64_t>(value->GetUint64());
    return 0;
}

double ParamObject::GetDouble(const std::string& key) const
{
    const rapidjson::Value* value = find(key);
    // Integers are accepted too: 7 reads as 7.0.
    return value && value->IsNumber() ? value->GetDouble() : 0.0;
}

bool ParamObject::GetBool(const std::string& key) const
{
    const rapidjson::Value* value = find(key);
    // Only the literal true counts; the number 1 and the text "true" both give false.
    return value && value->IsTrue();
}

std::string ParamObject::GetUtfString(const std::string& key) const
{
    const rapidjson::Value* value = find(key);
    if (!value || !value->IsString()) return "";
    return std::string(value->GetString(), value->GetStringLength());
}

std::vector<int32_t> ParamObject::GetIntArray(const std::string& key) const
{
    std::vector<int32_t> result;
    const rapidjson::Value* value = find(key);
    if (!value || !value->IsArray()) return result;
    result.reserve(value->Size());
    // Elements that are not integers become 0 instead of being dropped, so positions still match
    // the array: [1,"x",3] gives 1, 0, 3.
    for (const rapidjson::Value& element : value->GetArray()) result.push_back(readInt(element));
    return result;
}

std::vector<std::string> ParamObject::GetStringArray(const std::string& key) const
{
    std::vector<std::string> result;
    const rapidjson::Value* value = find(key);
    if (!value || !value->IsArray()) return result;
    result.reserve(value->Size());
    for (const rapidjson::Value& element : value->GetArray()) {
        result.push_back(element.IsString() ? std::string(element.GetString(), element.GetStringLength()) : "");
    }
    return result;
}

// The result is a separate autoreleased copy, so changes to it do not reach this object. Null
// means the key is missing or holds something other than an object.
ParamObject* ParamObject::GetParamObject(const std::string& key) const
{
    const rapidjson::Value* value = find(key);
    if (!value || !value->IsObject()) return nullptr;
    ParamObject* copy = create();
    copy->setDocumentNew(*value);
    return copy;
}

std::vector<ParamObject*> ParamObject::GetParamObjectArray(const std::string& key) const
{
    return GetParamObjectArray(key, SIZE_MAX);
}

std::vector<ParamObject*> ParamObject::GetParamObjectArray(const std::string& key, std::size_t limit) const
{
    std::vector<ParamObject*> result;
    const rapidjson::Value* value = find(key);
    if (!value || !value->IsArray()) return result;
    // The limit is applied before copying, so a long array costs no more than `limit` copies: 5
    // elements with a limit of 3 give the first 3.
    const std::size_t count = std::min<std::size_t>(value->Size(), limit);
    result.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        ParamObject* copy = create();
        // An element that is not an object becomes an empty one, so no entry is skipped and
        // indices stay aligned.
        copy->setDocumentNew((*value)[static_cast<rapidjson::SizeType>(i)]);
        result.push_back(copy);
    }
    return result;
}
