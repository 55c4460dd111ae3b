#pragma once

#include <string>

// The MD5 digest (RFC 1321) of the bytes of `text`, as 32 lowercase hexadecimal characters:
// request signatures, the avatar upload's key and image-cache file names use it.
std::string md5(const std::string& text);

class Utility {
public:
    // An optional leading "-" then decimal digits, read as a signed integer. Callers pass digit
    // strings; any other character still adds its code minus 48.
    static int atoi(const std::string& text);
};
