#pragma once

#include "engine/base/Value.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// XML property lists (the "plist version 1.0" dialect) to and from ValueMap.
//
// Reading maps dict -> ValueMap, array -> ValueVector, string -> String, integer -> Integer
// (a value outside 32 bits becomes Double, keeping its magnitude), real -> Double,
// true/false -> Boolean. date and data are kept as their text: the ISO 8601 date as written,
// the base64 of data with its whitespace removed. Binary plists are refused. Keys and strings
// keep every byte, NUL included, and their line ends: CR and CRLF come back as written.

// Parses a property list whose root value is a dictionary. On failure returns nothing and,
// when `error` is given, stores a one-line reason there.
std::optional<ValueMap> parsePropertyList(std::string_view xml, std::string* error = nullptr);

// The standard XML form (declaration, DOCTYPE, tab-indented), with dictionary keys sorted so
// the same map always gives the same bytes. Float and Double are written as real; None
// values have no plist form and are left out.
std::string formatPropertyList(const ValueMap& map);

} // namespace engine
