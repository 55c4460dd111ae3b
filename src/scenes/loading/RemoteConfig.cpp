#include "scenes/loading/RemoteConfig.h"

#include "net/ConnectorConstant.h"
#include "net/JsonText.h"
#include "state/Config.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cctype>

namespace {

constexpr std::size_t kMaxOrbitVersionLength = 32;

// A text key counts only when it holds a non-empty text.
bool readText(const rapidjson::Value& answer, const char* key, std::string& out)
{
    // `out` is written only on success, which is why callers can pass a live setting directly.
    auto member = answer.FindMember(key);
    if (member == answer.MemberEnd() || !member->value.IsString() || member->value.GetStringLength() == 0) {
        return false;
    }
    out.assign(member->value.GetString(), member->value.GetStringLength());
    return true;
}

// A flag key present with any value other than the literal true reads as false.
void readFlag(const rapidjson::Value& answer, const char* key, bool& out)
{
    auto member = answer.FindMember(key);
    if (member != answer.MemberEnd()) out = member->value.IsTrue();
}

} // namespace

bool RemoteConfig::apply(const std::string& body, const std::function<void(const std::string&)>& onOrbitUrl)
{
    rapidjson::Document answer;
    if (!JsonText::parse(answer, body) || !answer.IsObject()) return false;

    readFlag(answer, "payment_permission", Config::PAYMENT_PERMISION_CONFIG);
    readFlag(answer, "verify_appstore", Config::VERIFY_APPSTORE);
    std::string primaryHost;
    if (readText(answer, "server_primary_host", primaryHost))
        ConnectorConstant::GATE_HOST = ConnectorConstant::hostKeepingTls(ConnectorConstant::GATE_HOST, primaryHost);
    readText(answer, "upload_avatar", Config::UPLOAD_HOST);
    std::string orbitVersion;
    if (readText(answer, "orbit_version", orbitVersion) && isOrbitVersion(orbitVersion)) {
        Config::ORBIT_VERSION = orbitVersion;
    }
    if (readText(answer, "orbit_url", Config::ORBIT_URL) && onOrbitUrl) onOrbitUrl(Config::ORBIT_URL);
    readText(answer, "fan_page", Config::FAN_PAGE);
    return true;
}

bool RemoteConfig::isOrbitVersion(const std::string& version)
{
    // ".." consists of allowed characters, so it needs its own test; "1..2" passes.
    if (version.empty() || version.size() > kMaxOrbitVersionLength || version == "..") return false;
    return std::all_of(version.begin(), version.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-';
    });
}
