#pragma once

#include "support/TempFolder.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace engine::testing {

// A certificate authority made for one test run with the openssl tool, and server certificates
// for 127.0.0.1: one the authority signed (for 127.0.0.2 as well, a second loopback host), one
// signed by nobody, and one the authority signed for another name. Point SSL_CERT_FILE at `authority` before the first TLS connection and the
// client trusts that authority alone. Every file lives in the object's own folder.
class TestCertificates {
public:
    struct Pair {
        std::string certificate;
        std::string key;
    };

    TestCertificates()
    {
        const std::string script = "set -e; cd '" + _folder.path() + R"('
key() { openssl genpkey -algorithm EC -pkeyopt ec_paramgen_curve:prime256v1 -out "$1"; }
sign() { openssl x509 -req -in "$1.csr" -CA authority.pem -CAkey authority.key -CAcreateserial \
           -copy_extensions copy -days 2 -out "$1.pem"; }
key authority.key
openssl req -x509 -key authority.key -out authority.pem -days 2 -subj "/CN=Reefa test authority"
key trusted.key
openssl req -new -key trusted.key -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1,IP:127.0.0.2 -out trusted.csr
sign trusted
key stranger.key
openssl req -x509 -key stranger.key -out stranger.pem -days 2 -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1
key misnamed.key
openssl req -new -key misnamed.key -subj /CN=elsewhere.test -addext subjectAltName=DNS:elsewhere.test -out misnamed.csr
sign misnamed
)";
        const std::string command = "sh -c '" + quoted(script) + "' >/dev/null 2>&1";
        if (std::system(command.c_str()) != 0) throw std::runtime_error("openssl could not make the test certificates");
    }

    std::string authority() const { return _folder / "authority.pem"; }
    // Signed by the authority, for 127.0.0.1 and 127.0.0.2.
    Pair trusted() const { return pair("trusted"); }
    // Self-signed, for 127.0.0.1.
    Pair stranger() const { return pair("stranger"); }
    // Signed by the authority, for elsewhere.test.
    Pair misnamed() const { return pair("misnamed"); }

private:
    Pair pair(const std::string& name) const { return {_folder / (name + ".pem"), _folder / (name + ".key")}; }

    // `text` inside single quotes for sh.
    static std::string quoted(const std::string& text)
    {
        std::string out;
        for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return out;
    }

    TempFolder _folder;
};

} // namespace engine::testing
