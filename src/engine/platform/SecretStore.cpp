/*
 * Seals short secrets into base64 text and opens them again, using libsodium's secretbox and a key
 * kept in a file of its own. Both directions need loadKey, which reads the key on first use and
 * keeps it in memory until the destructor wipes it. Sealing may create the key when none can be
 * loaded; opening does not, since a new key could not open old text. Failures come back as an
 * empty optional.
 */
#include "engine/platform/SecretStore.h"

#include "engine/base/Log.h"

#include <sodium.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

// createKey makes keys of exactly 32 bytes, so a library with another key size must stop the
// build.
static_assert(crypto_secretbox_KEYBYTES == 32);

namespace {

bool sodiumReady()
{
    // sodium_init is safe to call repeatedly and from several threads; it returns 1 once done.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// read may deliver less than asked, so it repeats until `size` bytes are in; a file that ends
// early gives false.
bool readExactly(int fd, std::uint8_t* out, std::size_t size)
{
    while (size > 0) {
        ssize_t got = ::read(fd, out, size);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        out += got;
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

// Owned by the user we run as, and no one else may read or write it.
bool isPrivateToUs(const struct stat& info) { return info.st_uid == ::geteuid() && (info.st_mode & 077) == 0; }

std::string octal(unsigned mode)
{
    char text[8];
    std::snprintf(text, sizeof text, "%04o", mode);
    return text;
}

} // namespace

SecretStore::SecretStore(std::string keyFilePath) : _keyFilePath(std::move(keyFilePath)) {}

SecretStore::~SecretStore() { sodium_memzero(_key.data(), _key.size()); }

bool SecretStore::loadKey()
{
    if (_hasKey) return true;
    // A symbolic link at this path makes the open fail. A file that cannot be opened is not
    // logged, as having no key yet is normal before the first secret is saved.
    int fd = ::open(_keyFilePath.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return false;
    struct stat info {};
    // Checks the open descriptor, not the path, so the file examined is the one read below.
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && !isPrivateToUs(info)) {
        // Someone else may know it (or planted it to read what we seal): seal nothing with it.
        ::close(fd);
        logError("secret key file " + _keyFilePath + " is refused: owned by uid " + std::to_string(info.st_uid) +
                 " with mode " + octal(info.st_mode & 0777) + " (it must be ours, mode 0600); stored secrets are "
                 "treated as absent and a new key replaces it when a secret is next saved");
        return false;
    }
    bool ok = S_ISREG(info.st_mode) && info.st_size == static_cast<off_t>(_key.size()) &&
              readExactly(fd, _key.data(), _key.size());
    ::close(fd);
    if (!ok) {
        logError("secret key file " + _keyFilePath + " is damaged; stored secrets cannot be read");
        // A read that failed midway may have left part of the key here.
        sodium_memzero(_key.data(), _key.size());
        return false;
    }
    _hasKey = true;
    return true;
}

bool SecretStore::createKey()
{
    // The key is written to a private temporary file and then linked into place: link() fails
    // if a key file appeared meanwhile, and nobody ever sees a key file that is half written.
    std::string temporary = _keyFilePath + ".new-" + std::to_string(::getpid());
    // The second round is for a key file that is in the way and cannot be loaded: the first round
    // removes it, the second tries to link a new one.
    for (int attempt = 0; attempt < 2; ++attempt) {
        ::unlink(temporary.c_str());
        int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0) {
            logError("cannot create secret key file " + _keyFilePath + ": " + std::strerror(errno));
            return false;
        }
        std::array<std::uint8_t, 32> fresh{};
        randombytes_buf(fresh.data(), fresh.size());
        // fsync comes before link, so the final name is not given to content that has yet to reach
        // the disk. A short write counts as failure.
        bool written =
            ::write(fd, fresh.data(), fresh.size()) == static_cast<ssize_t>(fresh.size()) && ::fsync(fd) == 0;
        ::close(fd);
        sodium_memzero(fresh.data(), fresh.size());

        bool placed = written && ::link(temporary.c_str(), _keyFilePath.c_str()) == 0;
        // Saved at once because the calls that follow may change errno.
        int linkErrno = errno;
        ::unlink(temporary.c_str());
        // The key is read back through loadKey, so it passes the same checks as on later runs.
        if (placed) return loadKey();
        if (!written || linkErrno != EEXIST) {
            logError("cannot create secret key file " + _keyFilePath + ": " + std::strerror(linkErrno));
            return false;
        }
        if (loadKey()) return true; // another process created the key first
        // A damaged key protects nothing that can still be read: replace it.
        logWarning("replacing secret key file " + _keyFilePath);
        ::unlink(_keyFilePath.c_str());
    }
    return false;
}

std::optional<std::string> SecretStore::seal(const std::string& secret)
{
    if (!sodiumReady()) return std::nullopt;
    // Creation is tried only after loading fails, so a usable key is kept and earlier secrets stay
    // readable.
    if (!loadKey() && !createKey()) return std::nullopt;

    // Layout: nonce, authentication tag, ciphertext. A 5-byte secret takes 24 + 16 + 5 = 45 bytes,
    // which become 60 base64 characters.
    std::vector<std::uint8_t> box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + secret.size());
    std::uint8_t* nonce = box.data();
    // A nonce must not repeat under one key, so each call draws a new one; sealing the same secret
    // twice gives different texts.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, reinterpret_cast<const std::uint8_t*>(secret.data()),
                          secret.size(), nonce, _key.data());

    std::string text(sodium_base64_ENCODED_LEN(box.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(text.data(), text.size(), box.data(), box.size(), sodium_base64_VARIANT_ORIGINAL);
    // The encoded length counts a terminating NUL, which is cut off here.
    text.resize(std::strlen(text.c_str()));
    return text;
}

std::optional<std::string> SecretStore::open(const std::string& sealed)
{
    if (sealed.empty() || !sodiumReady() || !loadKey()) return std::nullopt;

    // Decoded base64 is shorter than its text, so this size is always enough.
    std::vector<std::uint8_t> box(sealed.size());
    std::size_t boxSize = 0;
    if (sodium_base642bin(box.data(), box.size(), sealed.data(), sealed.size(), nullptr, &boxSize, nullptr,
                          sodium_base64_VARIANT_ORIGINAL) != 0 ||
        boxSize < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES)
        return std::nullopt;

    const std::uint8_t* nonce = box.data();
    const std::uint8_t* cipher = nonce + crypto_secretbox_NONCEBYTES;
    std::size_t cipherSize = boxSize - crypto_secretbox_NONCEBYTES;
    // The length check above keeps this subtraction from wrapping; a 45-byte box leaves 21 bytes
    // of cipher and 5 of secret.
    std::string secret(cipherSize - crypto_secretbox_MACBYTES, '\0');
    // The tag is verified here: altered text, or text sealed with another key, gives nothing
    // instead of garbage.
    if (crypto_secretbox_open_easy(reinterpret_cast<std::uint8_t*>(secret.data()), cipher, cipherSize, nonce,
                                   _key.data()) != 0)
        return std::nullopt;
    return secret;
}

} // namespace engine
