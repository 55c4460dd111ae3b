#pragma once

#include "web/CrossPromotion.h"

#include <string>

// md5(text): the MD5 digest (RFC 1321) of the bytes of `text`, as 32 lowercase hexadecimal
// characters. Request signatures and the avatar upload's key use it; it is the web toolkit's
// own, which names the image cache's files.
using crosspromotion::md5;

class Utility {
public:
    // An optional leading "-" then decimal digits, read as a signed integer. Callers pass digit
    // strings; any other character still adds its code minus 48.
    static int atoi(const std::string& text);
};
