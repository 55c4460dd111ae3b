#pragma once

#include <rapidjson/document.h>

#include <string>
#include <string_view>

// JSON as the Socket.IO packet readers meet it in a server's text: parsed with a guard on depth,
// and values handed on as text. Internal to engine/network.
namespace engine::socketio {

// False for text that is not one JSON value, and for one nested deeper than a few hundred
// levels: writing a value back out recurses once per level, and a server's multi-megabyte
// "[[[[..." must not exhaust the network thread's stack.
bool parseJson(std::string_view json, rapidjson::Document& document);

// How a message's argument reaches the delegate: a string as its characters, any other value
// as compact JSON.
std::string textOf(const rapidjson::Value& value);

} // namespace engine::socketio
