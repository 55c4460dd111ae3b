#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

// Seals short secrets (the login password) with a key that belongs to this install.
//
// The key is 32 random bytes in its own file, created readable by the owner only the first
// time something is sealed. A key file that is not ours or that others may read is refused
// (logged): what it sealed reads as absent, and the next seal writes a new key in its place. A sealed text is base64 of a fresh nonce followed by the
// authenticated ciphertext (libsodium secretbox), so the same secret never seals to the same
// text twice and a damaged or foreign text fails to open instead of giving garbage.
class SecretStore {
public:
    explicit SecretStore(std::string keyFilePath);
    ~SecretStore();
    SecretStore(const SecretStore&) = delete;
    SecretStore& operator=(const SecretStore&) = delete;

    // Nothing when no key can be read or created (the failure is logged).
    std::optional<std::string> seal(const std::string& secret);
    // Nothing when there is no key, or the text was not sealed with it or was altered.
    std::optional<std::string> open(const std::string& sealed);

    const std::string& getKeyFilePath() const { return _keyFilePath; }

private:
    bool loadKey();
    bool createKey();

    std::string _keyFilePath;
    std::array<std::uint8_t, 32> _key{};
    bool _hasKey = false;
};

} // namespace engine
