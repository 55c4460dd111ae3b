#pragma once

#include <string>

namespace engine {

// The MD5 digest (RFC 1321) of the bytes of `data`, as 32 lowercase hexadecimal characters.
// Safe from any thread.
std::string md5Hex(const std::string& data);

} // namespace engine
