#pragma once

#include "engine/base/Ref.h"

#include <rapidjson/document.h>

#include <cstdint>
#include <string>
#include <vector>

// The body of every request and every server message: one JSON object with typed puts and gets.
//
// Puts append a member (a key already present gets a second member; reads find the first one)
// and copy their key and text arguments. Gets never fail: a missing key, or a member of another
// JSON kind than the call reads, gives the call's default (0, 0.0, false, "", empty list,
// nullptr). Objects are created autoreleased; whoever keeps one beyond the frame retains it.
class ParamObject : public engine::Ref {
public:
    // A new, autoreleased object whose root is an empty JSON object.
    static ParamObject* create();
    bool init();

    // Compact JSON, members in insertion order.
    std::string toString() const;
    // Replaces the root by a deep copy of `root`; a value that is not an object gives an empty
    // object, so the root is always an object.
    void setDocumentNew(const rapidjson::Value& root);
    bool ContainsKey(const std::string& key) const;

    void PutInt(const std::string& key, int32_t value);
    // Written as an unsigned 64-bit number: its one user, the request timestamp, is never negative.
    void PutLong(const std::string& key, int64_t value);
    void PutDouble(const std::string& key, double value);
    void PutUtfString(const std::string& key, const std::string& value);
    // {"vx": vx, "vy": vy}: an aimed point.
    void PutParamObject(const std::string& key, double vx, double vy);
    // {"fish_id": fishId}: a locked fish.
    void PutParamObject(const std::string& key, const std::string& fishId);
    // [{"field": field, "value": value}]: one information update.
    void PutParamObject(const std::string& key, const std::string& field, const std::string& value);
    void PutParamStringArray(const std::string& key, const std::vector<std::string>& values);

    // An integer member is read as its low 32 bits.
    int32_t GetInt(const std::string& key) const;
    int64_t GetLong(const std::string& key) const;
    // Any number, converted.
    double GetDouble(const std::string& key) const;
    // True only for the JSON literal true.
    bool GetBool(const std::string& key) const;
    // JSON null reads as "".
    std::string GetUtfString(const std::string& key) const;
    std::vector<int32_t> GetIntArray(const std::string& key) const;
    std::vector<std::string> GetStringArray(const std::string& key) const;
    // A new autoreleased deep copy when the member is an object, else nullptr.
    ParamObject* GetParamObject(const std::string& key) const;
    // One new autoreleased object per element: a deep copy of an object element, an empty
    // object for any other element.
    std::vector<ParamObject*> GetParamObjectArray(const std::string& key) const;
    // The same for the first `limit` elements only: a reader that keeps no more than that many
    // copies no more, however long the list a server sends.
    std::vector<ParamObject*> GetParamObjectArray(const std::string& key, std::size_t limit) const;

    // The memory it holds: the object and its document's pool.
    std::size_t getMemoryBytes() const { return sizeof(ParamObject) + _allocator.Capacity(); }

    // The root object, for code that writes it out whole (the trace).
    const rapidjson::Value& getRoot() const { return _document; }
    // The document itself, for the message decoder that parses straight into it; the decoder
    // leaves an object at the root.
    rapidjson::Document& getDocument() { return _document; }

private:
    // Pool chunks of 1 KiB: building a request costs a handful of allocations.
    static constexpr size_t kPoolChunkBytes = 1024;

    const rapidjson::Value* find(const std::string& key) const;
    rapidjson::Value copyText(const std::string& text);
    void append(const std::string& key, rapidjson::Value& value);

    rapidjson::MemoryPoolAllocator<> _allocator{kPoolChunkBytes};
    rapidjson::Document _document{&_allocator};
};
