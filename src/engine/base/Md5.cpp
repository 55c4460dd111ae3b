/*
 * Runs one OpenSSL digest over the whole string and spells the result as hex text; if any step
 * fails, the caller gets an empty string.
 */
#include "engine/base/Md5.h"

#include <openssl/evp.h>

#include <memory>

namespace engine {

std::string md5Hex(const std::string& data)
{
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!context || EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr) != 1
        || EVP_DigestUpdate(context.get(), data.data(), data.size()) != 1
        || EVP_DigestFinal_ex(context.get(), digest, &length) != 1) {
        return {};
    }
    static const char kHex[] = "0123456789abcdef";
    std::string text;
    text.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // High half first: byte 0x3a gives 0x3a >> 4 = 3, then 0x3a & 0x0f = 10, so "3a".
        text += kHex[digest[i] >> 4];
        text += kHex[digest[i] & 0x0f];
    }
    return text;
}

} // namespace engine
